/*
 * Fetches a JSON document of values from a server and answers typed reads from the activated
 * values, then the defaults, then an empty value. Fetch only stores what arrives; reads change
 * when Activate copies the fetched values over. SetDefaults has to come before a fetch, because
 * Received drops keys without a default and converts the others to the default's type. Fetched
 * values, activated values and the throttle's end are kept in the settings, and a new instance
 * loads them. Callbacks hold State weakly and do nothing once the object is gone.
 */
#include "platform/services/RemoteConfig.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>

#include "platform/core/JsonInput.h"
#include "platform/core/Log.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/services/HttpClient.h"
#include "platform/storage/SettingKey.h"

using json = nlohmann::json;

namespace {
// The last fetched document ({"address", "time", "values"}), the activated values ({"time",
// "values"}) and the end of a throttle, as stored settings.
const SettingKey<std::string> kFetched{"remoteConfigFetched", SettingStore::Plain, ""};
const SettingKey<std::string> kActivated{"remoteConfigActivated", SettingStore::Plain, ""};
const SettingKey<std::string> kThrottledUntil{"remoteConfigThrottledUntil", SettingStore::Plain, ""};

constexpr double kFirstThrottleSeconds = 60;
constexpr double kLongestThrottleSeconds = 3600;
constexpr size_t kNamesInALogLine = 8;
// Exactly 2^63, one more than int64_t can hold. INT64_MAX has no exact double and would round up
// to this, so AsLong excludes the value itself, while -2^63 fits and is let in.
constexpr double kTwoTo63 = 9223372036854775808.0;

using Value = RemoteConfig::Value;
using Values = std::map<std::string, Value>;

std::optional<double> AsDouble(const Value& v) {
  if (const auto* i = std::get_if<int64_t>(&v)) return static_cast<double>(*i);
  if (const auto* d = std::get_if<double>(&v)) return *d;
  const std::string& s = std::get<std::string>(v);
  double d = 0;
  const auto r = std::from_chars(s.data(), s.data() + s.size(), d);
  // The whole text must be a number: "1.5x" and an empty string are refused. from_chars also
  // accepts "inf" and "nan", which the last test turns away.
  if (r.ec != std::errc{} || r.ptr != s.data() + s.size() || !std::isfinite(d)) return std::nullopt;
  return d;
}

std::optional<int64_t> AsLong(const Value& v) {
  if (const auto* i = std::get_if<int64_t>(&v)) return *i;
  if (const auto* s = std::get_if<std::string>(&v)) {
    int64_t i = 0;
    const auto r = std::from_chars(s->data(), s->data() + s->size(), i);
    // Whole-number text is tried as an integer first because a double would lose digits:
    // "9007199254740993" would come out ending in 2.
    if (r.ec == std::errc{} && r.ptr == s->data() + s->size()) return i;
  }
  // A whole number written with a fraction or an exponent ("5.0", "1e3") still reads.
  const auto d = AsDouble(v);
  // 5.5 and NaN fail the floor comparison, and infinities fail the range. The range must be tested
  // before the cast below, which is undefined for a double that does not fit.
  if (!d || *d != std::floor(*d) || *d < -kTwoTo63 || *d >= kTwoTo63) return std::nullopt;
  return static_cast<int64_t>(*d);
}

std::string AsText(const Value& v) {
  if (const auto* s = std::get_if<std::string>(&v)) return *s;
  if (const auto* i = std::get_if<int64_t>(&v)) return std::to_string(*i);
  char text[32];
  // Without a precision, to_chars writes the shortest text that reads back as the same double, so
  // 0.1 stays "0.1"; 32 characters are enough for that form.
  const auto r = std::to_chars(text, text + sizeof text, std::get<double>(v));
  return std::string(text, r.ptr);
}

// A document entry as a value of the default's type, or why it cannot be one.
std::optional<Value> Readable(const json& entry, const Value& fallback, std::string& why) {
  Value raw;
  // The parser stores non-negative integers as unsigned, so this branch takes the negative ones
  // and 5 goes through the next.
  if (entry.is_number_integer() && !entry.is_number_unsigned()) {
    raw = entry.get<int64_t>();
  } else if (entry.is_number()) {
    // A double to start with, replaced by the exact integer when that fits int64_t.
    // 18446744073709551615 does not fit and stays a double, which AsLong then refuses.
    raw = entry.get<double>();
    if (entry.is_number_unsigned() && entry.get<uint64_t>() <= static_cast<uint64_t>(INT64_MAX))
      raw = static_cast<int64_t>(entry.get<uint64_t>());
  } else if (entry.is_string()) {
    raw = entry.get<std::string>();
  } else {
    why = "not a number or a string";
    return std::nullopt;
  }
  // The default's type decides, not the document's: with a whole-number default "5" is read as 5,
  // and with a text default 5 becomes "5".
  if (std::holds_alternative<int64_t>(fallback)) {
    if (auto i = AsLong(raw)) return *i;
    why = "not a whole number within 64 bits";
  } else if (std::holds_alternative<double>(fallback)) {
    if (auto d = AsDouble(raw)) return *d;
    why = "not a finite number";
  } else {
    return AsText(raw);
  }
  return std::nullopt;
}

json ToJson(const Values& values) {
  json out = json::object();
  for (const auto& [key, v] : values) {
    const std::string& name = key;  // a lambda may not name a structured binding in every compiler
    // Each value is written with its own type, so it comes back the same: the double 5.0 is dumped
    // as 5.0 and FromJson reads it as a double again.
    std::visit([&](const auto& x) { out[name] = x; }, v);
  }
  return out;
}

// Takes the types from the JSON itself, since the constructor loads stored values before there are
// defaults to compare with. Booleans, nulls and nested values are dropped.
Values FromJson(const json& object) {
  Values out;
  if (!object.is_object()) return out;
  for (const auto& [key, v] : object.items()) {
    if (v.is_number_integer() && !v.is_number_unsigned())
      out[key] = v.get<int64_t>();
    else if (v.is_number_unsigned() && v.get<uint64_t>() <= static_cast<uint64_t>(INT64_MAX))
      out[key] = static_cast<int64_t>(v.get<uint64_t>());
    else if (v.is_number())
      out[key] = v.get<double>();
    else if (v.is_string())
      out[key] = v.get<std::string>();
  }
  return out;
}

// Unknown keys are the server's text and can have any length, so they are cut at 40 bytes for the
// log.
std::string Shortened(const std::string& name) { return name.size() <= 40 ? name : name.substr(0, 40) + "…"; }

// "a, b, c and 4 more"
std::string NameList(const std::vector<std::string>& names) {
  std::string out;
  // At most eight names are written out: ten give eight and "and 2 more".
  for (size_t i = 0; i < names.size() && i < kNamesInALogLine; ++i) out += (i ? ", " : "") + names[i];
  if (names.size() > kNamesInALogLine) out += " and " + std::to_string(names.size() - kNamesInALogLine) + " more";
  return out;
}

std::optional<DateTime> TimeField(const json& doc, const char* field) {
  if (!doc.is_object() || !doc.contains(field) || !doc[field].is_string()) return std::nullopt;
  return DateTime::ParseBinaryText(doc[field].get<std::string>());
}
}  // namespace

