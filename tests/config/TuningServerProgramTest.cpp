/*
 * Runs the built studio and game as separate processes and judges them by their output, log and
 * exit status. One test lets the studio serve a file, takes the address from its first line, pipes
 * commands into the game and checks the values it reports. The other passes bad arguments and
 * expects a short refusal.
 */
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "support/ChildProcess.h"
#include "support/TempDir.h"

namespace {
// `brimfold-studio --serve-tuning FILE --port 0`; its first line is "Serving FILE at ADDRESS (…)".
std::vector<std::string> ServeTuning(const std::string& file) {
  return {BRIMFOLD_STUDIO_BINARY, "--serve-tuning", file, "--port", "0"};
}
}  // namespace

// The studio's set-up: a local server and a headless game pointed at it from the command line.
TEST(TuningServerProgram, GamePointedAtTheServerLoadsTheServedValues) {
  TempDir dir;
  const auto file = dir.path() / "tuning.xml";  // served under the name the game asks for
  std::ofstream(file)
      << "<CONSTATNS><TEST_STATUS>1</TEST_STATUS><SWIPE_SENSITIVITY>45.5</SWIPE_SENSITIVITY></CONSTATNS>";
  ChildProcess server(ServeTuning(file.string()));
  const std::string line = server.ReadLine();
  const auto at = line.find("http://127.0.0.1:");
  ASSERT_NE(at, std::string::npos) << line;
  const std::string address = line.substr(at, line.find("/GameManager/", at) - at);

  // The first advance starts the game so that its request exists, and the later one gives it time
  // to apply the answer before the values are read. Log output goes to a file, leaving only JSON
  // on the pipe.
  const std::string cmd =
      "printf '{\"cmd\":\"advance\",\"seconds\":0.1}\\n{\"cmd\":\"downloads\"}\\n{\"cmd\":\"advance\",\"seconds\":1}\\n"
      "{\"cmd\":\"get\",\"names\":[\"XML_CONSTANTS.VARIABLE.TEST_STATUS\","
      "\"XML_CONSTANTS.VARIABLE.SWIPE_SENSITIVITY\",\"Game_Manager.seassionCount\"]}\\n{\"cmd\":\"quit\"}\\n' "
      "| " BRIMFOLD_BINARY " --headless --automation --data-dir " +
      (dir.path() / "data").string() + " --tuning-server " + address + " 2>" + (dir.path() / "log.txt").string();
  std::istringstream answers(RunCommand(cmd));
  std::vector<nlohmann::json> lines;
  for (std::string l; std::getline(answers, l);) lines.push_back(nlohmann::json::parse(l));
  // One answer per command, so index 1 belongs to "downloads" and index 3 to "get".
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[1]["idle"], true);
  const auto values = lines[3]["values"];
  EXPECT_EQ(values["XML_CONSTANTS.VARIABLE.TEST_STATUS"], 1);
  EXPECT_DOUBLE_EQ(values["XML_CONSTANTS.VARIABLE.SWIPE_SENSITIVITY"].get<double>(), 45.5);
  EXPECT_EQ(values["Game_Manager.seassionCount"], 1);
  std::ifstream log(dir.path() / "log.txt");
  std::stringstream logText;
  logText << log.rdbuf();
  EXPECT_NE(logText.str().find("Loaded From Server "), std::string::npos) << logText.str();
  // An exit status of 0 shows that the server shuts down in order on SIGTERM rather than being
  // killed by it.
  server.Signal(SIGTERM);
  EXPECT_EQ(server.Wait(), 0);
}

TEST(TuningServerProgram, BadTuningArgumentsPrintOneLineAndExitTwo) {
  struct Case {
    const char* program;
    const char* args;
  };
  const Case cases[] = {
      {BRIMFOLD_BINARY, "--tuning-server ftp://127.0.0.1:8787"},
      {BRIMFOLD_BINARY, "--remote-config-server ftp://127.0.0.1:8787"},
      {BRIMFOLD_STUDIO_BINARY, "--port 8787"},
      {BRIMFOLD_STUDIO_BINARY, "--serve-tuning /no/such/file.xml"},
      {BRIMFOLD_STUDIO_BINARY, "--serve-tuning " BRIMFOLD_SOURCE_DIR "/assets/scene/tuning_record.xml --port 70000"}};
  for (const Case& c : cases) {
    // The order of redirections matters: stderr joins the pipe before stdout is discarded.
    // Reversed, both would be lost.
    const std::string cmd = std::string(c.program) + " " + c.args + " 2>&1 >/dev/null; echo \"exit $?\"";
    const std::string output = RunCommand(cmd);
    EXPECT_NE(output.find("exit 2"), std::string::npos) << c.args << ": " << output;
    // One line for the error and one for the echoed status.
    EXPECT_EQ(std::count(output.begin(), output.end(), '\n'), 2) << output;
  }
}
