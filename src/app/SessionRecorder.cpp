/*
 * Turns a running session into one JSON object per line, headed by the replay header and closed by
 * an end line. Two engine hooks write the input and the checksums, while driver commands come in
 * through Command. Lines carry the frame number as "f", which ties the three kinds together.
 */
#include "app/SessionRecorder.h"

#include <cmath>

#include "platform/core/Input.h"
#include "platform/core/Time.h"

using nlohmann::json;

SessionRecorder::SessionRecorder(EngineLoop& e, const std::string& path, const ReplayFile::Header& header)
    : engine(e), out(path, std::ios::out | std::ios::trunc) {
  // Checked before the hooks go in: a constructor that throws runs no destructor, so they would
  // stay behind with a dangling this.
  if (!out) throw ReplayError("--record: cannot write " + path);
  Line(ReplayFile::HeaderJson(header));
  inputHook = engine.AddHook(FramePhase::Input, [this] { RecordInput(); });
  endHook = engine.AddHook(FramePhase::EndOfFrame, [this] { RecordChecksums(); });
}

SessionRecorder::~SessionRecorder() {
  // The hooks go first, so the end line stays last. The engine must outlive the recorder.
  engine.RemoveHook(inputHook);
  engine.RemoveHook(endHook);
  Line({{"f", Time::frameCount.value()}, {"end", true}});
}

void SessionRecorder::Command(const json& cmd) {
  if (!cmd.is_object() || !cmd.contains("cmd") || !cmd["cmd"].is_string()) return;
  if (!ReplayFile::IsReplayedCommand(cmd["cmd"].get<std::string>())) return;
  // A command given while the count is 41 is filed under 42, the frame that follows it.
  Line({{"f", Time::frameCount.value() + 1}, {"cmd", cmd}});
}

void SessionRecorder::RecordInput() {
  const int64_t f = Time::frameCount;
  const Vector3 p = Input::mousePosition();
  const char* phase = Input::GetMouseButtonDown(0)     ? "down"
                      : Input::GetMouseButtonUp(0)     ? "up"
                      : (p.x != lastX || p.y != lastY) ? "move"
                                                       : nullptr;
  if (phase) Line({{"f", f}, {"touch", phase}, {"x", p.x}, {"y", p.y}});
  // Updated on presses too, or the next frame would report a move to the same place.
  lastX = p.x;
  lastY = p.y;
  for (const auto& [key, name] : {std::pair{KeyCode::Escape, "Escape"}, std::pair{KeyCode::F1, "F1"}}) {
    if (Input::GetKeyDown(key)) Line({{"f", f}, {"key", name}});
    if (Input::GetKeyUp(key)) Line({{"f", f}, {"key", name}, {"up", true}});
  }
}

void SessionRecorder::RecordChecksums() {
  // The small allowance lets a sum of frame steps such as 2.9999999999 count as second 3.
  const int second = static_cast<int>(std::floor(Time::unscaledTime + 1e-9));
  // Second 0 gets no line, and a frame that jumps from 3.9 to 6.1 writes only second 6.
  if (second <= lastSecond) return;
  lastSecond = second;
  Line({{"f", Time::frameCount.value()},
        {"t", second},
        {"board", ReplayFile::BoardChecksum()},
        {"scooper", ReplayFile::ScooperChecksum()}});
}

void SessionRecorder::Line(const json& j) { out << j.dump() << '\n' << std::flush; }
