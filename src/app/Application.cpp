/*
 * Picks the kind of run the options ask for and drives the engine through it. Run settles the
 * options first, since a replay header, a missing display or the window that opened can each
 * change them; Start then builds the engine, services and scene from the result, and one of the
 * Run… methods plays. Windowed runs are split into BeginWindowed, WindowedFrame and EndWindowed,
 * so that RunWindowed can loop over the frames itself while StartInBrowser returns after the
 * setup. The methods share opts, which they rewrite as they go, and the engine, which exists only
 * after Start.
 */
#include "app/Application.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <stdexcept>
#include <thread>

#include "app/AutomationDriver.h"
#include "app/AutoplaySession.h"
#include "app/BalanceReport.h"
#include "app/CatalogueBuilder.h"
#include "app/FrameCapture.h"
#include "app/ReplayPlayer.h"
#include "app/SessionRecorder.h"
#include "app/StoreKeys.h"
#include "app/WindowedDriver.h"
#include "capture/IconStudio.h"
#include "platform/core/BuildConfig.h"
#include "platform/core/DataFolderLock.h"
#include "platform/core/DateTime.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/core/Random.h"
#include "platform/core/StopSignals.h"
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
  recorder.reset();  // its end line names the last frame
  // The analytics queue lives in the engine's settings database: it goes first.
  Analytics::Install(nullptr);
  if (scratchDataDir.empty()) return;
  window.reset();
  engine.reset();
  std::error_code ec;
  // The overload with an error code does not report a failed removal by throwing, which in a
  // destructor would end the program.
  std::filesystem::remove_all(scratchDataDir, ec);
}

// Does nothing when a data folder is already set, so scratchDataDir stays empty and the destructor
// deletes only a folder made here. For the same reason a second call, as when a replay is also
// recorded, keeps the first folder.
void Application::UseScratchDataFolder(const char* purpose) {
  if (!opts.dataDir.empty()) return;
  std::string pattern =
      (std::filesystem::temp_directory_path() / (std::string("brimfold-") + purpose + "-XXXXXX")).string();
  // mkdtemp writes the final name over the six X characters in pattern itself, so the path must be
  // copied only after this call.
  if (!mkdtemp(pattern.data())) throw std::runtime_error(std::string("cannot make a data folder for the ") + purpose);
  scratchDataDir = opts.dataDir = pattern;
}

// Needs the engine from Start and a seed in opts, which Run has filled in by then. The size
// written is the one OpenWindow took from the real window, not the one first asked for.
void Application::StartRecording() {
  ReplayFile::Header h;
  h.build = ReplayFile::BuildId();
  h.seed = *opts.seed;
  h.world = opts.startWorld;
  h.level = opts.startLevel;
  h.width = opts.screenWidth;
  h.height = opts.screenHeight;
  h.step = engine->options().frameStep;
  h.clock = WallClock::UnixSeconds();
  recorder = std::make_unique<SessionRecorder>(*engine, opts.recordFile, h);
}

int Application::RunReplay() {
  ReplayPlayer player(*engine, *replay);
  std::string report;
  const double step = replay->header.step;
  // The player decides when a frame runs; this callback only says how. With a window each frame
  // still advances by the recorded step rather than by elapsed time, so a slow display does not
  // change what is played.
  const int code = player.Run(
      [&] {
        if (window) {
          if (!window->PollEvents()) return engine->Quit();  // the window was closed
          engine->Frame(step);
          window->Present();
        } else {
          engine->Step();
        }
      },
      report);
  std::printf("%s\n", report.c_str());
  if (window) window->Detach();
  engine->Quit();
  return code;
}

// A variable that is set but empty counts as no display.
bool Application::DisplayAvailable() {
  const char* x = std::getenv("DISPLAY");
  const char* w = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (w && *w);
}

