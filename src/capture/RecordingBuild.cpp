/*
 * Start picks one of two stagings from the level builder's flags, or none. Video staging runs in a
 * fixed order: RestyleScene sets lights, physics, shape and cube scale, then after a pause the
 * level is created, and last the scooper is tuned for the video type. Apart from that,
 * GenerateTowers pours rings of cubes without end and SpwanMovingCubes_VideoRecord builds two
 * still pillars; both go through SpawnCube. Much of what is changed here is global or static
 * state, such as the time step, gravity and fog, and nothing in this code puts it back.
 */
#include "capture/RecordingBuild.h"

#include <cmath>

#include "control/WiperController.h"
#include "devtools/TestSuite.h"
#include "flow/PlayerController.h"
#include "level/Level_Creator.h"
#include "level/ShapeBuilder.h"
#include "level/boundary.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderSettings.h"
#include "presentation/Quality_Manager.h"
#include "platform/ui/Canvas.h"
#include "ui/KelGlobal.h"
#include "ui/UI_Screen_Manager.h"

namespace {
constexpr float kDegToRad = 3.14159265358979f / 180.0f;
constexpr int kFilmAntiAliasing = 8;
constexpr float kArtShadowDistance = 50;
constexpr float kFilmPhysicsStep = 0.01f;
constexpr int32_t kFilmMaxFloor = 100;
constexpr float kNormalVideoCubeScale = 0.32f;
constexpr float kGiantScoopCubeScale = 0.33f;
constexpr float kVideoNearClip = 5;
constexpr float kPourRadius = 0.8f;
constexpr int32_t kPourCubesPerRing = 8;
constexpr float kPourGravity = -200;
constexpr float kTopDownZ = 8.66f;
constexpr float kStageDelay = 2;
constexpr float kPatternZoomZ = 12;
constexpr float kStartZ = 5;
constexpr float kPourHeight = 20;
constexpr float kPourDepth = -7;
constexpr float kCubeRemovalStep = 0.2f;
constexpr float kPillarRadius = 1.2f;
constexpr int32_t kPillarCubesPerFloor = 18;
constexpr int kPillarFrameBatch = 400;

void Show(GameObject* o, bool shown) { KelGlobal::CustomActive(o, shown); }

void SetLocalZ(GameObject* o, float z) {
  if (!o) return;
  Vector3 p = o->transform().localPosition();
  p.z = z;
  o->transform().SetLocalPosition(p);
}

// Returns a reference so that callers can assign through it. Without a level builder it refers to
// a static that starts at 1, and writing to that changes no board.
float& CubeScale() {
  static float detached = 1;
  Level_Creator* lc = Level_Creator::instance;
  return lc ? lc->board.cubeScale : detached;
}
}  // namespace

bool RecordingBuild::IsVideoRecordMode() {
  return Level_Creator::instance && Level_Creator::instance->isVideoRecordMode;
}
bool RecordingBuild::IsArtCaptureMode() { return Level_Creator::instance && Level_Creator::instance->isArtCaptureMode; }

void RecordingBuild::Awake() {
  Show(normalLight, true);
  Show(videoRecordLight, false);
  // The profile is applied again whenever tuning values arrive (the ad network's among them).
  profileApplied = Quality_Manager::onProfileApplied->Subscribe([this] {
    // Does nothing until RestyleScene has taken the filming step, so normal play and screenshots
    // keep the profile's own value.
    if (holdsFilmingStep) Time::fixedDeltaTime = kFilmPhysicsStep;
  });
  ExposeFields();
}

// Art capture wins when both flags are set.
void RecordingBuild::Start() {
  if (IsArtCaptureMode()) {
    StartSequence(*this, ArtCapture());
  } else if (IsVideoRecordMode()) {
    StartSequence(*this, StageVideo());
  }
}

Sequence RecordingBuild::ArtCapture() {
  QualitySettings::antiAliasing = kFilmAntiAliasing;
  QualitySettings::shadowDistance = kArtShadowDistance;
  RenderSettings::fog = false;
  Show(normalLight, false);
  if (UI_Screen_Manager* ui = UI_Screen_Manager::instance)
    if (ui->cameras.uicam) ui->cameras.uicam->gameObject().SetActive(false);
  Log::Info(Paths::persistentDataPath());
  co_await Wait(1);
}