// Held by a shared pointer so that requests and queued completions can keep weak ones and notice
// when the configuration is gone.
struct RemoteConfig::State {
  std::string base;
  Values defaults;
  // `fetched` is the last document accepted; `activated` is what the reads look at. They differ
  // between a fetch and the next Activate.
  Values fetched, activated;
  bool hasFetched = false, hasActivated = false;
  DateTime fetchedTime, activatedTime;
  std::string fetchedAddress;
  ConfigInfo info;
  int throttles = 0;  // refusals in a row
  // 0 while no request is in flight.
  HttpClient::RequestId request = 0;
  std::vector<std::function<void(FetchOutcome)>> waiting;

  std::string address() const {
    // Trailing slashes are dropped so that the same base written with or without them gives one
    // text; Fetch compares it with fetchedAddress to decide whether the stored values can serve.
    std::string b = base;
    while (!b.empty() && b.back() == '/') b.pop_back();
    return b + kDocumentPath;
  }

  void Load() {
    bool damaged = false;
    if (const std::string text = kFetched.Get(); !text.empty()) {
      const json doc = JsonInput::Parse(text);
      const auto time = TimeField(doc, "time");
      // A time implies that doc is an object, as TimeField checks it. The address is required too,
      // because stored values count as fresh only for the address they came from.
      if (time && doc.contains("values") && doc.contains("address") && doc["address"].is_string()) {
        fetched = FromJson(doc["values"]);
        fetchedTime = *time;
        fetchedAddress = doc["address"].get<std::string>();
        hasFetched = true;
        info.fetchTime = fetchedTime;
      } else {
        damaged = true;
      }
    }
    if (const std::string text = kActivated.Get(); !text.empty()) {
      const json doc = JsonInput::Parse(text);
      // No address is kept here: activated values go on being read even when the server address
      // changes.
      if (const auto time = TimeField(doc, "time"); time && doc.contains("values")) {
        activated = FromJson(doc["values"]);
        activatedTime = *time;
        hasActivated = true;
      } else {
        damaged = true;
      }
    }
    // The wait outlasts a restart but the count of refusals does not, so the next 429 after one
    // starts again at 60 seconds.
    if (const auto until = DateTime::ParseBinaryText(kThrottledUntil.Get())) info.throttledEndTime = *until;
    if (damaged) Log::Warning("Remote configuration: the stored values are damaged and were passed over");
  }

