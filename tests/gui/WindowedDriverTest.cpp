/*
 * Tests the driver that takes JSON commands and writes one JSON answer line for each while the
 * windowed game runs. Commands are queued with Submit and started by Pump; the fixture's Loop then
 * repeats the run loop's order of poll, step, present, AfterPresent and Pump until the answers
 * appear in a string stream. The checks cover frame counts, physics results, the number of frames
 * presented, and screenshot files with the rules for their paths. The last test starts the built
 * program itself and reads its answers through a pipe.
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
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"

using nlohmann::json;

namespace {
// Width and height from a PNG file's header.
std::pair<int, int> PngSize(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  unsigned char h[24] = {};
  f.read(reinterpret_cast<char*>(h), sizeof h);
  // A missing or short file leaves the stream failed, so it gives {0, 0} just like a file without
  // the PNG letters.
  if (!f || h[1] != 'P' || h[2] != 'N' || h[3] != 'G') return {0, 0};
  // PNG stores its numbers with the highest byte first, the width at offset 16 and the height at
  // 20: bytes 0, 0, 1, 104 give 256 + 104 = 360.
  auto be = [&](int o) { return (h[o] << 24) | (h[o + 1] << 16) | (h[o + 2] << 8) | h[o + 3]; };
  return {be(16), be(20)};
}

std::vector<json> Lines(const std::string& text) {
  std::vector<json> out;
  std::istringstream in(text);
  // parse throws on a line that is not JSON, so stray output among the answers fails the test.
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
      // The ordinary step is made only when RunFastFrames returns false; stepping in both cases
      // would run one frame too many during a fast advance.
      if (!qa.RunFastFrames()) engine->Step();
      window->Present();
      qa.AfterPresent();
      qa.Pump();
    }
  }
  // Frames until every queued command has answered; the number of frames presented meanwhile.
  int64_t LoopUntilAnswered(WindowedDriver& qa) {
    const int64_t before = window->framesPresented();
    // The limit of 1000 frames ends the loop when a command never answers, so the caller's checks
    // fail instead of the test hanging.
    for (int i = 0; i < 1000 && qa.busy(); ++i) Loop(qa, 1);
    return window->framesPresented() - before;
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
  Loop(qa, 20);
  const auto answers = Lines(out.str());
  ASSERT_EQ(answers.size(), 2u);
  EXPECT_TRUE(answers[0]["ok"]);
  // A quarter of a second at 60 frames a second is 15 frames. The 20 passes of the loop leave some
  // over.
  EXPECT_EQ(answers[0]["frames"], 15);
  EXPECT_GE(answers[0]["time"].get<double>(), 0.25 - 1e-6);
  // Five more frames ran after the advance, so a count of 15 shows that the queued command was
  // answered before the next step.
  EXPECT_EQ(answers[1]["values"]["Time.frameCount"], 15);
}

TEST_F(WindowedDriverTest, AFastAdvanceRunsTheSameFramesButPresentsFewer) {
  struct Run {
    json answers;
    Vector3 cube;
    int64_t presented = 0;
  };
  // A cube thrown over the board: where it is depends on every physics step of the advance.
  const auto play = [&](const std::string& advance) {
    // Each run gets a fresh engine, so clocks and physics start alike and the two results can be
    // compared exactly.
    StartEngine();
    BuildStage();
    GameObject& cube = AddCube({0, 3, 0}, {0.9f, 0.2f, 0.25f});
    cube.AddComponent<BoxCollider>();
    cube.AddComponent<Rigidbody>().SetVelocity({2, 5, 1});
    std::ostringstream out;
    WindowedDriver qa(*engine, *window, out);
    qa.Submit(advance);
    qa.Submit(R"({"cmd":"get","names":["Time.frameCount","Time.fixedTime"]})");
    // Starts the advance before the first pass of the loop, so that the first presented frame
    // already counts towards it.
    qa.Pump();
    Run run;
    run.presented = LoopUntilAnswered(qa);
    // The loop stops as soon as the driver is no longer busy, so no further physics step has moved
    // the cube since the answers were written.
    run.cube = cube.transform().position();
    // push_back turns the empty json value into an array, which lets the answers of both runs be
    // compared as a whole.
    for (const json& answer : Lines(out.str())) run.answers.push_back(answer);
    return run;
  };
  const Run plain = play(R"({"cmd":"advance","seconds":1.5})");
  const Run fast = play(R"({"cmd":"advance","seconds":1.5,"fast":true})");
  ASSERT_EQ(fast.answers.size(), 2u) << fast.answers.dump();
  EXPECT_EQ(fast.answers[0]["frames"], 90);
  EXPECT_EQ(fast.answers, plain.answers);
  EXPECT_GT(plain.cube.x, 1) << "the cube flew";
  // Compared without a tolerance: the same steps in the same order give the same floats, so a
  // single skipped or extra step would show.
  EXPECT_EQ(fast.cube, plain.cube);
  EXPECT_EQ(plain.presented, 90);
  // 90 / 4 is 22 in whole numbers, so a fast run may present 21 frames at most.
  EXPECT_LT(fast.presented, plain.presented / 4) << "undrawn frames between presented ones";
  EXPECT_GE(fast.presented, 1) << "the last frame is drawn";

  // The window goes on drawing every frame afterwards; "fast" is a flag.
  std::ostringstream out;
  // A new driver on the engine that the fast run left behind, with no command queued: each pass
  // must step and present normally.
  WindowedDriver qa(*engine, *window, out);
  const int64_t before = window->framesPresented();
  Loop(qa, 3);
  EXPECT_EQ(window->framesPresented() - before, 3);
  qa.Submit(R"({"cmd":"advance","seconds":1,"fast":"yes"})");
  qa.Pump();
  // The string is refused at once: the answer is there after Pump, and no frame has to run for it.
  EXPECT_FALSE(qa.busy());
  EXPECT_FALSE(Lines(out.str()).at(0)["ok"]);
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
  // Taking a picture needs a presented frame, so the loop has to run before the first answer can
  // be expected.
  Loop(qa, 4);
  const auto answers = Lines(out.str());
  ASSERT_EQ(answers.size(), 3u);
  ASSERT_TRUE(answers[0]["ok"]) << answers[0].dump();
  const std::string file = answers[0]["file"];
  EXPECT_EQ(file, Paths::persistentDataPath() + "/shots/board.png");
  EXPECT_EQ(PngSize(file), std::make_pair(window->windowWidth(), window->windowHeight()));
  EXPECT_FALSE(answers[1]["ok"]);
  EXPECT_FALSE(answers[2]["ok"]);
  // An empty folder shows that the refusal came before anything was created through the link.
  EXPECT_TRUE(std::filesystem::is_empty(outside.path()));
}

TEST(WindowedDriverPaths, ScreenshotFilesStayInTheDataFolder) {
  TempDir dataDir;
  Engine engine(EngineOptions{.dataDir = dataDir.str(), .openSettings = false});  // the data folder is the engine's
  const struct {
    // A std::string, because one name contains a NUL: 36 characters, the NUL and ".png" make the
    // length of 41 given there. The whole string ends in .png, while a C function would stop
    // reading at .xml.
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
    // Acceptance is the absence of an AutomationError; an exception of another type is not caught
    // here and fails the test.
    bool ok = true;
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
  // The stream is a temporary that closes at the end of this statement, so the commands are
  // completely on disk before the program reads them.
  std::ofstream(input) << R"({"cmd":"advance","seconds":0.2})"
                          "\n"
                          R"({"cmd":"screenshot","file":"s.png"})"
                          "\n"
                       << R"({"cmd":"quit"})"
                          "\n";
  // The commands arrive on standard input, and standard error is dropped so that the pipe carries
  // only what the program prints as answers.
  const std::string command = std::string(BRIMFOLD_BINARY) + " --automation --data-dir " + dir.str() +
                              "/data --config " + BRIMFOLD_SOURCE_DIR + "/assets/config/build.json < " + input +
                              " 2>/dev/null";
  FILE* p = popen(command.c_str(), "r");
  ASSERT_TRUE(p);
  std::string text;
  char buf[512];
  while (fgets(buf, sizeof buf, p)) text += buf;
  // pclose waits for the program to end; a status of zero means that the quit command led to a
  // normal exit.
  EXPECT_EQ(pclose(p), 0);
  const auto answers = Lines(text);
  ASSERT_EQ(answers.size(), 3u) << text;
  EXPECT_TRUE(answers[0]["ok"]);
  EXPECT_GE(answers[0]["frames"].get<int>(), 1);
  ASSERT_TRUE(answers[1]["ok"]) << text;
  EXPECT_GT(answers[1]["width"].get<int>(), 0);
  // The window's size is the program's own choice, so the answer is checked against the picture's
  // header and not against fixed numbers.
  EXPECT_EQ(PngSize(answers[1]["file"]),
            std::make_pair(answers[1]["width"].get<int>(), answers[1]["height"].get<int>()));
  EXPECT_TRUE(answers[2]["ok"]);
}
