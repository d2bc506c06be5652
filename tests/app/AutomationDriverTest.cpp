/*
 * Checks the automation driver, which answers command lines with JSON lines, at two levels. The
 * fixture tests hand commands to a driver built on a headless engine and compare the answers with
 * the engine's own state. The AutomationProgram tests start the built game as a separate process
 * and judge it by its output and exit code. Under the driver a simulated second is 60 frames, so
 * frame counts can be compared exactly. The tests that signal a game or start a second one first
 * wait for a sign that it is up.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "app/AutomationDriver.h"
#include "control/GameData.h"
#include "platform/core/DateTime.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/services/Analytics.h"
#include "scene/GameScene.h"
#include "support/ChildProcess.h"
#include "support/HeadlessFixture.h"

using nlohmann::json;

namespace {
// Registers an integer, a float, a string, a vector and an enum for the get and set commands. The
// tests compare against these starting values, so a changed default needs changed expectations.
class Exposed : public Component {
 public:
  enum class GAMESTATE { MAINMENU, GAMEOVER, GAMEPLAY, NONE };
  void Awake() override {
    Expose("Exposed.count", &count);
    Expose("Exposed.speed", &speed);
    Expose("Exposed.label", &label);
    Expose("Exposed.offset", &offset);
    // The names follow the order of the enumerators: "GAMEPLAY" is the third and stands for value
    // 2. Values outside 0 to 3 have no name, which the refusals of 7 and -1 rely on.
    ExposeEnum("Exposed.state", &state, {"MAINMENU", "GAMEOVER", "GAMEPLAY", "NONE"});
  }
  int count = 3;
  float speed = 1.5f;
  std::string label = "menu";
  Vector3 offset{0, 1, 2};
  GAMESTATE state = GAMESTATE::MAINMENU;
};

class AutomationDriverTest : public HeadlessFixture {
 protected:
  // The parse throws on anything but one JSON document, so a malformed answer fails the test
  // without a check of its own.
  json Run(const std::string& line) { return json::parse(driver().Execute(line)); }
  AutomationDriver& driver() {
    // Built on first use and then kept, so that what the driver remembers between commands, such
    // as the log lines already handed out, carries over within a test.
    if (!drv) drv = std::make_unique<AutomationDriver>(*engine);
    return *drv;
  }
  std::unique_ptr<AutomationDriver> drv;
};
}  // namespace

TEST_F(AutomationDriverTest, AdvanceGetSetRoundTrip) {
  auto& c = scene().CreateObject("Managers").AddComponent<Exposed>();
  json r = Run(R"({"cmd":"advance","seconds":1})");
  EXPECT_TRUE(r["ok"]);
  // One second at 60 frames a second. The frame count read below is also 60, which shows that no
  // frame ran before the command.
  EXPECT_EQ(r["frames"], 60);
  r = Run(R"({"cmd":"get","names":["Time.frameCount","Exposed.count","Exposed.state","Exposed.offset"]})");
  ASSERT_TRUE(r["ok"]) << r.dump();
  EXPECT_EQ(r["values"]["Time.frameCount"], 60);
  EXPECT_EQ(r["values"]["Exposed.count"], 3);
  EXPECT_EQ(r["values"]["Exposed.state"], "MAINMENU");
  EXPECT_EQ(r["values"]["Exposed.offset"], json::array({0.0, 1.0, 2.0}));

  EXPECT_TRUE(Run(R"({"cmd":"set","name":"Exposed.state","value":"GAMEPLAY"})")["ok"]);
  // A whole number is accepted for a float field: 4 arrives as 4.0.
  EXPECT_TRUE(Run(R"({"cmd":"set","name":"Exposed.speed","value":4})")["ok"]);
  EXPECT_EQ(c.state, Exposed::GAMESTATE::GAMEPLAY);
  EXPECT_FLOAT_EQ(c.speed, 4.0f);
}

TEST_F(AutomationDriverTest, BadLinesAnswerAnErrorAndTheDriverKeepsGoing) {
  // The component must exist for the cases that name its fields; in the "get" case Exposed.count
  // is known, so the error lists just the two unknown names.
  scene().CreateObject("Managers").AddComponent<Exposed>();
  const std::pair<const char*, const char*> cases[] = {
      {"{not json", "malformed JSON"},
      {"[1,2]", "a command must be a JSON object"},
      {R"({"nocmd":1})", "missing \"cmd\""},
      {R"({"cmd":"fly"})", "unknown command fly"},
      {R"({"cmd":"advance","seconds":"1"})", "\"seconds\" must be a number"},
      {R"({"cmd":"advance","seconds":-1})", "\"seconds\" must be between 0 and 86400"},
      {R"({"cmd":"get","names":["Exposed.count","Nope.a","Nope.b"]})", "unknown field(s): Nope.a, Nope.b"},
      {R"({"cmd":"set","name":"Exposed.count","value":"many"})", "Exposed.count: expected an integer"},
      {R"({"cmd":"set","name":"Exposed.state","value":"FLYING"})", "Exposed.state: no member named 'FLYING'"},
      {R"({"cmd":"touch","phase":"sideways","x":1,"y":2})", "\"phase\" must be \"down\", \"move\" or \"up\""},
      {R"({"cmd":"find","path":"Canvas/Missing"})", "no object at Canvas/Missing"},
  };
  for (auto [line, error] : cases) {
    const json r = Run(line);
    EXPECT_FALSE(r["ok"]) << line;
    EXPECT_EQ(r["error"], error) << line;
  }
  // The same driver that refused all the lines above must still run a correct one.
  EXPECT_TRUE(Run(R"({"cmd":"advance","seconds":0.5})")["ok"]);
}

TEST_F(AutomationDriverTest, HostileValuesAreRefusedAndLeaveEverythingAsItWas) {
  auto& c = scene().CreateObject("Managers").AddComponent<Exposed>();
  // The first value nests 50,000 lists and must be stopped by the depth limit of 64. The second
  // has 60 lists inside the command's own object, 61 levels, so it passes that limit and is
  // refused later, by the type of the field.
  const std::string deep = std::string(50000, '[') + std::string(50000, ']');
  const std::string nested = std::string(60, '[') + std::string(60, ']');
  // The numbers sit just past a limit or far beyond it: 2147483648 is one more than a 32-bit int
  // holds, 18446744073709551615 does not fit a signed 64-bit integer, and 1e39 is above the
  // largest float, about 3.4e38, so storing it would give infinity.
  const std::pair<std::string, std::string> cases[] = {
      {R"({"cmd":"set","name":"Exposed.count","value":2147483648})",
       "Exposed.count: 2147483648 is out of range (-2147483648 to 2147483647)"},
      {R"({"cmd":"set","name":"Exposed.count","value":18446744073709551615})",
       "the number 18446744073709551615 is out of range"},
      {R"({"cmd":"set","name":"Exposed.state","value":7})", "Exposed.state: no member has the value 7"},
      {R"({"cmd":"set","name":"Exposed.state","value":-1})", "Exposed.state: no member has the value -1"},
      {R"({"cmd":"set","name":"Exposed.speed","value":1e39})",
       "Exposed.speed: expected a finite number within the range of the field"},
      {R"({"cmd":"set","name":"Exposed.offset","value":[1e39,0,0]})",
       "Exposed.offset: expected a list of 3 finite numbers"},
      {R"({"cmd":"set","name":"Time.timeScale","value":1e39})",
       "Time.timeScale: expected a finite number within the range of the field"},
      {R"({"cmd":"set","name":"Exposed.count","value":)" + deep + "}", "the command nests deeper than 64 levels"},
      {R"({"cmd":"set","name":"Exposed.count","value":)" + nested + "}", "Exposed.count: expected an integer"},
      {R"({"cmd":"clock","advance":1e30})", "\"advance\" must keep the clock between 1970 and 9999"},
      {R"({"cmd":"clock","advance":-1e11})", "\"advance\" must keep the clock between 1970 and 9999"},
      // The count goes up each frame, and a date is kept in 64-bit ticks: neither may wrap.
      {R"({"cmd":"set","name":"Time.frameCount","value":9223372036854775807})",
       "Time.frameCount: a frame count must be between 0 and 9007199254740992"},
      {R"({"cmd":"set","name":"Time.frameCount","value":-1})",
       "Time.frameCount: a frame count must be between 0 and 9007199254740992"},
      {R"({"cmd":"notifications","schedule":{"id":1,"inSeconds":9.2e11}})",
       "\"inSeconds\" must keep the fire time between 1970 and 9999"},
      {R"({"cmd":"notifications","schedule":{"id":1,"inSeconds":-1e11}})",
       "\"inSeconds\" must keep the fire time between 1970 and 9999"},
  };
  for (const auto& [line, error] : cases) {
    const json r = Run(line);
    // Cuts the line in failure messages, since the deepest case is over 100,000 characters long.
    EXPECT_FALSE(r["ok"]) << line.substr(0, 80);
    EXPECT_EQ(r["error"], error) << line.substr(0, 80);
  }
  // A refusal must come before any write: the fields, the clock offset and the frame count still
  // hold their starting values.
  EXPECT_EQ(c.count, 3);
  EXPECT_EQ(c.state, Exposed::GAMESTATE::MAINMENU);
  EXPECT_FLOAT_EQ(c.speed, 1.5f);
  EXPECT_EQ(c.offset, Vector3(0, 1, 2));
  EXPECT_EQ(WallClock::OffsetSeconds(), 0);
  EXPECT_EQ(Time::frameCount, 0);
  // The highest allowed values are accepted: 9007199254740992 is 2 to the power 53, up to which a
  // double holds each whole number exactly.
  EXPECT_TRUE(Run(R"({"cmd":"set","name":"Time.frameCount","value":9007199254740992})")["ok"]);
  EXPECT_TRUE(Run(R"({"cmd":"set","name":"Exposed.count","value":2147483647})")["ok"]);
  EXPECT_EQ(c.count, 2147483647);
  // Frames must still run from the highest accepted count. The JSON library writes NaN and
  // infinity as null, so is_number() also shows that the time stayed finite.
  Run(R"({"cmd":"advance","seconds":0.5})");
  EXPECT_TRUE(Run(R"({"cmd":"get","names":["Time.time"]})")["values"]["Time.time"].is_number());
}

TEST_F(AutomationDriverTest, TouchLogClockPauseAndFind) {
  GameObject& menu = scene().CreateObject("Canvas");
  // An inactive child, so that the find below has to reach an object that is switched off and
  // report it as such.
  scene().CreateObject("Menu", &menu.transform()).SetActive(false);
  struct PauseProbe : Component {
    int pauses = 0, resumes = 0;
    void OnApplicationPause(bool p) override { p ? ++pauses : ++resumes; }
  };
  auto& probe = scene().CreateObject("probe").AddComponent<PauseProbe>();
  // Drops the lines logged during set-up; otherwise the first answer would hold more than the one
  // line logged next.
  Log::TakeNew();
  Log::Info("CREATING LEVEL ");
  json r = Run(R"({"cmd":"log"})");
  EXPECT_EQ(r["lines"], json::array({"CREATING LEVEL "}));
  // Reading the log uses it up, so a second request with nothing logged in between gives an empty
  // list.
  EXPECT_EQ(Run(R"({"cmd":"log"})")["lines"], json::array());

  EXPECT_TRUE(Run(R"({"cmd":"touch","phase":"down","x":540,"y":300})")["ok"]);
  // The press is checked after frames have run: 0.02 s is a little longer than one frame of 1/60
  // s.
  Run(R"({"cmd":"advance","seconds":0.02})");
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::mousePosition(), Vector3(540, 300, 0));

  EXPECT_EQ(Run(R"({"cmd":"find","path":"Canvas/Menu"})")["active"], false);
  EXPECT_TRUE(Run(R"({"cmd":"pause"})")["ok"]);
  EXPECT_TRUE(Run(R"({"cmd":"resume"})")["ok"]);
  EXPECT_EQ(probe.pauses, 1);
  EXPECT_EQ(probe.resumes, 1);
  EXPECT_NEAR(Run(R"({"cmd":"clock","advance":-90})")["offset"].get<double>(), -90, 1e-6);
  // The offset is class-wide, so it is put back to zero rather than left at -90 seconds.
  WallClock::SetOffsetSeconds(0);
}

TEST_F(AutomationDriverTest, EventsAnswersWhatWasRecordedSinceThePreviousCall) {
  // Creates the driver before anything is recorded. Left to the first Run, it would be built after
  // both events, outside the span it answers for.
  driver();
  Analytics::Record(Analytics::kAppAnalytics, "levelComplete", {{"levelID", int64_t{3}}});
  Analytics::Record(Analytics::kAttribution, "af_level_achieved", {{"af_level", std::string("3")}});
  json r = Run(R"({"cmd":"events"})");
  // Stops the test on a wrong count, because the checks below index both entries.
  ASSERT_EQ(r["events"].size(), 2u) << r.dump();
  EXPECT_EQ(r["events"][0]["service"], "appAnalytics");
  EXPECT_EQ(r["events"][0]["name"], "levelComplete");
  // Parameters keep their types: the integer 3 comes back as a number, while the "3" of the second
  // event stays a string.
  EXPECT_EQ(r["events"][0]["parameters"], json({{"levelID", 3}}));
  EXPECT_GT(r["events"][0]["time"].get<int64_t>(), 0);
  EXPECT_EQ(r["events"][1]["parameters"], json({{"af_level", "3"}}));
  EXPECT_EQ(Run(R"({"cmd":"events"})")["events"], json::array());
}

TEST_F(AutomationDriverTest, EndOfInputQuitsCleanlyAndEveryCommandGetsOneLine) {
  // Of these four lines the empty one gets no answer, so three are expected, the error for
  // "garbage" included. There is no quit command: the end of the stream alone must make both
  // driver and engine quit.
  std::istringstream in("{\"cmd\":\"advance\",\"seconds\":0.1}\n\ngarbage\n{\"cmd\":\"log\"}\n");
  std::ostringstream out;
  driver().Run(in, out);
  EXPECT_TRUE(driver().quitRequested());
  EXPECT_TRUE(engine->quitRequested());
  std::istringstream lines(out.str());
  int count = 0;
  for (std::string l; std::getline(lines, l); ++count) EXPECT_TRUE(json::accept(l)) << l;
  EXPECT_EQ(count, 3);
}

// A line longer than the cap costs no more than the cap: it is answered with an error and
// the driver reads on.
TEST_F(AutomationDriverTest, AnOverlongLineIsAnsweredWithAnErrorAndTheNextOneRuns) {
  // Three times the cap, so the rest of the line must be thrown away up to its newline. If the
  // remainder were read as new commands, there would be more than three answers.
  const std::string huge = R"({"cmd":"log","pad":")" + std::string(3 * AutomationDriver::kMaxLineBytes, 'x') + "\"}";
  // The text before the padding takes 20 bytes and the closing quote and brace take 2, hence the
  // 22: the line is exactly as long as the cap and must still be accepted. Changing the JSON
  // around the padding means changing this number.
  const std::string fits = R"({"cmd":"log","pad":")" + std::string(AutomationDriver::kMaxLineBytes - 22, 'x') + "\"}";
  std::istringstream in(huge + "\n" + fits + "\n{\"cmd\":\"advance\",\"seconds\":0.1}");
  std::ostringstream out;
  driver().Run(in, out);
  std::istringstream lines(out.str());
  std::vector<json> answers;
  for (std::string l; std::getline(lines, l);) answers.push_back(json::parse(l));
  ASSERT_EQ(answers.size(), 3u);
  EXPECT_EQ(answers[0], json({{"ok", false}, {"error", "the line is longer than 1048576 bytes"}}));
  EXPECT_TRUE(answers[1]["ok"]) << fits.size();
  EXPECT_EQ(answers[2]["frames"], 6);  // a last line without its newline still runs
}

// The real program, as the studio's QA scripts drive it.
TEST(AutomationProgram, HeadlessRunAnswersEveryCommandAndExitsZero) {
  TempDir dir;
  // The shell's printf feeds four lines to the game and then closes the pipe. Standard error is
  // dropped, so that what is read back is answers alone.
  const std::string cmd =
      "printf '{\"cmd\":\"advance\",\"seconds\":1}\\n{\"cmd\":\"get\",\"names\":[\"Time.frameCount\"]}"
      "\\nnot json\\n{\"cmd\":\"quit\"}\\n' | " BRIMFOLD_BINARY " --headless --automation --data-dir " +
      dir.str() + " 2>/dev/null";
  FILE* p = popen(cmd.c_str(), "r");
  ASSERT_NE(p, nullptr);
  std::vector<json> answers;
  // Each read is parsed as a whole answer, so an answer must fit in 4095 characters; a longer one
  // would arrive in pieces and fail to parse.
  std::array<char, 4096> buf{};
  while (fgets(buf.data(), buf.size(), p)) answers.push_back(json::parse(buf.data()));
  const int status = pclose(p);
  // A pipeline ends with the status of its last command, here the game and not printf.
  EXPECT_EQ(WEXITSTATUS(status), 0);
  ASSERT_EQ(answers.size(), 4u);
  EXPECT_EQ(answers[1]["values"]["Time.frameCount"], 60);
  EXPECT_FALSE(answers[2]["ok"]);
  EXPECT_TRUE(answers[3]["ok"]);
}

// SIGINT and SIGTERM end a headless game as closing the window ends a windowed one: the frame
// finishes, the game quits and saves, the program exits 0.
TEST(AutomationProgram, AStopSignalEndsHeadlessRunsCleanly) {
  TempDir dir;
  {
    ChildProcess game({BRIMFOLD_BINARY, "--headless", "--automation", "--data-dir", dir.str() + "/qa"});
    game.WriteLine(R"({"cmd":"log"})");
    // The first answer shows that the game is up and reading commands before the signal is sent.
    ASSERT_FALSE(game.ReadLine().empty());
    game.WriteLine(R"({"cmd":"advance","seconds":86400})");
    game.Signal(SIGTERM);
    EXPECT_EQ(game.Wait(), 0);
    // Stopped inside the day-long advance (answered), or before it was read (not answered).
    if (const std::string answer = game.ReadLine(); !answer.empty()) {
      // A full day would be 86400 * 60 = 5,184,000 frames; fewer means that the signal cut the
      // advance short.
      EXPECT_LT(json::parse(answer)["frames"].get<int64_t>(), 86400 * 60) << answer;
    }
  }
  // Without the driver there is no answer to wait for, so the settings file serves as the sign of
  // life. The wait gives up after 300 polls of 20 ms, about 6 seconds, and the signal is sent
  // regardless.
  ChildProcess run({BRIMFOLD_BINARY, "--headless", "--seconds", "100000", "--data-dir", dir.str() + "/plain"});
  // The settings database is made once the game has started.
  for (int i = 0; i < 300 && !std::filesystem::exists(dir.path() / "plain" / "settings.db"); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  run.Signal(SIGINT);
  EXPECT_EQ(run.Wait(), 0);
  EXPECT_NE(run.ReadLine().find("Played "), std::string::npos);
}

TEST(AutomationProgram, BadArgumentsPrintOneLineAndExitTwo) {
  for (const char* args :
       {"--no-such-flag", "--screen 12by34", "--seed many", "--clock-offset 1e30", "--clock-offset nan",
        "--clock-offset inf", "--clock-offset -1e11", "--seconds nan", "--seconds inf"}) {
    // The order of the redirections matters: standard error is first pointed at the pipe, then
    // standard output is dropped, so the output holds error text alone.
    const std::string cmd = std::string(BRIMFOLD_BINARY) + " " + args + " 2>&1 >/dev/null";
    FILE* p = popen(cmd.c_str(), "r");
    std::string output;
    std::array<char, 512> buf{};
    while (fgets(buf.data(), buf.size(), p)) output += buf.data();
    EXPECT_EQ(WEXITSTATUS(pclose(p)), 2) << args;
    EXPECT_EQ(std::count(output.begin(), output.end(), '\n'), 1) << output;
  }
}

TEST(AutomationProgram, ASecondGameOnTheSameDataFolderExitsOneNamingIt) {
  TempDir dir;
  // The first game runs under the driver until its input ends.
  int toGame[2], fromGame[2];
  // Plain pipes and a fork let the test hold the first game's input open while the second one
  // runs, and end it at a chosen moment.
  ASSERT_EQ(pipe(toGame), 0);
  ASSERT_EQ(pipe(fromGame), 0);
  const pid_t first = fork();
  if (first == 0) {
    dup2(toGame[0], 0);
    dup2(fromGame[1], 1);
    freopen("/dev/null", "w", stderr);
    // If the child kept this write end, its own standard input would never end, and the close that
    // should quit the game later would have no effect.
    close(toGame[1]);
    close(fromGame[0]);
    execl(BRIMFOLD_BINARY, BRIMFOLD_BINARY, "--headless", "--automation", "--data-dir", dir.str().c_str(), nullptr);
    // Reached only when execl fails. It leaves at once, without running the exit handlers copied
    // from the test process.
    _exit(127);
  }
  close(toGame[0]);
  // With the parent's copy of the write end closed, the read below returns 0 if the game dies,
  // instead of blocking.
  close(fromGame[1]);
  const std::string ping = "{\"cmd\":\"log\"}\n";
  ASSERT_EQ(write(toGame[1], ping.data(), ping.size()), static_cast<ssize_t>(ping.size()));
  char answer[1];
  // One byte is enough, as the read blocks until the game starts to answer.
  ASSERT_EQ(read(fromGame[0], answer, 1), 1);  // the first game is up and holds the folder

  // Standard error joins standard output here because the message is searched in the combined
  // text.
  const std::string cmd = std::string(BRIMFOLD_BINARY) + " --headless --seconds 0 --data-dir " + dir.str() + " 2>&1";
  FILE* p = popen(cmd.c_str(), "r");
  std::string output;
  std::array<char, 512> buf{};
  while (fgets(buf.data(), buf.size(), p)) output += buf.data();
  EXPECT_EQ(WEXITSTATUS(pclose(p)), 1);
  EXPECT_NE(output.find("the data folder " + dir.str() + " is in use by another running game"), std::string::npos)
      << output;

  close(toGame[1]);  // the end of input quits the first game
  int status = 0;
  waitpid(first, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  close(fromGame[0]);
  // Once it has quit, the folder is free again.
  EXPECT_EQ(WEXITSTATUS(std::system((cmd + " >/dev/null").c_str())), 0);
}

// The bot takes over the finger: it starts play from the menu and steers until switched off.
TEST_F(AutomationDriverTest, AutoplayStartsPlayAndStopsWhenSwitchedOff) {
  GameScene::Build(scene());
  Run(R"({"cmd":"advance","seconds":1})");
  // Only a JSON boolean is taken; the string "yes" is refused and leaves the bot off.
  EXPECT_EQ(Run(R"({"cmd":"autoplay","on":"yes"})")["ok"], false);
  const json on = Run(R"({"cmd":"autoplay","on":true})");
  EXPECT_EQ(on["ok"], true);
  EXPECT_EQ(on["on"], true);
  Run(R"({"cmd":"advance","seconds":5})");
  const json v = Run(R"({"cmd":"get","names":["PlayerController.gameState","WiperController.isTouch"]})")["values"];
  EXPECT_EQ(v["PlayerController.gameState"], "GAMEPLAY");
  EXPECT_EQ(v["WiperController.isTouch"], true);
  const json off = Run(R"({"cmd":"autoplay","on":false})");
  EXPECT_EQ(off["on"], false);
  EXPECT_TRUE(off["levels"].is_array());
  // Runs a few more frames, six at this length, before checking that the controller no longer sees
  // a finger.
  Run(R"({"cmd":"advance","seconds":0.1})");
  EXPECT_EQ(Run(R"({"cmd":"get","names":["WiperController.isTouch"]})")["values"]["WiperController.isTouch"], false);
}
