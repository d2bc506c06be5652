#include "app/Application.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "app/AutomationDriver.h"
#include "app/CatalogueBuilder.h"
#include "platform/BuildConfig.h"
#include "platform/DateTime.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Paths.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "scene/GameScene.h"
#include "scene/StartLevel.h"

Application::Application(AppOptions options) : opts(std::move(options)) {}
Application::~Application() = default;

bool Application::DisplayAvailable() {
  const char* x = std::getenv("DISPLAY");
  const char* w = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (w && *w);
}

void Application::Start() {
  BuildConfig::Load(opts.configFile.empty() ? Paths::assetsPath() + "/config/build.json" : opts.configFile);
  WallClock::SetOffsetSeconds(opts.clockOffsetSeconds);
  Random::InitState(opts.seed ? *opts.seed : static_cast<int32_t>(WallClock::UnixSeconds()));
  EngineOptions eo;
  eo.headless = opts.headless;
  eo.screenWidth = opts.screenWidth;
  eo.screenHeight = opts.screenHeight;
  eo.dataDir = opts.dataDir;
  engine = std::make_unique<Engine>(eo);
  Log::Info("Data folder " + Paths::persistentDataPath());
  GameScene::Build(engine->scene());
  StartLevel::Apply(opts.startWorld, opts.startLevel);
}

int Application::Run() {
  if (opts.buildCatalogue) return CatalogueBuilder::Run(Paths::assetsPath());
  if (!opts.headless && !DisplayAvailable()) {
    std::fprintf(stderr, "No display found: running the game headless instead.\n");
    opts.headless = true;
  }
  Start();
  if (opts.automation) return RunAutomation();
  return opts.headless ? RunHeadless() : RunWindowed();
}

int Application::RunAutomation() {
  AutomationDriver driver(*engine);
  driver.Run(std::cin, std::cout);
  return 0;
}

int Application::RunHeadless() {
  const int64_t frames = engine->AdvanceSeconds(opts.runSeconds);
  engine->Quit();
  std::printf("Played %lld frames (%.1f s of game time) headless.\n", static_cast<long long>(frames), Time::time);
  return 0;
}

int Application::RunWindowed() {
  std::fprintf(stderr, "This build has no window yet: running the game headless instead.\n");
  return RunHeadless();
}
