#pragma once
// What the studio server's benchmarks share: the server as the studio runs it (the game's own
// binary with --serve, in a child process), plain HTTP exchanges over the loopback interface
// from any of its addresses (127.x.y.z), and the server's peak memory.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace studio_bench {

inline std::string MakeTempDir() {
  std::string pattern = "/tmp/brimfold-bench-XXXXXX";  // short: a database socket lives in it
  if (!mkdtemp(pattern.data())) std::abort();
  return pattern;
}

// `brimfold-studio --serve DIR --port 0 EXTRA…` until the object goes (SIGTERM, then reaped).
class ServerProcess {
 public:
  ServerProcess(const std::string& dir, const std::vector<std::string>& extra) {
    int out[2];
    if (pipe(out) != 0) std::abort();
    pid = fork();
    if (pid == 0) {
      dup2(out[1], 1);
      close(out[0]);
      std::vector<std::string> args = {BRIMFOLD_STUDIO_BINARY, "--serve", dir, "--port", "0"};
      args.insert(args.end(), extra.begin(), extra.end());
      std::vector<char*> argv;
      for (auto& a : args) argv.push_back(a.data());
      argv.push_back(nullptr);
      execv(argv[0], argv.data());
      _exit(127);
    }
    close(out[1]);
    FILE* lines = fdopen(out[0], "r");
    char line[512] = {};
    if (!fgets(line, sizeof line, lines)) std::abort();
    const std::string first = line;
    port = std::stoi(first.substr(first.find("127.0.0.1:") + 10));
    fclose(lines);
  }
  ~ServerProcess() {
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
  }
  // The most memory the server has held, in MB.
  double PeakMegabytes() const {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string key;
    while (status >> key) {
      if (key == "VmHWM:") {
        double kb = 0;
        status >> kb;
        return kb / 1024;
      }
    }
    return 0;
  }
  pid_t pid = -1;
  int port = 0;
};

// A connection from loopback address `from` to `port`; -1 when it cannot be made.
inline int Connect(int port, const std::string& from) {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in source{};
  source.sin_family = AF_INET;
  inet_pton(AF_INET, from.c_str(), &source.sin_addr);
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_port = htons(static_cast<uint16_t>(port));
  to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  timeval limit{10, 0};
  setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
  setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
  if (bind(fd, reinterpret_cast<sockaddr*>(&source), sizeof source) != 0 ||
      connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

inline bool SendAll(int fd, const std::string& text) {
  for (size_t sent = 0; sent < text.size();) {
    const ssize_t n = send(fd, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return false;
    sent += static_cast<size_t>(n);
  }
  return true;
}

struct Answer {
  int status = 0;  // 0: no answer
  std::string body;
};

// One request and its answer. `dropAnswer`: the answer is lost on its way (the connection is
// closed once the request is sent), as a game on a bad network sees it.
inline Answer Exchange(int port, const std::string& from, const std::string& method, const std::string& path,
                       const std::string& body, bool dropAnswer = false) {
  Answer answer;
  const int fd = Connect(port, from);
  if (fd < 0) return answer;
  std::string request = method + " " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n";
  if (method == "POST")
    request += "Content-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) + "\r\n";
  request += "\r\n" + body;
  if (SendAll(fd, request) && !dropAnswer) {
    std::string all;
    char buf[8192];
    ssize_t n;
    while ((n = recv(fd, buf, sizeof buf, 0)) > 0) all.append(buf, static_cast<size_t>(n));
    if (all.rfind("HTTP/1.1 ", 0) == 0) answer.status = std::atoi(all.c_str() + 9);
    const size_t bodyAt = all.find("\r\n\r\n");
    if (bodyAt != std::string::npos) answer.body = all.substr(bodyAt + 4);
  }
  close(fd);
  return answer;
}

// The loopback address of client number `n` (127.1.0.1 and on).
inline std::string ClientAddress(int n) {
  return "127.1." + std::to_string(n / 250) + "." + std::to_string(n % 250 + 1);
}

// Runs `command` through the shell; what it printed, without the last newline.
inline std::string Shell(const std::string& command) {
  std::string out;
  if (FILE* p = popen(command.c_str(), "r")) {
    char buf[512];
    while (fgets(buf, sizeof buf, p)) out += buf;
    pclose(p);
  }
  while (!out.empty() && out.back() == '\n') out.pop_back();
  return out;
}

}  // namespace studio_bench
