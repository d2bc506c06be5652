#include "app/AutomationDriver.h"

#include <cstdint>

#include "app/AutoplaySession.h"
#include "app/EventsCommand.h"
#include "app/ServicesCommand.h"
#include "monetisation/Custom_Advertisment.h"
#include "platform/core/DateTime.h"
#include "platform/core/FieldRegistry.h"
#include "platform/core/Input.h"
#include "platform/core/JsonInput.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/runtime/Engine.h"
#include "platform/services/AdNetwork.h"
#include "platform/services/HttpClient.h"
#include "platform/ui/NativePopups.h"
#include "platform/ui/UiEventSystem.h"

using nlohmann::json;

namespace {
// The reference points into cmd and lives no longer than it does. The explicit test gives the
// script the name of the missing field.
const json& Field(const json& cmd, const char* name) {
  if (!cmd.contains(name)) throw AutomationError(std::string("missing \"") + name + "\"");
  return cmd.at(name);
}

double NumberField(const json& cmd, const char* name) {
  const json& v = Field(cmd, name);
  if (!v.is_number()) throw AutomationError(std::string("\"") + name + "\" must be a number");
  return v.get<double>();
}

json ParseCommand(const std::string& line) {
  std::string why;
  json cmd = JsonInput::Parse(line, &why);
  if (cmd.is_discarded() && why != "not valid JSON") throw AutomationError("the command " + why);
  return cmd;
}

std::string StringField(const json& cmd, const char* name) {
  const json& v = Field(cmd, name);
  if (!v.is_string()) throw AutomationError(std::string("\"") + name + "\" must be a string");
  return v.get<std::string>();
}

Input::Phase ParsePhase(const std::string& phase) {
  if (phase == "down") return Input::Phase::Down;
  if (phase == "move") return Input::Phase::Move;
  if (phase == "up") return Input::Phase::Up;
  throw AutomationError("\"phase\" must be \"down\", \"move\" or \"up\"");
}
}  // namespace

AutomationDriver::AutomationDriver(Engine& e) : engine(e) { AddCoreCommands(); }
AutomationDriver::~AutomationDriver() = default;

// A second handler under the same name replaces the first, so a pending command such as
// "screenshot" can be given a real one later.
void AutomationDriver::AddCommand(const std::string& name, Handler handler) { commands[name] = std::move(handler); }

// Registers a handler that just refuses, so the script reads the reason instead of "unknown
// command".
void AutomationDriver::AddPendingCommand(const std::string& name, const std::string& reason) {
  AddCommand(name, [name, reason](const json&) -> json { throw AutomationError(name + ": " + reason); });
}

// An empty value becomes null and lists convert element by element. The other alternatives have a
// direct JSON form.
json AutomationDriver::ToJson(const FieldValue& v) {
  return std::visit(
      [](const auto& x) -> json {
        using T = std::decay_t<decltype(x)>;
        if constexpr (std::is_same_v<T, std::monostate>) {
          return nullptr;
        } else if constexpr (std::is_same_v<T, FieldValue::List>) {
          json arr = json::array();
          for (const auto& e : x) arr.push_back(ToJson(e));
          return arr;
        } else {
          return x;
        }
      },
      v.value);
}

FieldValue AutomationDriver::FromJson(const json& j) {
  if (j.is_boolean()) return FieldValue(j.get<bool>());
  // This test has to precede the integer branch, because unsigned numbers count as integers there
  // too. 9223372036854775807 passes; one more would turn negative in the conversion and is
  // refused.
  if (j.is_number_unsigned() && j.get<uint64_t>() > static_cast<uint64_t>(INT64_MAX))
    throw AutomationError("the number " + j.dump() + " is out of range");
  // Whole numbers stay integers and the rest become doubles: 3 is stored as an integer, 3.0 as a
  // double.
  if (j.is_number_integer()) return FieldValue(j.get<int64_t>());
  if (j.is_number()) return FieldValue(j.get<double>());
  if (j.is_string()) return FieldValue(j.get<std::string>());
  if (j.is_array()) {
    FieldValue::List list;
    // The recursion is bounded, since ParseCommand has already limited the nesting.
    for (const auto& e : j) list.push_back(FromJson(e));
    return FieldValue(std::move(list));
  }
  // Null and JSON objects both end up as an empty value.
  return FieldValue{};
}