// Works from general to particular: the settings shared by the moving videos come first, and the
// branch for the video type then overrides some of them. Moving the shared part below the branches
// would undo those overrides. SCREENSHOT skips the physics step and the shape settings.
void RecordingBuild::RestyleScene() {
  Show(outerBoundry, !isPond);
  Show(pond, isPond);
  if (TestSuite* panel = TestSuite::instance) panel->ToogleUI();
  ShapeBuilder* shapes = ShapeBuilder::instance;
  if (videoType != _VIDEOTYPE::SCREENSHOT) {
    Time::fixedDeltaTime = kFilmPhysicsStep;
    holdsFilmingStep = true;
    if (shapes) shapes->CIRCLE_MAX_FLOOR = kFilmMaxFloor;
    ShapeBuilder::shapetype = ShapeBuilder::_SHAPETYPE::CIRCLE;
    if (videoType == _VIDEOTYPE::NORMAL_VIDEO) {
      Show(progressLevel, true);
      CubeScale() = kNormalVideoCubeScale;
    }
  }
  Show(normalLight, false);
  Show(videoRecordLight, true);
  if (videoRecordLight)
    if (Camera* cam = videoRecordLight->GetComponentInChildren<Camera>(true)) cam->nearClipPlane = kVideoNearClip;
  UpdateMaterial();
  // Changed on the template, so cubes copied from it later start with this collision mode.
  Rigidbody* body = CubeTemplate() ? CubeTemplate()->GetComponent<Rigidbody>() : nullptr;
  if (body) body->SetCollisionDetectionMode(CollisionDetectionMode::ContinuousSpeculative);
  if (videoType == _VIDEOTYPE::CUBE_POUR) {
    PlayerController::isDirectNewLevel = true;
    if (baseOverlay)
      if (auto* r = baseOverlay->GetComponent<MeshRenderer>()) r->SetEnabled(false);
    // Replaces the CIRCLE set above.
    ShapeBuilder::shapetype = ShapeBuilder::_SHAPETYPE::NONE;
    if (shapes) {
      shapes->radius = kPourRadius;
      shapes->CIRCLE_CUBES_PER_FLOOR = kPourCubesPerRing;
    }
    // Also an override: the pour goes back from speculative to discrete collision.
    if (body) body->SetCollisionDetectionMode(CollisionDetectionMode::Discrete);
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->SetGravity({0, kPourGravity, 0});
  } else if (videoType == _VIDEOTYPE::GIANTSCOOP) {
    if (hollowSquareWiper) hollowSquareWiper->transform().SetLocalScale({1.12f, 1, 1.12f});
    if (emptyCubeBoxCollider) emptyCubeBoxCollider->SetSize({6, 6, 6});
    // SpawnCube and BuildPillars read the same board value, so cubes they add afterwards match
    // this scale.
    CubeScale() = kGiantScoopCubeScale;
  }
  if (videoType == _VIDEOTYPE::CUBE_POUR || videoType == _VIDEOTYPE::TOP_TO_BOTTOM) MoveBoardForTopDown();
}

// Shifts the walls, level and grid by setting local z to -8.66, and sets the generated cubes'
// parent to +8.66. Local x and y are kept, and unassigned objects are skipped. These are absolute
// values, so a second call moves nothing further.
void RecordingBuild::MoveBoardForTopDown() {
  for (GameObject* o : {innerBoundry, levelParent, baseGrid}) SetLocalZ(o, -kTopDownZ);
  if (innerBoundry)
    if (auto* walls = innerBoundry->GetComponent<boundary>()) {
      walls->Inner_TopMargin = 18.5f;
      walls->Inner_BottomMargin = 7.4f;
      // Passes the walls' present size and scale back in, so that just the new margins differ.
      walls->ApplyBoundary(walls->grid_width, walls->grid_height, walls->cubeScale);
    }
  SetLocalZ(generatedParent, kTopDownZ);
}

// Singletons are looked up again after the wait instead of being held across it.
Sequence RecordingBuild::StageVideo() {
  RestyleScene();
  co_await Wait(kStageDelay);
  QualitySettings::antiAliasing = kFilmAntiAliasing;
  RenderSettings::fog = false;
  if (Level_Creator* lc = Level_Creator::instance) lc->CreateLevel(RecordLevelNumber);
  WiperController::isNormalSensitivity = false;
  if (WiperController* scooper = WiperController::instance) scooper->UpdateSensitivitySet();
  if (videoType == _VIDEOTYPE::TOP_TO_BOTTOM || videoType == _VIDEOTYPE::CUBE_POUR) {
    if (Level_Creator* lc = Level_Creator::instance) lc->effects.EmptyCubePatternZoomPos.z = kPatternZoomZ;
    // Only z of the start position changes, while the rotation is replaced whole. Both are written
    // before Reset is called.
    WiperController::startPosition->z = kStartZ;
    WiperController::startRotation = {-90, -90, -90};
    if (WiperController* scooper = WiperController::instance) scooper->Reset();
    ApplyFilmingHandling();
  } else if (videoType == _VIDEOTYPE::GIANTSCOOP) {
    // Comes before the boost on purpose: it calls UpdateSensitivitySet, and `currentSet` is
    // written to after that. UpdateSize follows once the new scale is in place.
    ApplyFilmingHandling();
    if (WiperController* scooper = WiperController::instance) {
      scooper->isBoosterActive = true;
      scooper->currentSet->boostMultiplierScale = 2.2f;
      scooper->UpdateSize();
    }
    Show(wiperRightEdge, false);
    Show(wiperLeftEdge, false);
  }
}

