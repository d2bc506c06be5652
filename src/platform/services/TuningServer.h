#pragma once
// The tuning file on the studio server: one file served at "/GameManager/XmlResponse/" + the
// file's own name, and also under the name the game asks for when one is given, read afresh on
// every request so edits show at once. A file that cannot be read (or is not a regular file of
// bounded size) answers 500. The desktop program serves it with --serve-tuning and --serve;
// tests run it in-process on a free port.
#include <string>

#include "platform/services/StudioServer.h"

class TuningServer {
 public:
  static constexpr const char* kFolder = "/GameManager/XmlResponse/";

  explicit TuningServer(std::string filePath, std::string servedName = "");
  TuningServer(const TuningServer&) = delete;
  TuningServer& operator=(const TuningServer&) = delete;

  // Adds the file's routes to a studio server that serves other things too.
  static void AddRoutes(StudioServer& server, const std::string& filePath, const std::string& servedName);

  // As for StudioServer: Bind then Serve; Stop ends it.
  void Start(int port) { server.Start(port); }
  void Bind(int port) { server.Bind(port); }
  void Serve() { server.Serve(); }
  void Stop() { server.Stop(); }
  int port() const { return server.port(); }
  // "http://127.0.0.1:PORT", the address a game is pointed at.
  std::string baseAddress() const { return server.baseAddress(); }
  // The address of the file (under the served name when there is one).
  std::string fileAddress() const;

 private:
  StudioServer server;
  std::string file;
  std::string servedName;
};
