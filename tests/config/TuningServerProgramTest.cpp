#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "support/TempDir.h"

extern char** environ;

namespace {
// `brimfold --serve-tuning FILE --port 0` as a child process; stops it when done.
class ServerProcess {
 public:
  explicit ServerProcess(const std::string& file) {
    int fds[2];
    if (pipe(fds) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    std::string bin = BRIMFOLD_BINARY, a1 = "--serve-tuning", a3 = "--port", a4 = "0";
    std::string a2 = file;
    char* argv[] = {bin.data(), a1.data(), a2.data(), a3.data(), a4.data(), nullptr};
    if (posix_spawn(&pid, bin.c_str(), &actions, nullptr, argv, environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    out = fdopen(fds[0], "r");
  }
  ~ServerProcess() {
    if (out) fclose(out);
    if (pid > 0 && !stopped) Stop();
  }
  // The first line the server prints: "Serving FILE at ADDRESS (…)".
  std::string FirstLine() {
    std::array<char, 1024> buf{};
    return out && fgets(buf.data(), buf.size(), out) ? std::string(buf.data()) : std::string();
  }
  int Stop() {
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    stopped = true;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

 private:
  pid_t pid = -1;
  FILE* out = nullptr;
  bool stopped = false;
};

std::string RunCommand(const std::string& cmd) {
  FILE* p = popen(cmd.c_str(), "r");
  std::string output;
  std::array<char, 4096> buf{};
  while (fgets(buf.data(), buf.size(), p)) output += buf.data();
  pclose(p);
  return output;
}
}  // namespace

// The studio's set-up: a local server and a headless game pointed at it from the command line.
TEST(TuningServerProgram, GamePointedAtTheServerLoadsTheServedValues) {
  TempDir dir;
  const auto file = dir.path() / "tuning.xml";  // served under the name the game asks for
  std::ofstream(file)
      << "<CONSTATNS><TEST_STATUS>1</TEST_STATUS><SWIPE_SENSITIVITY>45.5</SWIPE_SENSITIVITY></CONSTATNS>";
  ServerProcess server(file.string());
  const std::string line = server.FirstLine();
  const auto at = line.find("http://127.0.0.1:");
  ASSERT_NE(at, std::string::npos) << line;
  const std::string address = line.substr(at, line.find("/GameManager/", at) - at);

  const std::string cmd =
      "printf '{\"cmd\":\"advance\",\"seconds\":0.1}\\n{\"cmd\":\"downloads\"}\\n{\"cmd\":\"advance\",\"seconds\":1}\\n"
      "{\"cmd\":\"get\",\"names\":[\"XML_CONSTANTS.VARIABLE.TEST_STATUS\","
      "\"XML_CONSTANTS.VARIABLE.SWIPE_SENSITIVITY\",\"Game_Manager.seassionCount\"]}\\n{\"cmd\":\"quit\"}\\n' "
      "| " BRIMFOLD_BINARY " --headless --automation --data-dir " +
      (dir.path() / "data").string() + " --tuning-server " + address + " 2>" + (dir.path() / "log.txt").string();
  std::istringstream answers(RunCommand(cmd));
  std::vector<nlohmann::json> lines;
  for (std::string l; std::getline(answers, l);) lines.push_back(nlohmann::json::parse(l));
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
  EXPECT_EQ(server.Stop(), 0);
}

TEST(TuningServerProgram, BadTuningArgumentsPrintOneLineAndExitTwo) {
  for (const char* args : {"--port 8787", "--tuning-server ftp://127.0.0.1:8787", "--serve-tuning /no/such/file.xml",
                           "--serve-tuning " BRIMFOLD_SOURCE_DIR "/assets/scene/tuning_record.xml --port 70000"}) {
    const std::string cmd = std::string(BRIMFOLD_BINARY) + " " + args + " 2>&1 >/dev/null; echo \"exit $?\"";
    const std::string output = RunCommand(cmd);
    EXPECT_NE(output.find("exit 2"), std::string::npos) << args << ": " << output;
    EXPECT_EQ(std::count(output.begin(), output.end(), '\n'), 2) << output;
  }
}