void AutomationDriver::AddCoreCommands() {
  AddCommand("advance", [this](const json& cmd) -> json {
    const double seconds = NumberField(cmd, "seconds");
    // One command may advance at most a day of game time, 24 * 3600 seconds.
    if (seconds < 0 || seconds > 86400) throw AutomationError("\"seconds\" must be between 0 and 86400");
    const int64_t frames = engine.AdvanceSeconds(seconds);
    return {{"frames", frames}, {"time", Time::unscaledTime.value()}};
  });
  AddCommand("frametimes", [this](const json&) -> json {
    const FrameCpuTimes::Summary s = engine.frameCpuTimes().Summarise();
    const auto row = [](const FrameCpuTimes::Percentiles& p) {
      return json{{"p50", p.p50}, {"p99", p.p99}, {"max", p.max}};
    };
    return {{"frames", s.frames},
            {"gameMs", row(s.game)},
            {"renderMs", row(s.render)},
            {"playerMs", row(s.player)},
            {"fixedSteps", row(s.steps)},
            {"oneStepFrames", s.oneStepFrames},
            {"gameOneStepMs", row(s.gameOneStep)}};
  });
  AddCommand("touch", [](const json& cmd) -> json {
    const Input::Phase phase = ParsePhase(StringField(cmd, "phase"));
    // The event is queued and no frame is played here, so the game can react to it once a later
    // frame runs.
    Input::QueuePointer(phase, static_cast<float>(NumberField(cmd, "x")), static_cast<float>(NumberField(cmd, "y")));
    return json::object();
  });
  AddCommand("key", [](const json& cmd) -> json {
    const std::string key = StringField(cmd, "key");
    if (key != "Escape" && key != "F1") throw AutomationError("\"key\" is \"Escape\" (the back key) or \"F1\"");
    Input::QueueKey(key == "F1" ? KeyCode::F1 : KeyCode::Escape);
    return json::object();
  });
  AddCommand("get", [](const json& cmd) -> json {
    const json& names = Field(cmd, "names");
    if (!names.is_array()) throw AutomationError("\"names\" must be a list of field names");
    json values = json::object();
    std::string unknown;
    for (const auto& n : names) {
      if (!n.is_string()) throw AutomationError("\"names\" must be a list of field names");
      bool found = false;
      const FieldValue v = FieldRegistry::Get(n.get<std::string>(), &found);
      // Unknown names are gathered so that one answer reports them all: asking for a known field
      // and two unknown ones, x and y, fails with "unknown field(s): x, y" and returns no values.
      if (!found) unknown += (unknown.empty() ? "" : ", ") + n.get<std::string>();
      values[n.get<std::string>()] = ToJson(v);
    }
    if (!unknown.empty()) throw AutomationError("unknown field(s): " + unknown);
    return {{"values", values}};
  });
  // The registry reports failure as text, and an empty string means that the value was set.
  AddCommand("set", [](const json& cmd) -> json {
    const std::string err = FieldRegistry::Set(StringField(cmd, "name"), FromJson(Field(cmd, "value")));
    if (!err.empty()) throw AutomationError(err);
    return json::object();
  });
  AddCommand("find", [this](const json& cmd) -> json {
    const std::string path = StringField(cmd, "path");
    GameObject* obj = engine.scene().Find(path);
    if (!obj) throw AutomationError("no object at " + path);
    json out = {{"active", obj->activeInHierarchy()}};
    // All components describe themselves into this one map, so a key that two of them share
    // appears once in the answer.
    std::map<std::string, FieldValue> extra;
    for (const auto& c : obj->components()) c->DescribeForDriver(extra);
    for (const auto& [k, v] : extra) out[k] = ToJson(v);
    return out;
  });
  AddCommand("log", [](const json&) -> json { return {{"lines", Log::TakeNew()}}; });
  // The virtual clock outruns real downloads; this lets a script wait for them. Their
  // completions are delivered by the next frame.
  AddCommand("downloads", [](const json&) -> json { return {{"idle", HttpClient::WaitIdle()}}; });
  AddCommand("clock", [](const json& cmd) -> json {
    if (!WallClock::AdvanceSeconds(NumberField(cmd, "advance")))
      throw AutomationError("\"advance\" must keep the clock between 1970 and 9999");
    return {{"now", WallClock::Now().ToString()}, {"offset", WallClock::OffsetSeconds()}};
  });
  AddCommand("pause", [this](const json&) -> json {
    engine.Pause(true);
    return json::object();
  });
  AddCommand("resume", [this](const json&) -> json {
    engine.Pause(false);
    return json::object();
  });
  AddCommand("quit", [this](const json&) -> json {
    engine.Quit();
    // Ends the loop in Run, but after this command's own answer has been written.
    quitting = true;
    return json::object();
  });
  AddCommand("click", [this](const json& cmd) -> json {
    const std::string err = UiEventSystem::ClickPath(engine.scene(), StringField(cmd, "path"));
    if (!err.empty()) throw AutomationError(err);
    return json::object();
  });
  // The system popups: what is shown, and pressing a message box button by its label.
  AddCommand("popup", [](const json& cmd) -> json {
    // The press comes first, so the answer describes the popups as they are after it. The box is
    // looked up again below because the press may have closed the one found here.
    if (cmd.contains("press")) {
      const std::string label = StringField(cmd, "press");
      const NativePopups::MessageBox* box = NativePopups::topMessageBox();
      if (!box) throw AutomationError("no message box is shown");
      // A script may not press what a player could not reach.
      if (NativePopups::isBusyShown()) throw AutomationError("the busy indicator covers the message box");
      size_t index = 0;
      while (index < box->buttons.size() && box->buttons[index].label != label) ++index;
      // Labels must match exactly. If two buttons share one, the first is pressed.
      if (index == box->buttons.size()) throw AutomationError("the message box has no button " + label);
      NativePopups::PressButton(index);
    }
    json out = {{"busy", NativePopups::isBusyShown()}, {"messageBoxes", NativePopups::messageBoxCount()}};
    if (const NativePopups::MessageBox* box = NativePopups::topMessageBox()) {
      json buttons = json::array();
      for (const auto& b : box->buttons) buttons.push_back(b.label);
      out["title"] = box->title;
      out["message"] = box->message;
      out["buttons"] = buttons;
    }
    return out;
  });
  AddPendingCommand("screenshot", "needs a windowed run");
  EventsCommand::Register(*this);
  ServicesCommand::Register(*this);
  // Whether house-ad loads fill from now on; "false" also drops what has loaded.
  AddCommand("ads", [](const json& cmd) -> json {
    AdNetworkService* network = AdNetwork::service();
    if (!network) throw AutomationError("ads: no ad network is installed");
    // A command naming none of the three is refused, since it would otherwise succeed without
    // doing anything.
    if (!cmd.contains("rewarded") && !cmd.contains("interstitial") && !cmd.contains("show"))
      throw AutomationError("ads: give \"rewarded\", \"interstitial\" or \"show\"");
    for (auto [name, format] : {std::pair{"rewarded", AdNetworkService::Format::Rewarded},
                                std::pair{"interstitial", AdNetworkService::Format::Interstitial}}) {
      // A format that is not named keeps its setting. Availability is set before "show" is
      // handled, so one command can do both.
      if (!cmd.contains(name)) continue;
      if (!cmd.at(name).is_boolean()) throw AutomationError(std::string("\"") + name + "\" must be true or false");
      network->SetAvailable(format, cmd.at(name).get<bool>());
    }
    if (cmd.contains("show")) {
      // Through the facade, as the game asks; a video asked for this way pays no one.
      Custom_Advertisment* ads = Custom_Advertisment::instance;
      if (!ads) throw AutomationError("ads: the scene has no advertising facade");
      const std::string what = StringField(cmd, "show");
      if (what == "rewarded")
        ads->Show_Reward_Video(Custom_Advertisment::REWARD_TYPE::COINEARN);
      else if (what == "interstitial")
        ads->Show_Interstitial();
      else
        throw AutomationError("\"show\" must be \"rewarded\" or \"interstitial\"");
    }
    return json::object();
  });
  AddAutoplayCommand();
}

