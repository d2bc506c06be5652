/*
 * Stores lines in one process-wide list and echoes them to standard error. A cursor, `taken`,
 * marks how far TakeNew has read; Write and Clear adjust it when lines go.
 */
#include "platform/core/Log.h"

#include <cstdio>
#include <mutex>

namespace {
struct LogState {
  std::mutex mutex;
  std::vector<std::string> lines;
  size_t taken = 0;
  bool echo = true;
};
// Built on first use, so logging works during static initialisation too.
LogState& State() {
  static LogState s;
  return s;
}
// The log keeps a bounded history so a long session cannot grow without limit.
constexpr size_t kMaxLines = 200000;
}  // namespace

void Log::Write(Level level, std::string_view line) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  if (s.lines.size() >= kMaxLines) {
    const size_t drop = kMaxLines / 2;
    s.lines.erase(s.lines.begin(), s.lines.begin() + drop);
    // Keeps the cursor on the same line after 100000 are dropped: 150000 becomes 50000, while
    // 60000 becomes 0, the oldest line left.
    s.taken = s.taken > drop ? s.taken - drop : 0;
  }
  s.lines.emplace_back(line);
  if (s.echo) {
    const char* prefix = level == Level::Error ? "[error] " : (level == Level::Warning ? "[warning] " : "");
    // The precision bounds the output, since a string_view need not end in a null.
    std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(line.size()), line.data());
  }
}

const std::vector<std::string>& Log::Lines() { return State().lines; }

std::vector<std::string> Log::TakeNew() {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  std::vector<std::string> out(s.lines.begin() + static_cast<std::ptrdiff_t>(s.taken), s.lines.end());
  s.taken = s.lines.size();
  return out;
}

bool Log::Contains(std::string_view text) { return Count(text) > 0; }

// Counts matching lines, not occurrences; empty text matches every line.
size_t Log::Count(std::string_view text) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  size_t n = 0;
  for (const auto& l : s.lines) n += l.find(text) != std::string::npos;
  return n;
}

void Log::Clear() {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.lines.clear();
  s.taken = 0;
}

void Log::SetEcho(bool toStandardError) { State().echo = toStandardError; }
