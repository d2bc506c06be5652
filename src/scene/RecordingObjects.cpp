/*
 * Connects the video-capture object to the level, the player flow and the scene. Wire does the
 * work in order: it installs the capture links, fills RecordingBuild from recording.json and from
 * scene objects found by name, then reads the capture mode and sets the flags for it. With an
 * empty mode it stops before the flags, so the links and the switched-off filming light are there
 * in a normal run too. With a mode set, BindStaging may hang a rig under that light, built from
 * the mode's own staging entry.
 */
#include "scene/RecordingObjects.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "capture/RecordingBuild.h"
#include "config/Test_Manager.h"
#include "flow/PlayerController.h"
#include "level/Level_Creator.h"
#include "level/boundary.h"
#include "platform/core/BuildConfig.h"
#include "platform/core/DataNode.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/Shader.h"
#include "platform/ui/SceneActions.h"
#include "ui/Kel_OnEnable.h"

namespace {
// The level and the flow stand below the capture build and reach it through their links.
void LinkCapture(Level_Creator& lc) {
  // The instance is looked up at each call instead of being captured, so a call made while none
  // exists yields an empty name and not a stale pointer.
  lc.links.CapturePicture = [] {
    const RecordingBuild* rec = RecordingBuild::instance;
    return rec ? rec->RecordPicture() : std::string{};
  };
  lc.board.RestyleBoard = [] {
    if (RecordingBuild* rec = RecordingBuild::instance; rec && RecordingBuild::IsVideoRecordMode())
      rec->UpdateMaterial();
  };
  PlayerController* flow = PlayerController::instance;
  // Without a player flow the level links above still stand; just the camera and next-picture
  // links stay unset.
  if (!flow) return;
  flow->links.CaptureCamera = []() -> Camera* {
    const RecordingBuild* rec = RecordingBuild::instance;
    return rec ? rec->videoCamera : nullptr;
  };
  flow->links.NextCapturePicture = [] {
    if (RecordingBuild* rec = RecordingBuild::instance) ++rec->RecordLevelNumber;
  };
}
}  // namespace

std::vector<std::string> RecordingObjects::CheckedPictures(const std::vector<std::string>& names) {
  std::vector<std::string> out;
  for (size_t i = 0; i < names.size(); ++i) {
    const std::string file = BoardBuilder::PicturePath(names[i]);
    // The error_code overload makes a file system error count as "not found" instead of throwing
    // out of the load.
    std::error_code ec;
    const bool found = !names[i].empty() && std::filesystem::is_regular_file(file, ec);
    if (!found)
      Log::Error("Video capture: picture " + std::to_string(i + 1) + " of the list, \"" + names[i] +
                 "\", is no level picture (" + file + "); that level films its own picture");
    // One entry goes out for each one that came in, so positions keep their meaning: {"NORMAL/3",
    // "typo"} becomes {"NORMAL/3", ""} and the log speaks of picture 2.
    out.push_back(found ? names[i] : std::string());
  }
  return out;
}

bool RecordingObjects::IsValidMode(const std::string& mode) {
  const auto kinds = RecordingBuild::VideoTypeNames();
  return mode.empty() || mode == kArtCapture || std::find(kinds.begin(), kinds.end(), mode) != kinds.end();
}