// The bot steers from the next frame on, until switched off; the answer carries the levels
// it has ended so far, as the --autoplay lines.
void AutomationDriver::AddAutoplayCommand() {
  AddCommand("autoplay", [this](const json& cmd) -> json {
    const json& on = Field(cmd, "on");
    if (!on.is_boolean()) throw AutomationError("\"on\" must be true or false");
    json levels = json::array();
    // The reports are copied before the switch is applied, because resetting the session destroys
    // the bot that holds them. Switching off therefore still returns the levels of the session it
    // ends.
    if (autoplay)
      for (const AutoPlayer::LevelReport& r : autoplay->bot().levelReports()) levels.push_back(json::parse(r.ToJson()));
    // Switching on while a session is running keeps that session and its reports.
    if (on.get<bool>() && !autoplay) autoplay = std::make_unique<AutoplaySession>(engine, 0, nullptr);
    if (!on.get<bool>()) autoplay.reset();
    return {{"on", autoplay != nullptr}, {"levels", levels}};
  });
}

std::string AutomationDriver::Execute(const std::string& line) {
  json answer;
  try {
    const json cmd = ParseCommand(line);
    if (cmd.is_discarded()) throw AutomationError("malformed JSON");
    if (!cmd.is_object()) throw AutomationError("a command must be a JSON object");
    const std::string name = StringField(cmd, "cmd");
    const auto it = commands.find(name);
    if (it == commands.end()) throw AutomationError("unknown command " + name);
    // Runs once the command is known to exist and before it changes the game, so a recorder notes
    // it ahead of its effects. The handler may still refuse a command that was noted.
    if (beforeCommand) beforeCommand(cmd);
    answer = it->second(cmd);
    // Adding "ok" needs an object, so a handler's bare value is wrapped: 5 becomes {"result": 5}.
    if (!answer.is_object()) answer = json{{"result", answer}};
    answer["ok"] = true;
  } catch (const AutomationError& e) {
    // Assigning the whole answer drops whatever a handler had put there before it failed.
    answer = {{"ok", false}, {"error", e.what()}};
  } catch (const json::exception& e) {
    answer = {{"ok", false}, {"error", std::string("bad value: ") + e.what()}};
  }
  // This call is outside the try block, so it must not throw on text that is not valid UTF-8, such
  // as a name echoed in an error. Such bytes are replaced instead.
  return answer.dump(-1, ' ', false, json::error_handler_t::replace);
}

