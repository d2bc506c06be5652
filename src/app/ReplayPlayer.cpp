/*
 * Steps the game through frames 1 to the file's end frame, feeding in what was recorded before
 * each one and comparing checksums after it. Run owns the loop: BeforeFrame prepares the frame,
 * the caller's function runs it, and Compare returns an empty text while both runs agree. The
 * result serves as an exit code, with a one-line report beside it.
 */
#include "app/ReplayPlayer.h"

#include "app/AutomationDriver.h"
#include "platform/core/Input.h"
#include "platform/core/StopSignals.h"
#include "platform/core/Time.h"
#include "platform/runtime/Engine.h"

// Keeps references only: the engine and the file must outlive the player.
ReplayPlayer::ReplayPlayer(Engine& e, const ReplayFile& f) : engine(e), file(f) {}

// Commands run at once, then pointer events and keys are queued, key presses before releases, with
// the recorded order kept within each kind.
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
  // The frames are counted here rather than read from the clock, which a recorded command
  // may set: a replay runs the recording's frames, no more.
  size_t compared = 0;
  for (int64_t f = 1; f <= file.endFrame; ++f) {
    const int64_t clockBefore = Time::frameCount;
    if (!engine.quitRequested()) {
      BeforeFrame(f);
      frame();
    }
    // An unchanged frame count means no frame ran, because the engine had been asked to quit or
    // the caller's function did not step it; f - 1 is then the last one played.
    if (Time::frameCount == clockBefore) return Stopped(f - 1, compared, report);
    if (file.checks.count(f)) ++compared;
    report = Compare(f);
    if (!report.empty()) return 1;
    // Tested after the comparison, so a difference in the frame that quit is reported ahead of the
    // stop.
    if (engine.quitRequested()) return Stopped(f, compared, report);
  }
  // Load refuses frame 0 and lines after the end, so this concerns a ReplayFile filled in another
  // way.
  if (compared < file.checks.size()) {
    report = "Replay compared " + std::to_string(compared) + " of the " + std::to_string(file.checks.size()) +
             " checksums it recorded: the others lie outside its frames";
    return 1;
  }
  report = "Replay matches the recording: " + std::to_string(file.checks.size()) + " checksums over " +
           std::to_string(file.endFrame) + " frames";
  return 0;
}

// The text can say that all matched because Run returns at the first difference and gets here only
// while the checksums agree.
int ReplayPlayer::Stopped(int64_t frame, size_t compared, std::string& report) const {
  report = "Replay stopped at frame " + std::to_string(frame) + " of " + std::to_string(file.endFrame) + ": " +
           std::to_string(compared) + " of the " + std::to_string(file.checks.size()) +
           " recorded checksums compared, all matched";
  // Asked to stop, it says how far it got; a game that quit by itself did not replay the
  // recording.
  return StopSignals::requested() ? 0 : 1;
}
