#include "app/Application.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <stdexcept>
#include <thread>

#include "app/AnalyticsReportMode.h"
#include "app/AutomationDriver.h"
#include "app/AutoplaySession.h"
#include "app/BalanceReport.h"
#include "app/CatalogueBuilder.h"
#include "app/FrameCapture.h"
#include "app/StoreKeys.h"
#include "app/StudioServerMode.h"
#include "app/WindowedDriver.h"
#include "localisation/StringTable.h"
#include "platform/core/BuildConfig.h"
#include "platform/core/DataFolderLock.h"
#include "platform/core/DateTime.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/render/GameWindow.h"
#include "platform/runtime/Engine.h"
#include "platform/services/AdNetwork.h"
#include "platform/services/Analytics.h"
#include "platform/services/CrossPromo.h"
#include "platform/services/DesktopAnalytics.h"
#include "platform/services/HouseAdNetwork.h"
#include "platform/services/HouseCrossPromo.h"
#include "platform/services/HttpClient.h"
#include "platform/ui/UiSystem.h"
#include "presentation/IconStudio.h"
#include "scene/ControlScene.h"
#include "scene/GameScene.h"
#include "scene/RecordingObjects.h"
#include "scene/StartLevel.h"

namespace {
// Taken while the program loads, before main: the start of the cold-start measurement.
const auto g_programStart = std::chrono::steady_clock::now();
}  // namespace

Application::Application(AppOptions options) : opts(std::move(options)) {}
Application::~Application() {
  // The analytics queue lives in the engine's settings database: it goes first.
  Analytics::Install(nullptr);
}

bool Application::DisplayAvailable() {
  const char* x = std::getenv("DISPLAY");
  const char* w = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (w && *w);
}

void Application::Start() {
  BuildConfig::Load(opts.configFile.empty() ? Paths::assetsPath() + "/config/build.json" : opts.configFile);
  if (!opts.tuningServer.empty()) BuildConfig::Override("services.tuningServer", opts.tuningServer);
  if (!opts.remoteConfigServer.empty()) BuildConfig::Override("services.remoteConfig", opts.remoteConfigServer);
  const auto storeKeys = StoreKeys::FromBuildConfig();
  if (!opts.analyticsCollector.empty()) BuildConfig::Override("services.analyticsCollector", opts.analyticsCollector);
  if (!opts.captureMode.empty()) BuildConfig::Override(RecordingObjects::kModeField, opts.captureMode);
  WallClock::SetOffsetSeconds(opts.clockOffsetSeconds);
  // One game per data folder: a second one would lose the first one's saves.
  const std::string dataDir =
      Paths::PrepareDataFolder(opts.dataDir.empty() ? Paths::DefaultPersistentDataPath() : opts.dataDir);
  std::string inUse;
  if (!DataFolderLock::Acquire(dataDir, &inUse)) throw std::runtime_error(inUse);
  EngineOptions eo;
  eo.headless = opts.headless;
  eo.screenWidth = opts.screenWidth;
  eo.screenHeight = opts.screenHeight;
  eo.dataDir = dataDir;
  eo.storeKeys = storeKeys;
  engine = std::make_unique<Engine>(eo);
  Random::InitState(opts.seed ? *opts.seed : static_cast<int32_t>(WallClock::UnixSeconds()));
  Log::Info("Data folder " + Paths::persistentDataPath());
  StartAnalytics();
  AdNetwork::Install(std::make_unique<HouseAdNetwork>(HouseAdSettings::FromBuildConfig()));
  CrossPromo::Install(std::make_unique<HouseCrossPromo>());
  GameScene::Build(engine->scene());
  StartLevel::Apply(opts.startWorld, opts.startLevel);
  if (opts.renderIcons) {
    IconStudio& studio = engine->scene().CreateObject("IconStudio").AddComponent<IconStudio>();
    studio.outputFolder = Paths::assetsPath() + "/icons";
    studio.modelLayer = ControlScene::kVehicleLayer;
  }
}

void Application::StartAnalytics() {
  AnalyticsUploader::Options collector;
  collector.url = BuildConfig::String("services.analyticsCollector");
  auto service = std::make_unique<DesktopAnalytics>(*engine->settings(), collector);
  analytics = service.get();
  Analytics::Install(std::move(service));
  engine->AddHook(FramePhase::EndOfFrame, [] { Analytics::Update(); });
}

int Application::Run() {
  if (opts.buildCatalogue) return CatalogueBuilder::Run(Paths::assetsPath());
  if (!opts.serveTuningFile.empty()) return StudioServerMode::RunTuning(opts.serveTuningFile, opts.tuningPort);
  if (!opts.serveDir.empty()) return StudioServerMode::Run(opts.serveDir, opts.tuningPort);
  if (opts.analyticsReport) return AnalyticsReportMode::Run(opts.dataDir, opts.collectorDir, opts.reportJson);
  if (opts.renderIcons && (opts.headless || !DisplayAvailable())) {
    std::fprintf(stderr, "--render-icons draws with the GPU: it needs a display and no --headless.\n");
    return 1;
  }
  if (opts.balanceReport) return RunBalanceReport();
  if (!opts.headless && !DisplayAvailable()) {
    std::fprintf(stderr, "No display found: running the game headless instead.\n");
    opts.headless = true;
  }
  if (!opts.headless) {
    // The window comes first: the game's screen size is the window's. Its fonts carry the
    // letters of every language of the game's texts.
    UiSystem::RequireGlyphs(StringTable::AllText(StringTable::LoadIfPresent(StringTable::DefaultPath())));
    std::string why;
    window = GameWindow::Open({}, &why);
    if (window) {
      opts.screenWidth = window->windowWidth();
      opts.screenHeight = window->windowHeight();
    } else {
      std::fprintf(stderr, "Cannot open the game window (%s): running the game headless instead.\n", why.c_str());
      opts.headless = true;
    }
  }
  if (!opts.captureFramesDir.empty()) {
    if (opts.headless) throw std::runtime_error("--capture-frames needs the window, and no display was found");
    capture = std::make_unique<FrameCapture>(opts.captureFramesDir, opts.captureFps);
    // The same run renders the same frames: one seed unless one was given.
    if (!opts.seed) opts.seed = 1;
  }
  Start();
  if (!opts.headless) return RunWindowed();
  if (opts.automation) return RunAutomation();
  if (opts.autoplayLevels > 0) return RunAutoplay();
  return RunHeadless();
}

