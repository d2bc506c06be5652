#pragma once
// The QA driver: one JSON command per input line, exactly one JSON answer per command
// ({"ok":true,…} or {"ok":false,"error":"…"}). Commands whose subject lives elsewhere
// (screenshots, ads, analytics, the bot) are registered by that subsystem with
// AddCommand; until then they answer an error that says so.
#include <functional>
#include <istream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <ostream>
#include <stdexcept>
#include <string>

#include "platform/core/FieldValue.h"

class AutoplaySession;
class Engine;

class AutomationError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class AutomationDriver {
 public:
  // Receives the command object; returns the fields of the answer (without "ok"), or
  // throws AutomationError.
  using Handler = std::function<nlohmann::json(const nlohmann::json&)>;

  explicit AutomationDriver(Engine& engine);
  ~AutomationDriver();

  void AddCommand(const std::string& name, Handler handler);
  // One line in, one line out (without the newline).
  std::string Execute(const std::string& line);
  // Reads commands until "quit", the end of input or a stop signal (each quits the game).
  void Run(std::istream& in, std::ostream& out);

  // The longest command line taken; a longer one is read to its end and answered with an
  // error (TooLongAnswer), so it costs no more memory than this.
  static constexpr size_t kMaxLineBytes = 1024 * 1024;
  enum class LineRead { Line, TooLong, End };
  // One line of input without its newline, at most kMaxLineBytes of it.
  static LineRead ReadLine(std::istream& in, std::string& line);
  static std::string TooLongAnswer();
  bool quitRequested() const { return quitting; }
  // Told of every well-formed command just before it runs (the session recorder).
  std::function<void(const nlohmann::json&)> beforeCommand;

  static nlohmann::json ToJson(const FieldValue& v);
  static FieldValue FromJson(const nlohmann::json& j);

 private:
  void AddCoreCommands();
  void AddPendingCommand(const std::string& name, const std::string& reason);
  void AddAutoplayCommand();

  Engine& engine;
  std::map<std::string, Handler> commands;
  bool quitting = false;
  std::unique_ptr<AutoplaySession> autoplay;  // while the bot steers
};
