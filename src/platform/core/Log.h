#pragma once
// The engine log. Every line is kept so that tests and the QA driver can read what the game
// wrote (its fixed lines are part of its behaviour); lines are echoed to standard error.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class Log {
 public:
  enum class Level { Info, Warning, Error };

  static void Info(std::string_view line) { Write(Level::Info, line); }
  static void Warning(std::string_view line) { Write(Level::Warning, line); }
  static void Error(std::string_view line) { Write(Level::Error, line); }
  static void Write(Level level, std::string_view line);

  // Every line written since the last Clear().
  static const std::vector<std::string>& Lines();
  // Lines written since the previous call (the QA driver's "log" command).
  static std::vector<std::string> TakeNew();
  static bool Contains(std::string_view text);
  static size_t Count(std::string_view text);
  static void Clear();
  static void SetEcho(bool toStandardError);
};