// Reports failure by setting opts.headless instead of throwing, so callers must read that flag
// again afterwards. It has to run before Start, which copies the flag and the screen size into the
// engine's options.
void Application::OpenWindow() {
  // The window comes first: the game's screen size is the window's. Its fonts carry Latin and
  // Cyrillic letters, and other letters from the first frame that shows them.
  std::string why;
  GameWindow::Options size;
  if (replay || opts.screenGiven) {  // the recorded touches are in its pixels
    size.width = opts.screenWidth;
    size.height = opts.screenHeight;
  }
  window = GameWindow::Open(size, &why);
  if (window && replay &&
      (window->windowWidth() != opts.screenWidth || window->windowHeight() != opts.screenHeight)) {
    std::fprintf(stderr, "The window cannot take the recorded screen of %dx%d: replaying headless instead.\n",
                 opts.screenWidth, opts.screenHeight);
    // opts still holds the recorded size here, so the headless engine gets the screen the touches
    // were recorded on.
    window.reset();
    opts.headless = true;
  } else if (window) {
    // The window may open at another size than asked: if it comes up as 540x960, the engine and
    // any recording header use 540x960 too.
    opts.screenWidth = window->windowWidth();
    opts.screenHeight = window->windowHeight();
  } else {
    std::fprintf(stderr, "Cannot open the game window (%s): running the game headless instead.\n", why.c_str());
    opts.headless = true;
  }
}

// The order matters: the configuration is loaded before the overrides that replace its values, and
// the collector override is in place before StartAnalytics reads it. The clock offset is set
// before the wall clock can serve as a seed.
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
  EngineOptions eo;
  // On failure inUse holds the message. It either ends the start as an exception or goes to the
  // engine as saveHeldElsewhere, for a game that plays on without writing the save.
  if (!DataFolderLock::Acquire(dataDir, &inUse)) {
    if (!opts.playOnWhenDataInUse) throw std::runtime_error(inUse);
    eo.saveHeldElsewhere = inUse;
  }
  eo.headless = opts.headless;
  eo.screenWidth = opts.screenWidth;
  eo.screenHeight = opts.screenHeight;
  eo.dataDir = dataDir;
  eo.storeKeys = storeKeys;
  engine = std::make_unique<Engine>(eo);
  Random::InitState(opts.seed ? *opts.seed : static_cast<int32_t>(WallClock::UnixSeconds()));
  Log::Info("Data folder " + Paths::persistentDataPath());
  Log::Info("Assets folder " + Paths::assetsPath());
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
  // Ownership moves to Analytics on the next line; this plain pointer stays behind for RunHeadless
  // and must not be used once the destructor has installed nullptr.
  analytics = service.get();
  Analytics::Install(std::move(service));
  engine->AddHook(FramePhase::EndOfFrame, [] { Analytics::Update(); });
}

// The first matching mode wins: catalogue, balance report, replay, window, automation, autoplay,
// then a plain headless run. Returns 1 when icons cannot be drawn, 2 when the replay file cannot
// be read, and otherwise the result of the mode.
int Application::Run() {
  if (opts.buildCatalogue) return CatalogueBuilder::Run(Paths::assetsPath());
  // From here on the game runs: SIGINT and SIGTERM end it at the end of a frame, flushed.
  StopSignals::Install();
  if (opts.renderIcons && (opts.headless || !DisplayAvailable())) {
    std::fprintf(stderr, "--render-icons draws with the GPU: it needs a display and no --headless.\n");
    return 1;
  }
  if (opts.balanceReport) return RunBalanceReport();
  if (!opts.replayFile.empty()) {
    try {
      replay = std::make_unique<ReplayFile>(ReplayFile::Load(opts.replayFile));
    } catch (const ReplayError& e) {
      std::fprintf(stderr, "brimfold: %s\n", e.what());
      return 2;
    }
    const ReplayFile::Header& h = replay->header;
    // The header replaces what the command line said, because the recorded input only fits the
    // same seed, level and screen.
    opts.seed = h.seed;
    opts.startWorld = h.world;
    opts.startLevel = h.level;
    opts.screenWidth = h.width;
    opts.screenHeight = h.height;
    // Shifts the clock back to the moment of the recording: with no offset so far, a header clock
    // of 1000 and a present time of 5000 give -4000. Start applies it.
    opts.clockOffsetSeconds = static_cast<double>(h.clock - WallClock::UnixSeconds()) + WallClock::OffsetSeconds();
    UseScratchDataFolder("replay");
  }
  if (!opts.recordFile.empty()) {
    UseScratchDataFolder("record");
    // Chosen here rather than left to Start, which would draw a seed without storing it in opts,
    // and the recording header could not name it.
    if (!opts.seed) opts.seed = static_cast<int32_t>(WallClock::UnixSeconds());
  }
  if (!opts.headless && !DisplayAvailable()) {
    std::fprintf(stderr, "No display found: running the game headless instead.\n");
    opts.headless = true;
  }
  if (!opts.headless) OpenWindow();
  if (!opts.captureFramesDir.empty()) {
    // Checked after OpenWindow, because a window that failed to open also leaves the run headless.
    if (opts.headless) throw std::runtime_error("--capture-frames needs the window, and no display was found");
    capture = std::make_unique<FrameCapture>(opts.captureFramesDir, opts.captureFps);
    // The same run renders the same frames: one seed unless one was given.
    if (!opts.seed) opts.seed = 1;
  }
  // A headless bot run plays the same every time unless another seed is asked for.
  if (opts.headless && opts.autoplayLevels > 0 && !opts.seed) opts.seed = 1;
  Start();
  if (replay) return RunReplay();
  if (!opts.recordFile.empty()) StartRecording();
  if (!opts.headless) return RunWindowed();
  if (opts.automation) return RunAutomation();
  if (opts.autoplayLevels > 0) return RunAutoplay();
  return RunHeadless();
}

