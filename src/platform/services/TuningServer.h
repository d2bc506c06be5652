#pragma once
// The studio's local configuration server: serves one tuning file on the loopback interface
// at "/GameManager/XmlResponse/" + the file's own name, and also under the name the game asks
// for when one is given, read afresh on every request so edits show at once. Anything else
// is 404; a file that cannot be read answers 500. The desktop program runs it with
// --serve-tuning; tests run it in-process on a free port.
#include <memory>
#include <string>

class TuningServer {
 public:
  static constexpr const char* kFolder = "/GameManager/XmlResponse/";

  explicit TuningServer(std::string filePath, std::string servedName = "");
  ~TuningServer();
  TuningServer(const TuningServer&) = delete;
  TuningServer& operator=(const TuningServer&) = delete;

  // Binds 127.0.0.1:`port` (0: any free port) and serves on a thread of its own. Throws
  // std::runtime_error when the port cannot be bound.
  void Start(int port) {
    Bind(port);
    Serve();
  }
  // The two halves of Start: once bound, connections are accepted by the system and wait
  // until Serve starts answering them.
  void Bind(int port);
  void Serve();
  void Stop();
  int port() const { return boundPort; }
  // "http://127.0.0.1:PORT", the address a game is pointed at.
  std::string baseAddress() const;
  // The address of the file (under the served name when there is one).
  std::string fileAddress() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl;
  std::string file;
  std::string servedName;
  int boundPort = 0;
};
