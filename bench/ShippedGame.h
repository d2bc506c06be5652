#pragma once
// The shipped game for a benchmark: the shipped build configuration with the studio's servers
// pointed nowhere, an engine over `dataDir` and the game's scene built in it.
#include <memory>
#include <string>

#include "app/StoreKeys.h"
#include "platform/core/BuildConfig.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/runtime/Engine.h"
#include "scene/GameScene.h"

inline void LoadShippedConfiguration() {
  Log::SetEcho(false);
  BuildConfig::Load(Paths::assetsPath() + "/config/build.json");
  BuildConfig::Override("services.tuningServer", "http://127.0.0.1:1");  // nothing answers
}

inline std::unique_ptr<Engine> StartShippedGame(const std::string& dataDir) {
  LoadShippedConfiguration();
  EngineOptions options;
  options.dataDir = dataDir;
  options.storeKeys = StoreKeys::FromBuildConfig();
  auto engine = std::make_unique<Engine>(options);
  GameScene::Build(engine->scene());
  return engine;
}