void RecordingObjects::Wire(Scene& scene) {
  RecordingBuild* rec = RecordingBuild::instance;
  Level_Creator* lc = Level_Creator::instance;
  if (!rec || !lc) return;
  LinkCapture(*lc);
  const DataNode data = DataNode::LoadFile(Paths::assetsPath() + "/scene/recording.json");
  rec->isPond = data["isPond"].AsBool();
  rec->destructTime = data["destructTime"].AsFloat();
  rec->cubePourtime = data["cubePourtime"].AsFloat();
  rec->videoBuildImages = CheckedPictures(data["videoBuildImages"].AsStringList());
  const DataNode colors = data["videoRecordMaterials"];
  for (size_t i = 0; i < colors.size(); ++i) {
    auto m = std::make_shared<Material>(Shader::Find("Brimfold/Lit"));
    m->name = "VideoRecord" + std::to_string(i + 1);
    m->SetColor(colors[i].AsColor());
    rec->videoRecordMaterials.push_back(std::move(m));
  }
  // The filming light: off until the staging switches the rigs.
  GameObject& light = scene.CreateObject("VideoRecordLight");
  // The staging rig becomes a child of this object, so its events wait for the light to be
  // switched on.
  light.SetActive(false);
  light.transform().SetEulerAngles(data["videoLight"]["rotation"].AsVector3());
  light.AddComponent<Light>().intensity = data["videoLight"]["intensity"].AsFloat();
  rec->videoRecordLight = &light;
  rec->normalLight = scene.Find("Directional Light");
  if (GameObject* cam = scene.Find("Main Camera")) rec->videoCamera = cam->GetComponent<Camera>();
  BoardBuilder& board = lc->board;
  rec->movingCube_Template = board.movingCube_Template;
  if (board.EmptyCell_3D) rec->emptyCubeBoxCollider = board.EmptyCell_3D->GetComponent<BoxCollider>();
  rec->levelParent = board.levelParent;
  rec->generatedParent = board.GeneratedCubeParent;
  rec->baseGrid = board.baseGrid_Square;
  rec->baseOverlay = board.baseOverlay;
  // boundyRef is a component, so its owning object is taken, or null when the board has none.
  rec->outerBoundry = board.boundyRef ? &board.boundyRef->gameObject() : nullptr;
  rec->hollowSquareWiper = scene.Find("Scooper/Model");
  rec->progressLevel = scene.Find("Canvas/Gameplay/ProgressBar");

  const std::string mode = BuildConfig::StringOr(kModeField, "");
  if (!IsValidMode(mode)) throw BuildConfig::FieldError(kModeField, "name a kind of video or ART_CAPTURE");
  if (mode.empty()) return;
  if (mode == kArtCapture) {
    lc->isArtCaptureMode = true;
  } else {
    lc->isVideoRecordMode = true;
    const auto kinds = RecordingBuild::VideoTypeNames();
    // The position in the name list is the enum value, so both must keep the same order: the third
    // name gives 2. IsValidMode has already ruled out a name that is not found.
    rec->videoType =
        static_cast<RecordingBuild::_VIDEOTYPE>(std::find(kinds.begin(), kinds.end(), mode) - kinds.begin());
  }
  // Art capture counts as a video build here as well.
  if (Test_Manager* test = Test_Manager::instance) test->_BUILD_TYPE = Test_Manager::BUILDTYPE::VIDEO_BUILD;
  BindStaging(scene, light, data["staging"], mode);
}

// What a kind of video starts once the filming light is on: scene events under the light,
// raised after their delay (the pour and the pillars of CUBE_POUR).
void RecordingObjects::BindStaging(Scene& scene, GameObject& light, const DataNode& staging, const std::string& mode) {
  // A mode without a staging entry is normal and gets no rig.
  if (staging.isNull() || !staging.Has(mode)) return;
  const DataNode entry = staging[mode];
  GameObject& holder = scene.CreateObject("Staging", &light.transform());
  // A kind filmed from a place of its own has its camera in the rig, drawn over the game's.
  if (entry.Has("camera")) {
    const DataNode view = entry["camera"];
    GameObject& film = scene.CreateObject("FilmCamera", &holder.transform());
    film.transform().SetPositionAndRotation(view["position"].AsVector3(),
                                            Quaternion::Euler(view["rotation"].AsVector3()));
    auto& cam = film.AddComponent<Camera>();
    cam.fieldOfView = view["fieldOfView"].AsFloat();
    cam.depth = 1;
  }
  auto& onLight = holder.AddComponent<Kel_OnEnable>();
  onLight.actionDealy = entry["actionDealy"].AsFloat();
  // Bound last, when the film camera exists and an action can name it.
  SceneActions::Bind(scene, holder, entry["c_OnEnable"], onLight.c_OnEnable);
}
