/*
 * Runs a program with its standard input and output joined to two pipes, which the parent wraps as
 * stdio streams for line-by-line exchange. The constructor spawns it, Wait polls for its end and
 * records that it was reaped, and the destructor cleans up whatever is left. When a pipe cannot be
 * made, pid stays -1 and the streams stay null, so the other methods do nothing.
 */
#include "support/ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <thread>

extern char** environ;

ChildProcess::ChildProcess(const std::vector<std::string>& args) {
  int toChild[2], fromChild[2];
  if (pipe(toChild) != 0) return;
  if (pipe(fromChild) != 0) {
    close(toChild[0]);
    close(toChild[1]);
    return;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, toChild[0], STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, fromChild[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  // The child must not keep the parent's ends: holding the write end of its own input, it would
  // not see end of file when the parent closes its copy.
  posix_spawn_file_actions_addclose(&actions, toChild[1]);
  posix_spawn_file_actions_addclose(&actions, fromChild[0]);
  std::vector<std::string> copies = args;
  // The pointers refer into copies, which must stay unchanged until the spawn call; the list ends
  // with the null that argv requires.
  std::vector<char*> argv;
  for (auto& a : copies) argv.push_back(a.data());
  argv.push_back(nullptr);
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  // The parent drops the child's ends. With the output's write end still open here, reading would
  // block after the child exits instead of reaching end of file.
  close(toChild[0]);
  close(fromChild[1]);
  in = fdopen(toChild[1], "w");
  out = fdopen(fromChild[0], "r");
}

ChildProcess::~ChildProcess() {
  // Input is closed first, then a child not yet reaped is killed and waited for, so no zombie
  // remains.
  if (in) fclose(in);
  if (pid > 0 && !reaped) {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
  }
  if (out) fclose(out);
}

std::string ChildProcess::ReadLine() {
  // A line of more than 65535 characters comes back in pieces over several calls.
  std::array<char, 65536> buf{};
  if (!out || !fgets(buf.data(), buf.size(), out)) return {};
  std::string line(buf.data());
  if (!line.empty() && line.back() == '\n') line.pop_back();
  return line;
}

void ChildProcess::WriteLine(const std::string& line) {
  if (!in) return;
  fputs((line + "\n").c_str(), in);
  // Without the flush the line could sit in the stdio buffer while the child waits for it.
  fflush(in);
}

void ChildProcess::Signal(int signal) {
  // Once reaped, the process number may belong to another process, so no signal is sent.
  if (pid > 0 && !reaped) kill(pid, signal);
}

std::optional<int> ChildProcess::Wait(std::chrono::milliseconds limit) {
  if (pid <= 0) return std::nullopt;
  const auto until = std::chrono::steady_clock::now() + limit;
  int status = 0;
  while (!reaped) {
    // WNOHANG returns at once when the child is still running, which lets the loop watch the
    // deadline between 5 ms sleeps. The child is checked before the clock, so even a zero limit
    // notices one that has already ended.
    const pid_t r = waitpid(pid, &status, WNOHANG);
    if (r == pid) {
      reaped = true;
      break;
    }
    if (std::chrono::steady_clock::now() >= until) return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // A child ended by SIGKILL, signal 9, gives 137.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

std::string RunCommand(const std::string& command) {
  FILE* p = popen(command.c_str(), "r");
  if (!p) return {};
  std::string output;
  std::array<char, 4096> buf{};
  while (fgets(buf.data(), buf.size(), p)) output += buf.data();
  pclose(p);
  return output;
}