  void StoreFetched() const {
    kFetched.Set(
        json{{"address", fetchedAddress}, {"time", fetchedTime.ToBinaryText()}, {"values", ToJson(fetched)}}.dump());
  }

  // Runs every waiting completion in a later frame, on the main thread.
  static void Finish(const std::shared_ptr<State>& self, FetchOutcome outcome) {
    // The list is taken out before the completions run, so one that calls Fetch again joins a new
    // round instead of changing the list being walked.
    auto calls = std::move(self->waiting);
    self->waiting.clear();
    std::weak_ptr<State> weak = self;
    MainThreadQueue::Post([weak, calls = std::move(calls), outcome] {
      if (weak.expired()) return;
      for (const auto& call : calls) call(outcome);
    });
  }

  void Fail(FetchFailureReason reason) {
    info.lastFetchStatus = LastFetchStatus::Failure;
    info.lastFetchFailureReason = reason;
  }

  FetchOutcome Received(const HttpClient::Response& response) {
    const std::string from = address();
    // Tested before the general failure below, which would reset the count of refusals.
    if (response.status == 429) {
      // Doubles with each refusal in a row: 60, 120, 240 seconds and so on. The seventh would be
      // 60 * 64 = 3840 and is held at 3600.
      const double seconds = std::min(kLongestThrottleSeconds, kFirstThrottleSeconds * std::pow(2.0, throttles));
      ++throttles;
      info.throttledEndTime = WallClock::Now().AddSeconds(seconds);
      kThrottledUntil.Set(info.throttledEndTime.ToBinaryText());
      Log::Warning("Remote configuration: " + from + " refuses requests until " + info.throttledEndTime.ToString());
      Fail(FetchFailureReason::Throttled);
      return FetchOutcome::Faulted;
    }
    // Any answer other than 429 ends the run of refusals, even a failed one.
    throttles = 0;
    if (!response.ok) {
      Log::Warning("Remote configuration: cannot fetch " + from + " (" + response.error + ")");
      Fail(FetchFailureReason::Error);
      return FetchOutcome::Faulted;
    }
    const json doc = JsonInput::Parse(response.body);
    if (!doc.is_object()) {
      Log::Warning("Remote configuration: the document from " + from +
                   " is not a JSON object; the values stay as they were");
      Fail(FetchFailureReason::Error);
      return FetchOutcome::Faulted;
    }
    Values values;
    std::vector<std::string> unknown, unreadable;
    for (const auto& [key, entry] : doc.items()) {
      const auto known = defaults.find(key);
      if (known == defaults.end()) {
        unknown.push_back(Shortened(key));
        continue;
      }
      std::string why;
      // One bad entry does not spoil the document: it is listed in the warning and the other
      // values are kept.
      if (auto value = Readable(entry, known->second, why))
        values[key] = std::move(*value);
      else
        unreadable.push_back(key + " (" + why + ")");
    }
    if (!unknown.empty() || !unreadable.empty()) {
      std::string line = "Remote configuration: left out of the document from " + from + ":";
      if (!unknown.empty()) line += " unknown keys " + NameList(unknown) + (unreadable.empty() ? "" : ";");
      if (!unreadable.empty()) line += " unreadable values " + NameList(unreadable);
      Log::Warning(line);
    }
    // Replaced whole, not merged: a key absent from the new document goes back to its default once
    // this is activated.
    fetched = std::move(values);
    fetchedTime = WallClock::Now();
    fetchedAddress = from;
    hasFetched = true;
    // Comes after the values, time and address are set, since it writes all three as one setting.
    StoreFetched();
    info.lastFetchStatus = LastFetchStatus::Success;
    info.fetchTime = fetchedTime;
    return FetchOutcome::Completed;
  }

  // Tries the activated value, then the default. One that cannot be converted is passed over like
  // a missing one: an activated "abc" asked for as a whole number yields the default. `source` may
  // be null; otherwise it tells which step answered.
  template <class T, class Convert>
  T Read(const std::string& key, ValueSource* source, Convert convert) const {
    const auto answer = [&](ValueSource s, T v) {
      if (source) *source = s;
      return v;
    };
    if (const auto it = activated.find(key); it != activated.end())
      if (auto v = convert(it->second)) return answer(ValueSource::Remote, *v);
    if (const auto it = defaults.find(key); it != defaults.end())
      if (auto v = convert(it->second)) return answer(ValueSource::Default, *v);
    // With neither usable, the answer is 0 or an empty string, marked Static.
    return answer(ValueSource::Static, T{});
  }
};