int Application::RunAutomation() {
  AutomationDriver driver(*engine);
  if (recorder) driver.beforeCommand = [this](const nlohmann::json& cmd) { recorder->Command(cmd); };
  driver.Run(std::cin, std::cout);
  return 0;
}

int Application::RunHeadless() {
  int64_t frames = engine->AdvanceSeconds(opts.runSeconds);
  // The virtual clock outruns real downloads; take in the ones in flight before quitting,
  // unless a stop signal ended the run.
  if (!engine->quitRequested()) {
    if (HttpClient::running() > 0 && HttpClient::WaitIdle()) {
      // One more frame lets the game take in what the finished downloads brought.
      engine->Step();
      ++frames;
    }
    analytics->DeliverQueued([&] {
      engine->Step();
      ++frames;
    });
  }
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
    // The inner block destroys the session before the engine quits. A stop signal can end the loop
    // before all levels are played.
    AutoplaySession session(*engine, opts.autoplayLevels, &std::cout, opts.autoplayReport, opts.seed.value_or(1));
    while (!session.finished() && !engine->quitRequested()) engine->Step();
  }
  engine->Quit();
  const double wall = std::chrono::duration<double>(Clock::now() - wallStart).count();
  const double sim = Time::unscaledTime - simStart;
  // Goes to stderr because the session's own lines use stdout. 600 s of game played in 20 s prints
  // 30.0x.
  std::fprintf(stderr, "Autoplay: %.1f s of game in %.1f s of wall clock (%.1fx).\n", sim, wall,
               wall > 0 ? sim / wall : 0.0);
  return 0;
}

// Headless, in a data folder of its own unless one is named, so no player's save is touched.
int Application::RunBalanceReport() {
  opts.headless = true;
  UseScratchDataFolder("balance");
  if (!opts.seed) opts.seed = 1;
  Start();
  BalanceReport::StartAt(opts.balanceFirst);
  // Both ends count: levels 1 to 10 make 10 - 1 + 1 = 10 levels.
  const auto rows = BalanceReport::Play(*engine, opts.balanceLast - opts.balanceFirst + 1, *opts.seed);
  engine->Quit();
  BalanceReport::Write(rows, opts.balanceOutput);
  std::printf("%s", BalanceReport::Markdown(rows).c_str());
  std::fprintf(stderr, "Balancing report of %zu levels written to %s\n", rows.size(), opts.balanceOutput.c_str());
  return 0;
}

