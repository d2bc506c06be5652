/*
 * Creates one scene object per manager and fills in each component's fields straight after adding
 * it, all from a single JSON document loaded up front. The tuning record takes a second step: the
 * JSON gives only a file name, and a local helper loads that XML and reports its failures as
 * DataError. Nothing here catches a DataError, so a bad field ends the build with the earlier
 * objects already created.
 */
#include "scene/StartupObjects.h"

#include "config/Custom_RemoteConfig.h"
#include "config/Test_Manager.h"
#include "config/TuningValue.h"
#include "config/XMLOp.h"
#include "config/XML_CONSTANTS.h"
#include "flow/ModeManager.h"
#include "flow/clearPlayerPref.h"
#include "platform/core/DataNode.h"
#include "platform/core/Paths.h"
#include "platform/core/Scene.h"
#include "scene/DevToolsObjects.h"
#include "scene/SceneData.h"
#include "session/Game_Manager.h"

namespace {
using scene_data::EnumValue;

// The node's text is a file name relative to assets/scene/, and the node itself is kept to say in
// errors which field named the file.
CONSTATNS SceneRecord(const DataNode& node) {
  const std::string path = Paths::assetsPath() + "/scene/" + node.AsString();
  try {
    if (auto record = XMLOp::Deserialize<CONSTATNS>(path)) {
      // Runs before the record is copied out, so any correction made to it in place reaches the
      // caller.
      TuningValue::KeepSound(*record, CONSTATNS{}, "The scene's tuning record");
      return *record;
    }
    throw DataError(node.Describe() + ": " + path + " holds no record");
  } catch (const XmlError& e) {
    throw DataError(node.Describe() + ": " + e.what());
  }
}
}  // namespace

void StartupObjects::Build(Scene& scene) {
  const DataNode data = DataNode::LoadFile(Paths::assetsPath() + "/scene/startup.json");

  auto& test = scene.CreateObject("Test_Manager").AddComponent<Test_Manager>();
  DevToolsObjects::ReadSwitches(test, data["Test_Manager"]);

  const DataNode tuningData = data["XML_CONSTANTS"];
  auto& tuning = scene.CreateObject("XML_CONSTANTS").AddComponent<XML_CONSTANTS>();
  tuning.projectname = tuningData["projectname"].AsString();
  tuning.currentVersion = tuningData["currentVersion"].AsInt();
  tuning.isServerEnabled = tuningData["isServerEnabled"].AsBool();
  tuning._DISABLE_MODE =
      EnumValue<XML_CONSTANTS::DISABLE_MODE>(tuningData["_DISABLE_MODE"], XML_CONSTANTS::DisableModeNames());
  tuning.VARIABLE = SceneRecord(tuningData["VARIABLE"]);
  // Guarantees that indexes 0 to 3 exist: three entries throw, four pass.
  if (tuning.VARIABLE.upgrades.size() < 4)
    throw DataError(tuningData["VARIABLE"].Describe() + ": the record needs at least four upgrades entries");

  auto& remote = scene.CreateObject("Custom_RemoteConfig").AddComponent<Custom_RemoteConfig>();
  remote._DISABLE_MODE = EnumValue<Custom_RemoteConfig::DISABLE_MODE>(data["Custom_RemoteConfig"]["_DISABLE_MODE"],
                                                                      Custom_RemoteConfig::DisableModeNames());

  // Held by reference because two components share this one object.
  GameObject& gameManager = scene.CreateObject("GameManager");
  auto& app = gameManager.AddComponent<Game_Manager>();
  app.mode_game = EnumValue<Game_Manager::_GAMEMODE>(data["Game_Manager"]["mode_game"], Game_Manager::GameModeNames());
  gameManager.AddComponent<clearPlayerPref>();

  auto& modes = scene.CreateObject("ModeManager").AddComponent<ModeManager>();
  modes.currentMode =
      EnumValue<ModeManager::_CURRENTMODE>(data["ModeManager"]["currentMode"], ModeManager::ModeNames());
}
