#include "scene/ControlScene.h"

#include <cmath>
#include <memory>

#include "control/BoardFraming.h"
#include "control/MOVEMENTSET.h"
#include "control/NewJoyStick.h"
#include "control/Smart_Camea_Aspect.h"
#include "control/SwipeControl.h"
#include "control/TrailWiper.h"
#include "control/WiperController.h"
#include "control/camFollow.h"
#include "level/movingCube.h"
#include "platform/core/DataNode.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ModelFile.h"
#include "platform/render/Shader.h"
#include "platform/render/TrailRenderer.h"
#include "platform/ui/Toggle.h"
#include "presentation/clrWiper.h"
#include "store/Vehicle_Manager.h"
#include "ui/KelGlobal.h"

std::string ControlScene::DefaultPath() { return Paths::assetsPath() + "/scene/scooper.json"; }
std::string ControlScene::VehicleListPath() { return Paths::assetsPath() + "/scene/vehicles.json"; }

MOVEMENTSET ControlScene::ReadSet(const DataNode& node) {
  MOVEMENTSET set;
  set.moveSensitivity = node["moveSensitivity"].AsFloat();
  set.turnSpeed = node["turnSpeed"].AsFloat();
  set.force = node["force"].AsFloat();
  set.forceLimit = node["forceLimit"].AsFloat();
  set.friction = node["friction"].AsFloat();
  set.frictionNoTouch = node["frictionNoTouch"].AsFloat();
  set.minDragRequired = node["minDragRequired"].AsFloat();
  set.boostMultiplierScale = node["boostMultiplierScale"].AsFloat();
  // With no friction the push never builds up; a dead zone of 1 or more is never passed.
  if (!(set.friction > 0)) throw DataError(node["friction"].Describe() + " must be greater than 0");
  if (!(set.minDragRequired >= 0 && set.minDragRequired < 1))
    throw DataError(node["minDragRequired"].Describe() + " must be at least 0 and below 1");
  return set;
}

namespace {
struct Part {
  Vector3 center;
  Vector3 size;
};

// A trail ramp from its head colour (opaque) to its tail colour (faded out).
Gradient TrailRamp(const DataNode& colours) {
  Gradient g;
  g.SetKeys({{KelGlobal::HexToColor(colours[0].AsString()), 0}, {KelGlobal::HexToColor(colours[1].AsString()), 1}},
            {{1, 0}, {0.8f, 0.45f}, {0, 1}});
  return g;
}

// The model's mesh, or a plain block in the blade's place when the file will not load.
// A model is read the first time it is drawn or looked at (the selected one at start, the
// others when the store shows them): a headless run reads none.
std::shared_ptr<Mesh> LoadModel(const std::string& path, float width, float height, float thickness) {
  return Mesh::Deferred([=](Mesh& mesh) {
    std::string why;
    if (std::shared_ptr<Mesh> model = ModelFile::Load(path, &why)) {
      mesh = *model;
      return;
    }
    Log::Warning("Vehicle model " + path + " could not be loaded (" + why + "); a plain stand-in shows instead");
    mesh = *ModelFile::StandIn(width, height, thickness);
  });
}

// Two flat trails at the back corners of the blade, on the ground, and the component that
// drives them; the trails move to a root object of their own when it wakes.
void BuildTrails(Scene& scene, GameObject& scooper, float width, float thickness) {
  GameObject& root = scene.CreateObject("Trails");
  TrailWiper& wiper = scooper.AddComponent<TrailWiper>();
  wiper.worldParent = &root.transform();
  wiper.followSpeed = 12;  // a short lag: the trails stay close behind the blade's corners
  const char* names[] = {"TrailLeft", "TrailRight"};
  for (int side = 0; side < 2; ++side) {
    GameObject& trail = scene.CreateObject(names[side], &scooper.transform());
    trail.transform().SetLocalPosition({(side == 0 ? -1 : 1) * (width * 0.5f - 0.15f), thickness * 0.5f, 0.06f});
    TrailRenderer& renderer = trail.AddComponent<TrailRenderer>();
    renderer.time = 0.9f;
    renderer.startWidth = 0.7f;
    renderer.endWidth = 0.1f;
    renderer.minVertexDistance = 0.12f;
    wiper.trails.push_back(&renderer);
  }
}

// The model lies flat in its own frame (width along x, height along z, forward along −y) and
// stands up through the −90° tilt of the playing orientation.
WiperController& BuildScooper(Scene& scene, const DataNode& data) {
  const float w = data["width"].AsFloat(), h = data["height"].AsFloat();
  const float t = data["thickness"].AsFloat(), wing = data["wingLength"].AsFloat();
  const Part parts[] = {
      {{0, 0, h * 0.5f}, {w, t, h}},
      {{-(w - t) * 0.5f, -(t + wing) * 0.5f, h * 0.5f}, {t, wing, h}},
      {{(w - t) * 0.5f, -(t + wing) * 0.5f, h * 0.5f}, {t, wing, h}},
  };
  GameObject& scooper = scene.CreateObject("Scooper");
  scooper.tag = "Collector";  // what the board's coins answer to
  scooper.transform().SetLocalPosition(data["startPosition"].AsVector3());
  scooper.transform().SetLocalRotation(WiperController::HeadingRotation(0));
  for (const Part& part : parts) {
    BoxCollider& box = scooper.AddComponent<BoxCollider>();
    box.SetCenter(part.center);
    box.SetSize(part.size);
    box.SetFriction(0.2f);
  }
  // Held at its height and upright: it only slides and turns on the board, and it is fast
  // enough to need swept collision against the walls.
  Rigidbody& body = scooper.AddComponent<Rigidbody>();
  body.SetMass(data["mass"].AsFloat());
  body.SetDrag(data["drag"].AsFloat());
  body.SetAngularDrag(data["angularDrag"].AsFloat());
  body.SetUseGravity(false);
  body.SetConstraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotationX |
                      RigidbodyConstraints::FreezeRotationZ);
  body.SetCollisionDetectionMode(CollisionDetectionMode::ContinuousDynamic);
  // One model per character; the store selects among them.
  Vehicle_Manager& manager = scooper.AddComponent<Vehicle_Manager>();
  const DataNode list = DataNode::LoadFile(ControlScene::VehicleListPath());
  manager.vehicles = ControlScene::BuildVehicles(scene, scooper.transform(), list, w, h, t);
  manager.Select_Click(ControlScene::kDefaultVehicle);
  BuildTrails(scene, scooper, w, t);
  return scooper.AddComponent<WiperController>();
}

