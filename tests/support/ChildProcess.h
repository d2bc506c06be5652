#pragma once
// A program started by a test (the game's own binary, as the studio runs it), with pipes to its
// standard input and output; its log (standard error) is dropped. Killed and reaped when the
// object goes, if still running.
#include <sys/types.h>

#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

class ChildProcess {
 public:
  explicit ChildProcess(const std::vector<std::string>& args);
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  bool started() const { return pid > 0; }
  // One line of its output, without the newline; empty at the end of output.
  std::string ReadLine();
  void WriteLine(const std::string& line);
  void Signal(int signal);
  // The exit code once it has ended (128 + the signal when a signal ended it); nothing when it
  // is still running after `limit`.
  std::optional<int> Wait(std::chrono::milliseconds limit = std::chrono::seconds(30));

 private:
  pid_t pid = -1;
  FILE* out = nullptr;
  FILE* in = nullptr;
  bool reaped = false;
};

// Runs a shell command and returns what it printed on standard output.
std::string RunCommand(const std::string& command);