// Overwrites the low-sensitivity set itself, so the slow values remain there after staging. Does
// nothing without a scooper.
void RecordingBuild::ApplyFilmingHandling() {
  WiperController* scooper = WiperController::instance;
  if (!scooper) return;
  WiperController::isNormalSensitivity = false;
  scooper->UpdateSensitivitySet();
  MOVEMENTSET& set = scooper->lowSet;
  set.moveSensitivity = 0.05f;
  set.turnSpeed = 8;
  set.force = 55;
  set.forceLimit = 2.1f;
}

// Level numbers start at 1 and the list at 0, so level 3 takes material 2. A number outside the
// list leaves the template's material as it was.
void RecordingBuild::UpdateMaterial() {
  GameObject* cube = CubeTemplate();
  const std::shared_ptr<Material> material = MaterialAt(RecordLevelNumber - 1);
  if (!cube || !material) return;
  if (auto* r = cube->GetComponentInChildren<MeshRenderer>(true)) r->sharedMaterial = material;
}

// The range check comes before the cast to size_t, where a level number of 0 would otherwise wrap
// to a huge index.
std::string RecordingBuild::RecordPicture() const {
  if (RecordLevelNumber < 1 || RecordLevelNumber > static_cast<int32_t>(videoBuildImages.size())) return {};
  return videoBuildImages[static_cast<size_t>(RecordLevelNumber - 1)];
}

// Spreads the cubes evenly and turns odd rings by half a gap, so that cubes sit over the joints of
// the ring before. With 8 per ring the gap is 45 degrees: cube 1 stands at 45 in ring 0 and at
// 67.5 in ring 1. Angle 0 points along +z, so cube 0 of ring 0 with radius 0.8 is at (0, 20,
// -6.2). `perRing` must not be zero; `angleDegrees` may be null.
Vector3 RecordingBuild::RingPosition(int ring, int k, int perRing, float r, float* angleDegrees) {
  float a = static_cast<float>(k) * 360.0f / static_cast<float>(perRing);
  if (ring % 2 == 1) a += 360.0f / (2.0f * static_cast<float>(perRing));
  if (angleDegrees) *angleDegrees = a;
  return {std::sin(a * kDegToRad) * r, kPourHeight, std::cos(a * kDegToRad) * r + kPourDepth};
}

// Stops a running pour first, so repeated calls don't stack several. `towerCount` isn't reset, so
// ring numbers and the half-gap pattern carry on.
void RecordingBuild::GenerateTowers() {
  StopSequence(pour);
  pour = StartSequence(*this, PourRings());
}

Sequence RecordingBuild::PourRings() {
  while (true) {
    co_await Wait(cubePourtime);
    // Read again for each ring, so a changed radius or cube count takes effect from the next one.
    const ShapeBuilder* shapes = ShapeBuilder::instance;
    const int n = shapes ? shapes->CIRCLE_CUBES_PER_FLOOR : kPourCubesPerRing;
    const float r = shapes ? shapes->radius : kPourRadius;
    for (int k = 0; k < n; ++k) {
      float angle = 0;
      const Vector3 at = RingPosition(towerCount, k, n, r, &angle);
      // The ring number modulo 3 picks the material, so rings cycle through entries 0, 1 and 2.
      GameObject* cube =
          SpawnCube(at, {0, angle, 0}, std::to_string(towerCount) + "_" + std::to_string(k), towerCount % 3);
      if (!cube) break;
      // The removal fires seconds later, when the cube may already be gone; a handle can be
      // checked then, a raw pointer could not.
      const ObjectHandle handle = cube->handle();
      // Cubes of a ring vanish one after another: with destructTime 5, cube 0 goes after 5 seconds
      // and cube 7 after 5 + 7 * 0.2 = 6.4.
      InvokeAfter(*this, destructTime + static_cast<float>(k) * kCubeRemovalStep, [this, handle] {
        if (GameObject* o = scene().Get(handle)) scene().Destroy(*o);
      });
    }
    ++towerCount;
  }
}