AutomationDriver::LineRead AutomationDriver::ReadLine(std::istream& in, std::string& line) {
  line.clear();
  std::streambuf* buffer = in.rdbuf();
  bool tooLong = false;
  for (;;) {
    const int c = buffer ? buffer->sbumpc() : std::char_traits<char>::eof();
    if (c == std::char_traits<char>::eof()) {
      in.setstate(std::ios::eofbit);
      // A last line without its newline still counts.
      return tooLong ? LineRead::TooLong : line.empty() ? LineRead::End : LineRead::Line;
    }
    if (c == '\n') return tooLong ? LineRead::TooLong : LineRead::Line;
    if (line.size() < kMaxLineBytes)
      line.push_back(static_cast<char>(c));
    else
      tooLong = true;  // the rest of the line is read and dropped
  }
}

std::string AutomationDriver::TooLongAnswer() {
  return json{{"ok", false}, {"error", "the line is longer than " + std::to_string(kMaxLineBytes) + " bytes"}}.dump();
}

void AutomationDriver::Run(std::istream& in, std::ostream& out) {
  std::string line;
  // A stop signal quits the engine; it also interrupts the read of the next line.
  while (!quitting && !engine.quitRequested()) {
    const LineRead read = ReadLine(in, line);
    if (read == LineRead::End) break;
    if (read == LineRead::TooLong) {
      out << TooLongAnswer() << '\n' << std::flush;
      continue;
    }
    if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
    out << Execute(line) << '\n' << std::flush;
  }
  if (!quitting) {
    engine.Quit();
    quitting = true;
  }
}
