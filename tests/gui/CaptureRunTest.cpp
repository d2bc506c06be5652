#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/Application.h"
#include "platform/core/BuildConfig.h"
#include "support/TempDir.h"

namespace {
std::string Bytes(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), {});
}

// A staged video captured twice for 2 s of game writes the same frames, byte for byte.
TEST(CaptureRun, TheSameCaptureIsWrittenTheSameTwice) {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) GTEST_SKIP() << "no display (run under xvfb-run)";
  TempDir dir;
  for (const char* run : {"a", "b"}) {
    AppOptions o;
    o.dataDir = (dir.path() / (std::string("data-") + run)).string();
    o.captureMode = "NORMAL_VIDEO";
    o.captureFramesDir = (dir.path() / run).string();
    o.runSeconds = 2;
    // A small phone screen: every frame is drawn and written, so its size is the test's cost.
    o.screenWidth = 270;
    o.screenHeight = 480;
    o.screenGiven = true;
    const int code = Application(o).Run();
    BuildConfig::Unload();  // the run's configuration and its capture mode end with it
    ASSERT_EQ(code, 0) << run;
  }
  int frames = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir.path() / "a")) {
    ++frames;
    EXPECT_EQ(Bytes(e.path()), Bytes(dir.path() / "b" / e.path().filename())) << e.path().filename();
  }
  EXPECT_EQ(frames, 60);
}
}  // namespace