int Application::RunAutomation() {
  AutomationDriver driver(*engine);
  driver.Run(std::cin, std::cout);
  return 0;
}

int Application::RunHeadless() {
  int64_t frames = engine->AdvanceSeconds(opts.runSeconds);
  // The virtual clock outruns real downloads; take in the ones in flight before quitting.
  if (HttpClient::running() > 0 && HttpClient::WaitIdle()) {
    engine->Step();
    ++frames;
  }
  analytics->DeliverQueued([&] {
    engine->Step();
    ++frames;
  });
  engine->Quit();
  std::printf("Played %lld frames (%.1f s of game time) headless.\n", static_cast<long long>(frames),
              Time::time.value());
  return 0;
}

int Application::RunAutoplay() {
  using Clock = std::chrono::steady_clock;
  const auto wallStart = Clock::now();
  const double simStart = Time::unscaledTime;
  {
    AutoplaySession session(*engine, opts.autoplayLevels, &std::cout, opts.autoplayReport);
    while (!session.finished() && !engine->quitRequested()) engine->Step();
  }
  engine->Quit();
  const double wall = std::chrono::duration<double>(Clock::now() - wallStart).count();
  const double sim = Time::unscaledTime - simStart;
  std::fprintf(stderr, "Autoplay: %.1f s of game in %.1f s of wall clock (%.1fx).\n", sim, wall,
               wall > 0 ? sim / wall : 0.0);
  return 0;
}

// Headless, in a data folder of its own unless one is named, so no player's save is touched.
int Application::RunBalanceReport() {
  opts.headless = true;
  std::string scratch;
  if (opts.dataDir.empty()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "brimfold-balance-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a data folder for the balancing report");
    scratch = opts.dataDir = pattern;
  }
  if (!opts.seed) opts.seed = 1;
  Start();
  BalanceReport::StartAt(opts.balanceFirst);
  const auto rows = BalanceReport::Play(*engine, opts.balanceLast - opts.balanceFirst + 1);
  engine->Quit();
  Analytics::Install(nullptr);  // the analytics queue lives in the engine's settings database
  engine.reset();
  std::error_code ec;
  if (!scratch.empty()) std::filesystem::remove_all(scratch, ec);
  BalanceReport::Write(rows, opts.balanceOutput);
  std::printf("%s", BalanceReport::Markdown(rows).c_str());
  std::fprintf(stderr, "Balancing report of %zu levels written to %s\n", rows.size(), opts.balanceOutput.c_str());
  return 0;
}

int Application::RunWindowed() {
  using Clock = std::chrono::steady_clock;
  window->Attach(*engine);
  std::unique_ptr<WindowedDriver> qa;
  if (opts.automation) {
    qa = std::make_unique<WindowedDriver>(*engine, *window, std::cout);
    qa->StartReading(std::cin);
  }
  std::unique_ptr<AutoplaySession> bot;
  if (opts.autoplayLevels > 0)
    bot = std::make_unique<AutoplaySession>(*engine, opts.autoplayLevels, &std::cout, opts.autoplayReport);
  Clock::time_point frameStart = Clock::now();
  bool first = true;
  while (!engine->quitRequested()) {
    if (!window->PollEvents()) {
      engine->Quit();
      break;
    }
    const Clock::time_point now = Clock::now();
    double delta = first ? 1.0 / 60.0 : std::chrono::duration<double>(now - frameStart).count();
    frameStart = now;
    if (capture) {
      if (Time::unscaledTime + 1e-9 >= opts.runSeconds) break;
      delta = capture->frameSeconds();
      capture->CaptureNext(*window);
    }
    engine->Frame(delta);
    window->Present();
    if (first) {
      const auto ms = std::chrono::duration<double, std::milli>(Clock::now() - g_programStart).count();
      Log::Info("First frame presented after " + std::to_string(static_cast<int>(ms + 0.5)) + " ms");
      first = false;
    }
    if (bot && bot->finished()) engine->Quit();
    if (opts.renderIcons && IconStudio::instance && IconStudio::instance->finished) engine->Quit();
    if (qa) {
      qa->AfterPresent();
      qa->Pump();
    }
    // Vsync paces most displays; the cap holds the target rate where it does not. A capture
    // runs as fast as the frames can be written.
    if (!capture && Time::targetFrameRate > 0) {
      const auto next = frameStart + std::chrono::duration_cast<Clock::duration>(
                                         std::chrono::duration<double>(1.0 / Time::targetFrameRate));
      if (Clock::now() < next) std::this_thread::sleep_until(next);
    }
  }
  bot.reset();
  window->Detach();
  if (capture) {
    std::fprintf(stderr, "Captured %lld frames into %s\n", static_cast<long long>(capture->framesWritten()),
                 opts.captureFramesDir.c_str());
    if (!capture->error().empty()) throw std::runtime_error(capture->error());
  }
  return 0;
}