void RecordingBuild::SpwanMovingCubes_VideoRecord() { StartSequence(*this, BuildPillars()); }

// Builds two pillars of kPillarCubes each, 8 units apart in x. The second number of each entry is
// a material counted from 1, hence the -1 when spawning.
Sequence RecordingBuild::BuildPillars() {
  ShapeBuilder* shapes = ShapeBuilder::instance;
  if (!shapes) co_return;
  const std::pair<Vector3, int> pillars[] = {{{-4, 0, -9}, 1}, {{4, 0, -9}, 2}};
  for (size_t i = 0; i < 2; ++i) {
    if (i == 1) co_await Wait(0.05f);
    // Sized in advance, since the loop below indexes all kPillarCubes entries of both lists.
    std::vector<Vector3> positions(kPillarCubes), rotations(kPillarCubes);
    shapes->BuildCubePillarCylinder(positions, rotations, kPillarRadius, kPillarCubesPerFloor, CubeScale(),
                                    pillars[i].first);
    for (int c = 0; c < kPillarCubes; ++c) {
      const auto at = static_cast<size_t>(c);
      if (GameObject* cube = SpawnCube(positions[at], rotations[at], std::to_string(c), pillars[i].second - 1))
        if (auto* body = cube->GetComponent<Rigidbody>()) {
          // Put to sleep and made kinematic, so that gravity and contacts don't topple the pillar.
          body->Sleep();
          body->SetIsKinematic(true);
        }
      // Spreads the spawning over several frames. The test also holds for c = 0, so a pillar of
      // 2000 pauses five times, after cubes 0, 400, 800, 1200 and 1600.
      if (c % kPillarFrameBatch == 0) co_await EndOfFrame();
    }
  }
}

// Position and rotation are local to the generated-cube parent, or to the scene root when there is
// none. Returns null without a template or a level builder, which callers have to check. The scene
// owns the copy.
GameObject* RecordingBuild::SpawnCube(Vector3 localPosition, Vector3 localEuler, const std::string& name,
                                      int material) {
  GameObject* cubeTemplate = CubeTemplate();
  Level_Creator* lc = Level_Creator::instance;
  if (!cubeTemplate || !lc) return nullptr;
  Transform* parent = lc->board.GeneratedCubeParent ? &lc->board.GeneratedCubeParent->transform() : nullptr;
  GameObject& cube = scene().Instantiate(*cubeTemplate, parent);
  cube.transform().SetLocalPosition(localPosition);
  cube.transform().SetLocalEulerAngles(localEuler);
  const float s = lc->board.cubeScale;
  cube.transform().SetLocalScale({s, s, s});
  cube.name = name;
  if (const auto m = MaterialAt(material))
    if (auto* mr = cube.GetComponentInChildren<MeshRenderer>(true)) mr->sharedMaterial = m;
  // Shown last, once place, scale and material are set; this also covers a template that is kept
  // inactive.
  cube.SetActive(true);
  return &cube;
}

// Null for an index outside the list, which callers take as leaving the present material alone.
std::shared_ptr<Material> RecordingBuild::MaterialAt(int index) const {
  if (index < 0 || index >= static_cast<int>(videoRecordMaterials.size())) return nullptr;
  return videoRecordMaterials[static_cast<size_t>(index)];
}

// The tool's own template wins over the board's; null when neither is there.
GameObject* RecordingBuild::CubeTemplate() const {
  if (movingCube_Template) return movingCube_Template;
  return Level_Creator::instance ? Level_Creator::instance->board.movingCube_Template : nullptr;
}

void RecordingBuild::ExposeFields() {
  EXPOSE_ENUM(videoType, VideoTypeNames());
  EXPOSE(isPond);
  EXPOSE(destructTime);
  EXPOSE(cubePourtime);
  EXPOSE(RecordLevelNumber);
  EXPOSE(towerCount);
  // The list is registered by hand through a getter and a setter that both capture `this`, so they
  // must not be called after the object is gone.
  FieldRegistry::Add(
      "RecordingBuild.videoBuildImages", serial(), [this] { return FieldRegistry::ToValue(videoBuildImages); },
      [this](const FieldValue& v) { return FieldRegistry::FromValue(v, videoBuildImages); });
}