RemoteConfig::RemoteConfig(std::string serverAddress) : state(std::make_shared<State>()) {
  state->base = std::move(serverAddress);
  state->Load();
}

RemoteConfig::~RemoteConfig() {
  if (state->request) HttpClient::Cancel(state->request);
}

// Judges the address by its text alone and sends nothing. The answer comes through the main-thread
// queue.
void RemoteConfig::CheckAndFixDependencies(std::function<void(DependencyStatus)> done) {
  const std::string& base = state->base;
  DependencyStatus status = DependencyStatus::Available;
  if (base.empty())
    status = DependencyStatus::UnavailableDisabled;
  else if (base.rfind("http://", 0) != 0 && base.rfind("https://", 0) != 0)
    status = DependencyStatus::UnavailableInvalid;
  std::weak_ptr<State> weak = state;
  MainThreadQueue::Post([weak, status, done = std::move(done)] {
    if (!weak.expired()) done(status);
  });
}

// Earlier defaults are discarded, not added to. Values already fetched are not checked again
// against the new ones.
void RemoteConfig::SetDefaults(const Defaults& defaults) {
  state->defaults.clear();
  for (const auto& [key, value] : defaults) state->defaults[key] = value;
}

void RemoteConfig::Fetch(TimeSpan cacheExpiration, std::function<void(FetchOutcome)> done) {
  State& s = *state;
  // Joined before any check, so the cached, throttled and requested paths all answer through
  // Finish.
  s.waiting.push_back(std::move(done));
  if (s.request) return;  // ends with the fetch in flight
  const DateTime now = WallClock::Now();
  // A clock set back before the last fetch does not make that fetch fresh for ever.
  const TimeSpan age = now - s.fetchedTime;
  // With an expiration of an hour, values 10 minutes old are reused; with zero the server is
  // asked, as no age is below zero. This stands before the throttle check, so fresh values succeed
  // even during a throttle.
  if (s.hasFetched && s.fetchedAddress == s.address() && age.ticks >= 0 && age < cacheExpiration) {
    s.info.lastFetchStatus = LastFetchStatus::Success;
    s.info.fetchTime = s.fetchedTime;
    State::Finish(state, FetchOutcome::Completed);
    return;
  }
  if (now < s.info.throttledEndTime) {
    s.Fail(FetchFailureReason::Throttled);
    State::Finish(state, FetchOutcome::Faulted);
    return;
  }
  s.info.lastFetchStatus = LastFetchStatus::Pending;
  std::weak_ptr<State> weak = state;
  s.request = HttpClient::Get(s.address(), [weak](const HttpClient::Response& response) {
    const auto self = weak.lock();
    if (!self) return;
    // Cleared before the completions are queued; otherwise a Fetch made from one of them would
    // wait on a request that has ended.
    self->request = 0;
    // Received runs first, as the argument, so Info() already shows the result when the
    // completions are called.
    State::Finish(self, self->Received(response));
  });
}

bool RemoteConfig::Activate() {
  State& s = *state;
  // The fetch time identifies a document: equal times mean it is active already, and nothing is
  // written.
  if (!s.hasFetched || (s.hasActivated && s.activatedTime.ToBinary() == s.fetchedTime.ToBinary())) return false;
  s.activated = s.fetched;
  // The time of the fetch, not of the activation, or the comparison above would never match. Being
  // stored, it also holds after a restart.
  s.activatedTime = s.fetchedTime;
  s.hasActivated = true;
  kActivated.Set(json{{"time", s.activatedTime.ToBinaryText()}, {"values", ToJson(s.activated)}}.dump());
  return true;
}

const RemoteConfig::ConfigInfo& RemoteConfig::Info() const { return state->info; }
std::string RemoteConfig::documentAddress() const { return state->address(); }

double RemoteConfig::GetDouble(const std::string& key, ValueSource* source) const {
  // AsDouble also reads numeric text, so a value kept as "2.5" is answered as 2.5.
  return state->Read<double>(key, source, AsDouble);
}
int64_t RemoteConfig::GetLong(const std::string& key, ValueSource* source) const {
  return state->Read<int64_t>(key, source, AsLong);
}
std::string RemoteConfig::GetString(const std::string& key, ValueSource* source) const {
  // Every value has a text form, so a string read takes the first value found and never falls past
  // it.
  return state->Read<std::string>(key, source, [](const Value& v) { return std::optional<std::string>(AsText(v)); });
}