GameObject& MainCamera(Scene& scene) {
  if (GameObject* existing = scene.Find("Main Camera")) return *existing;
  GameObject& cam = scene.CreateObject("Main Camera");
  cam.tag = "MainCamera";
  cam.AddComponent<Camera>();
  return cam;
}

void BuildCameraRig(Scene& scene, const DataNode& data, Transform& scooper) {
  GameObject& cam = MainCamera(scene);
  const Vector3 position = data["position"].AsVector3();
  const float pitch = data["pitch"].AsFloat() * Mathf::Deg2Rad;
  cam.transform().SetPosition(position);
  cam.transform().LookAt(position + Vector3{0, -std::sin(pitch), std::cos(pitch)});

  camFollow& follow = cam.AddComponent<camFollow>();
  follow.Player = &scooper;
  const DataNode axes = data["follow"];
  follow.XFollow = axes[0].AsBool();
  follow.YFollow = axes[1].AsBool();
  follow.ZFollow = axes[2].AsBool();
  follow.posSmoothFactor = data["posSmoothFactor"].AsFloat();

  Smart_Camea_Aspect& aspect = cam.AddComponent<Smart_Camea_Aspect>();
  const Vector2 higher = data["higherAspect"].AsVector2(), lower = data["lowerAspect"].AsVector2();
  if (higher.x == lower.x) throw DataError(data["lowerAspect"].Describe() + ": the two ratios must differ");
  aspect.Higher_Aspect_Ratio = higher.x;
  aspect.Higher_Aspect_FOV = higher.y;
  aspect.Lower_Aspect_Ratio = lower.x;
  aspect.Lower_Aspect_FOV = lower.y;
  // Added last: it frames the board with the field of view the aspect component chose.
  cam.AddComponent<BoardFraming>();
}
}  // namespace

std::vector<GameObject*> ControlScene::BuildVehicles(Scene& scene, Transform& scooper, const DataNode& list,
                                                     float width, float height, float thickness) {
  GameObject& holder = scene.CreateObject("Vehicles", &scooper);
  // The models are drawn upright (Y up, facing +Z); the scooper lies tilted −90° about x.
  holder.transform().SetLocalRotation(Quaternion::Euler(90, 0, 0));
  auto look = std::make_shared<Material>(Shader::Find("Brimfold/Lit"));
  const DataNode entries = list["vehicles"];
  std::vector<GameObject*> models;
  for (size_t k = 0; k < entries.size(); ++k) {
    const DataNode entry = entries[k];
    if (entry["index"].AsInt() != static_cast<int32_t>(k))
      throw DataError(entry["index"].Describe() + " must be " + std::to_string(k) + ": models are in character order");
    GameObject& model = scene.CreateObject(entry["name"].AsString(), &holder.transform());
    model.layer = kVehicleLayer;
    model.AddComponent<MeshFilter>(
        LoadModel(Paths::assetsPath() + "/" + entry["model"].AsString(), width, height, thickness));
    model.AddComponent<MeshRenderer>(look);
    clrWiper& colours = model.AddComponent<clrWiper>();
    colours.leftTrailGradient = TrailRamp(entry["leftTrail"]);
    colours.rightTrailGradient = TrailRamp(entry["rightTrail"]);
    model.SetActive(false);
    models.push_back(&model);
  }
  return models;
}

void ControlScene::Build(Scene& scene) {
  const DataNode file = DataNode::LoadFile(DefaultPath());

  GameObject& input = scene.CreateObject("JoyStick");
  NewJoyStick& stick = input.AddComponent<NewJoyStick>();
  stick.global_radius = file["joystick"]["global_radius"].AsFloat();
  input.AddComponent<SwipeControl>();

  WiperController& wiper = BuildScooper(scene, file["scooper"]);
  wiper.normalSet = ReadSet(file["normalSet"]);
  wiper.lowSet = ReadSet(file["lowSet"]);
  wiper.joyStickRef = &stick;
  // A loose cube that falls off the board drops back above the scooper.
  if (GameObject* cube = scene.Find("Templates/MovingCube"))
    if (movingCube* loose = cube->GetComponent<movingCube>()) loose->scooper = wiper.gameObject().handle();

  BuildCameraRig(scene, file["camera"], wiper.transform());
}

void ControlScene::BindSensitivity(Toggle& toggle, GameObject& normalLabel, GameObject& lowLabel) {
  if (WiperController* wiper = WiperController::instance) {
    wiper->sensitivityToggle = &toggle;
    wiper->lbl_normal = &normalLabel;
    wiper->lbl_low = &lowLabel;
  }
  toggle.onValueChanged.Add([](bool) {
    if (WiperController* wiper = WiperController::instance) wiper->SensitivityButton_Click();
  });
}