// A null driverOut means no automation driver. A recorder must already exist here, or the driver's
// commands are not recorded.
void Application::BeginWindowed(std::ostream* driverOut) {
  window->Attach(*engine);
  if (driverOut) {
    qa = std::make_unique<WindowedDriver>(*engine, *window, *driverOut);
    if (recorder) qa->automation().beforeCommand = [this](const nlohmann::json& cmd) { recorder->Command(cmd); };
  }
  if (opts.autoplayLevels > 0)
    bot = std::make_unique<AutoplaySession>(*engine, opts.autoplayLevels, &std::cout, opts.autoplayReport,
                                            opts.seed.value_or(1));
  frameStart = std::chrono::steady_clock::now();
  firstFrame = true;
}

bool Application::WindowedFrame() {
  using Clock = std::chrono::steady_clock;
  if (engine->quitRequested()) return false;
  if (!window->PollEvents()) {
    engine->Quit();
    return false;
  }
  const Clock::time_point now = Clock::now();
  // The first frame has no previous frame to measure from, so it gets a nominal 1/60 s instead of
  // the time spent since the setup.
  double delta = firstFrame ? 1.0 / 60.0 : std::chrono::duration<double>(now - frameStart).count();
  frameStart = now;
  // A recording runs on the fixed step it replays on; --fixed-frames asks for the same.
  if (recorder || opts.fixedFrames) delta = engine->options().frameStep;
  if (capture) {
    // The small tolerance absorbs rounding: at 30 fps, 300 steps of 1/30 may add up to just under
    // 10 s, and without it a 301st frame would be captured.
    if (Time::unscaledTime + 1e-9 >= opts.runSeconds) return false;
    delta = capture->frameSeconds();
    capture->CaptureNext(*window);
  }
  // When the driver ran fast frames itself, the ordinary frame is skipped, but the window is still
  // presented.
  if (!qa || !qa->RunFastFrames()) engine->Frame(delta);
  window->Present();
  if (firstFrame) {
    const auto ms = std::chrono::duration<double, std::milli>(Clock::now() - g_programStart).count();
    Log::Info("First frame presented after " + std::to_string(static_cast<int>(ms + 0.5)) + " ms");
    firstFrame = false;
  }
  if (bot && bot->finished()) engine->Quit();
  if (opts.renderIcons && IconStudio::instance && IconStudio::instance->finished) engine->Quit();
  if (qa) {
    qa->AfterPresent();
    qa->Pump();
  }
  return !engine->quitRequested();
}

int Application::EndWindowed() {
  bot.reset();
  window->Detach();
  if (capture) {
    std::fprintf(stderr, "Captured %lld frames into %s\n", static_cast<long long>(capture->framesWritten()),
                 opts.captureFramesDir.c_str());
    // Thrown only after the frame count is printed and the window detached, so a failed capture
    // still tells how far it got.
    if (!capture->error().empty()) throw std::runtime_error(capture->error());
  }
  return 0;
}

int Application::RunWindowed() {
  using Clock = std::chrono::steady_clock;
  BeginWindowed(opts.automation ? &std::cout : nullptr);
  if (qa) qa->StartReading(std::cin);
  while (WindowedFrame()) {
    // Vsync paces most displays; the cap holds the target rate where it does not. A capture
    // runs as fast as the frames can be written.
    if (!capture && Time::targetFrameRate > 0) {
      // Counted from the start of the frame, so its own work is part of the interval: at 60 fps a
      // frame that took 5 ms sleeps about 11.7 ms.
      const auto next = frameStart + std::chrono::duration_cast<Clock::duration>(
                                         std::chrono::duration<double>(1.0 / Time::targetFrameRate));
      if (Clock::now() < next) std::this_thread::sleep_until(next);
    }
  }
  return EndWindowed();
}

// Returns once the first frame can run; calling WindowedFrame for each frame is left to the
// caller. headless is cleared first, so finding it set after OpenWindow can only mean that no
// window opened.
void Application::StartInBrowser(std::ostream& driverOut) {
  opts.headless = false;
  OpenWindow();
  if (opts.headless) throw std::runtime_error("the page has no WebGL 2 canvas to draw on");
  Start();
  BeginWindowed(&driverOut);
}

void Application::PageHidden(bool hidden) {
  // The page may be hidden before Start has made the engine; that change is then dropped.
  if (engine) engine->Pause(hidden);
}
