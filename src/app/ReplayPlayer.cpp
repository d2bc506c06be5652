#include "app/ReplayPlayer.h"

#include "app/AutomationDriver.h"
#include "platform/core/Input.h"
#include "platform/core/Time.h"
#include "platform/runtime/Engine.h"

ReplayPlayer::ReplayPlayer(Engine& e, const ReplayFile& f) : engine(e), file(f) {}

void ReplayPlayer::BeforeFrame(int64_t frame) {
  if (const auto c = file.commands.find(frame); c != file.commands.end()) {
    AutomationDriver driver(engine);
    for (const auto& cmd : c->second) driver.Execute(cmd.dump());
  }
  if (const auto t = file.touches.find(frame); t != file.touches.end())
    for (const auto& touch : t->second) {
      const Input::Phase phase = touch.phase == "down" ? Input::Phase::Down
                                 : touch.phase == "up" ? Input::Phase::Up
                                                       : Input::Phase::Move;
      Input::QueuePointer(phase, touch.x, touch.y);
    }
  for (const auto& [keys, phase] : {std::pair{&file.keys, Input::Phase::Down}, std::pair{&file.keyUps, Input::Phase::Up}})
    if (const auto k = keys->find(frame); k != keys->end())
      for (const auto& key : k->second) Input::QueueKey(key == "F1" ? KeyCode::F1 : KeyCode::Escape, phase);
}

std::string ReplayPlayer::Compare(int64_t frame) const {
  const auto it = file.checks.find(frame);
  if (it == file.checks.end()) return {};
  const ReplayFile::Check& rec = it->second;
  std::string what;
  const std::string board = ReplayFile::BoardChecksum(), scooper = ReplayFile::ScooperChecksum();
  if (board != rec.board) what += "board checksum recorded " + rec.board + ", replayed " + board;
  if (scooper != rec.scooper)
    what +=
        (what.empty() ? "" : "; ") + std::string("scooper checksum recorded ") + rec.scooper + ", replayed " + scooper;
  if (what.empty()) return {};
  return "Replay diverges at second " + std::to_string(rec.second) + " (frame " + std::to_string(frame) + "): " + what;
}

int ReplayPlayer::Run(const std::function<void()>& frame, std::string& report) {
  while (Time::frameCount < file.endFrame && !engine.quitRequested()) {
    BeforeFrame(Time::frameCount + 1);
    frame();
    report = Compare(Time::frameCount);
    if (!report.empty()) return 1;
  }
  report = "Replay matches the recording: " + std::to_string(file.checks.size()) + " checksums over " +
           std::to_string(file.endFrame) + " frames";
  return 0;
}
