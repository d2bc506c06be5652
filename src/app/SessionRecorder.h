#pragma once
// Writes a session into a replay file (see ReplayFile) while it runs: the pointer and key
// input each frame applied, the QA driver commands that change the game, and every second of
// game time the checksums of the board and the scooper.
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "app/ReplayFile.h"
#include "platform/core/EngineLoop.h"

class SessionRecorder {
 public:
  // Opens the file (throws ReplayError when it cannot) and hooks the engine's frame.
  SessionRecorder(EngineLoop& engine, const std::string& path, const ReplayFile::Header& header);
  ~SessionRecorder();  // writes the end line
  SessionRecorder(const SessionRecorder&) = delete;
  SessionRecorder& operator=(const SessionRecorder&) = delete;

  // A driver command about to run before the next frame; reading and clock-stepping
  // commands are left out (their input reaches the file as input), see
  // ReplayFile::IsReplayedCommand.
  void Command(const nlohmann::json& cmd);

 private:
  void RecordInput();
  void RecordChecksums();
  void Line(const nlohmann::json& j);

  EngineLoop& engine;
  std::ofstream out;
  EngineLoop::HookId inputHook = 0, endHook = 0;
  float lastX = -1, lastY = -1;
  int lastSecond = 0;
};
