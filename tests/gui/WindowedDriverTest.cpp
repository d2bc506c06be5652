/*
 * Feeds JSON commands to the driver and checks the JSON lines it answers with, one per command and
 * in the order given. In process, Submit queues the commands, Pump starts the work, and Loop runs
 * frames until the answers are in a string stream. The last test sends the same kind of commands
 * to the game program through its standard input and reads the answers from a pipe.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/WindowedDriver.h"
#include "gui/GuiFixture.h"
#include "platform/core/Paths.h"
#include "platform/core/Time.h"

using nlohmann::json;

namespace {
// Width and height from a PNG file's header.
std::pair<int, int> PngSize(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  unsigned char h[24] = {};
  f.read(reinterpret_cast<char*>(h), sizeof h);
  // A missing or short file leaves the stream failed and gives 0 by 0, which matches no real
  // window size.
  if (!f || h[1] != 'P' || h[2] != 'N' || h[3] != 'G') return {0, 0};
  // PNG stores numbers with the highest byte first: 0, 0, 1, 104 is 256 + 104 = 360. The width
  // starts at byte 16 and the height at byte 20.
  auto be = [&](int o) { return (h[o] << 24) | (h[o + 1] << 16) | (h[o + 2] << 8) | h[o + 3]; };
  return {be(16), be(20)};
}

// A line that is not JSON makes parse throw, so stray output among the answers fails the calling
// test.
std::vector<json> Lines(const std::string& text) {
  std::vector<json> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(json::parse(line));
  return out;
}
}  // namespace

class WindowedDriverTest : public GuiFixture {
 protected:
  // One windowed frame as the run loop makes it.
  void Loop(WindowedDriver& qa, int frames) {
    for (int i = 0; i < frames; ++i) {
      window->PollEvents();
      engine->Step();
      window->Present();
      // Comes after Present because a screenshot is meant to show a frame that was presented.
      qa.AfterPresent();
      qa.Pump();
    }
  }
};

TEST_F(WindowedDriverTest, AdvanceLetsFramesRunAndAnswersAfterwards) {
  BuildStage();
  std::ostringstream out;
  WindowedDriver qa(*engine, *window, out);
  qa.Submit(R"({"cmd":"advance","seconds":0.25})");
  qa.Submit(R"({"cmd":"get","names":["Time.frameCount"]})");
  qa.Pump();
  EXPECT_TRUE(qa.busy());
  EXPECT_EQ(out.str(), "");  // neither answered while the frames run
  // Twenty frames are more than the advance needs: 0.25 seconds take 15 frames, a step of 1/60
  // second each.
  Loop(qa, 20);
  const auto answers = Lines(out.str());
  ASSERT_EQ(answers.size(), 2u);
  EXPECT_TRUE(answers[0]["ok"]);
  EXPECT_EQ(answers[0]["frames"], 15);
  EXPECT_GE(answers[0]["time"].get<double>(), 0.25 - 1e-6);
  // Reading 15 and not 20 shows that the second command waited for the advance and was then
  // answered at once, before the remaining frames ran.
  EXPECT_EQ(answers[1]["values"]["Time.frameCount"], 15);
}

TEST_F(WindowedDriverTest, ScreenshotWritesTheNextPresentedFrame) {
  BuildStage();
  AddCube({0, 0, 0}, {0.9f, 0.2f, 0.25f});
  std::ostringstream out;
  WindowedDriver qa(*engine, *window, out);
  // A link inside the data folder that leads out of it.
  TempDir outside;
  std::filesystem::create_directory_symlink(outside.path(), Paths::persistentDataPath() + "/away");
  qa.Submit(R"({"cmd":"screenshot","file":"shots/board.png"})");
  qa.Submit(R"({"cmd":"screenshot","file":"/tmp/elsewhere.png"})");
  qa.Submit(R"({"cmd":"screenshot","file":"away/board.png"})");
  qa.Pump();
  Loop(qa, 4);
  const auto answers = Lines(out.str());
  ASSERT_EQ(answers.size(), 3u);
  // Stops here on failure, since the file name below is read from a successful answer.
  ASSERT_TRUE(answers[0]["ok"]) << answers[0].dump();
  const std::string file = answers[0]["file"];
  EXPECT_EQ(file, Paths::persistentDataPath() + "/shots/board.png");
  EXPECT_EQ(PngSize(file), std::make_pair(window->windowWidth(), window->windowHeight()));
  EXPECT_FALSE(answers[1]["ok"]);
  EXPECT_FALSE(answers[2]["ok"]);
  // A refusal alone is not enough: nothing may have been written through the link either.
  EXPECT_TRUE(std::filesystem::is_empty(outside.path()));
}

TEST(WindowedDriverPaths, ScreenshotFilesStayInTheDataFolder) {
  TempDir dataDir;
  Engine engine(EngineOptions{.dataDir = dataDir.str(), .openSettings = false});  // the data folder is the engine's
  // Refused are absolute paths, paths that climb out, other extensions, an empty name and control
  // characters. "a/../../x.png" goes one folder down and two up, so it ends above the data folder.
  // The explicit length 41 keeps the zero byte and the ".png" after it in the string; without it
  // the name would end at ".xml".
  const struct {
    std::string file;
    bool allowed;
  } cases[] = {{"shot.png", true},
               {"a/b/shot.png", true},
               {"/tmp/shot.png", false},
               {"../shot.png", false},
               {"a/../../x.png", false},
               {"shot.txt", false},
               {"", false},
               {std::string("Brimfold3D_XML_CONSTANTS_Android.xml\0.png", 41), false},
               {"line\nbreak.png", false}};
  for (const auto& c : cases) {
    bool ok = true;
    // Only AutomationError counts as a refusal; an exception of another type would escape and fail
    // the test.
    try {
      WindowedDriver::ScreenshotPath(c.file);
    } catch (const AutomationError&) {
      ok = false;
    }
    EXPECT_EQ(ok, c.allowed) << c.file;
  }
}

TEST(WindowedProgram, QaDriverWorksInTheWindowedGame) {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) GTEST_SKIP() << "no display (run under xvfb-run)";
  TempDir dir;
  const std::string input = dir.str() + "/in.jsonl";
  // The temporary stream closes at the end of this statement, so the commands are completely on
  // disk before the program starts reading them.
  std::ofstream(input) << R"({"cmd":"advance","seconds":0.2})"
                          "\n"
                          R"({"cmd":"screenshot","file":"s.png"})"
                          "\n"
                       << R"({"cmd":"quit"})"
                          "\n";
  const std::string command = std::string(BRIMFOLD_BINARY) + " --automation --data-dir " + dir.str() +
                              "/data --config " + BRIMFOLD_SOURCE_DIR + "/assets/config/build.json < " + input +
                              " 2>/dev/null";
  FILE* p = popen(command.c_str(), "r");
  ASSERT_TRUE(p);
  std::string text;
  char buf[512];
  while (fgets(buf, sizeof buf, p)) text += buf;
  // The output was read to its end first; a status of 0 means the program ended normally after the
  // quit command.
  EXPECT_EQ(pclose(p), 0);
  const auto answers = Lines(text);
  ASSERT_EQ(answers.size(), 3u) << text;
  EXPECT_TRUE(answers[0]["ok"]);
  EXPECT_GE(answers[0]["frames"].get<int>(), 1);
  ASSERT_TRUE(answers[1]["ok"]) << text;
  EXPECT_GT(answers[1]["width"].get<int>(), 0);
  // Compares the size in the file's own header with the size the answer reports.
  EXPECT_EQ(PngSize(answers[1]["file"]),
            std::make_pair(answers[1]["width"].get<int>(), answers[1]["height"].get<int>()));
  EXPECT_TRUE(answers[2]["ok"]);
}
