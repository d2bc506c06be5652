/*
 * Keeps the pending notifications as one JSON list in a setting, and each change reads the list,
 * edits it and writes it whole. Update moves what has come due from that list to the displayed
 * ones and, if popups are on, starts a desktop program for each. It relies on ReadSchedule
 * returning the list sorted by time.
 */
#include "platform/services/DesktopNotifications.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <thread>

#include "platform/core/JsonInput.h"
#include "platform/core/Log.h"
#include "platform/storage/SettingKey.h"

// POSIX leaves this declaration to the program; passing it on gives the child the game's own
// environment.
extern char** environ;

namespace {
using nlohmann::json;

const SettingKey<std::string> kSchedule{"localNotifications", SettingStore::Plain, ""};

json NotificationToJson(const LocalNotification& n) {
  return {{"id", n.id},
          {"channel", n.channel},
          {"title", n.title},
          {"body", n.body},
          {"smallIcon", n.smallIcon},
          {"largeIcon", n.largeIcon},
          {"fireTime", n.fireTime.ToBinaryText()}};
}

std::optional<LocalNotification> NotificationFromJson(const json& j) {
  // An entry without a usable id or time can't be scheduled or cancelled, so it is dropped; the
  // text fields merely fall back to empty.
  if (!j.is_object() || !j.contains("id") || !j["id"].is_number_integer() || !j.contains("fireTime") ||
      !j["fireTime"].is_string())
    return std::nullopt;
  const auto at = DateTime::ParseBinaryText(j["fireTime"].get<std::string>());
  if (!at) return std::nullopt;
  const auto text = [&j](const char* field) {
    return j.contains(field) && j[field].is_string() ? j[field].get<std::string>() : std::string();
  };
  return LocalNotification{
      j["id"].get<int32_t>(), text("channel"), text("title"), text("body"), text("smallIcon"), text("largeIcon"), *at};
}
}  // namespace

std::vector<LocalNotification> DesktopNotifications::ReadSchedule() const {
  std::string text = kSchedule.Get();
  // The stored text itself is the cache's key: any write that changes the setting makes the
  // comparison fail, so nothing has to invalidate the cache, and frames without a change skip the
  // parsing.
  if (text == readText) return readList;
  std::vector<LocalNotification> list;
  const json stored = JsonInput::Parse(text);
  if (stored.is_array())
    for (const json& j : stored)
      if (auto n = NotificationFromJson(j)) list.push_back(std::move(*n));
  // Stable, so notifications with equal times keep their stored order.
  std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.fireTime < b.fireTime; });
  readText = std::move(text);
  readList = list;
  return list;
}

void DesktopNotifications::WriteSchedule(const std::vector<LocalNotification>& list) {
  json stored = json::array();
  for (const LocalNotification& n : list) stored.push_back(NotificationToJson(n));
  kSchedule.Set(stored.dump());
}

void DesktopNotifications::Schedule(const LocalNotification& n) {
  auto list = ReadSchedule();
  // An id is scheduled at most once: a new notification replaces the earlier one. Appending at the
  // end is enough, because the next read sorts.
  std::erase_if(list, [&](const auto& e) { return e.id == n.id; });
  list.push_back(n);
  WriteSchedule(list);
}

void DesktopNotifications::Cancel(int32_t id) {
  auto list = ReadSchedule();
  // Writes only if an entry was removed, so cancelling an unknown id leaves the setting alone.
  if (std::erase_if(list, [&](const auto& e) { return e.id == id; }) > 0) WriteSchedule(list);
}

void DesktopNotifications::CancelAll() {
  if (kSchedule.Exists()) WriteSchedule({});
  displayed.clear();
}

std::vector<LocalNotification> DesktopNotifications::Scheduled() const { return ReadSchedule(); }

void DesktopNotifications::Update(const DateTime& now) {
  auto list = Scheduled();
  // Finds the first entry still in the future; a time equal to now counts as due. With times 10,
  // 20 and 30 and now at 20 it stops at 30, so two are shown and one is written back.
  const auto due = std::find_if(list.begin(), list.end(), [&](const auto& n) { return now < n.fireTime; });
  // Also covers an empty list, and keeps frames with nothing due from writing the setting.
  if (due == list.begin()) return;
  for (auto it = list.begin(); it != due; ++it) {
    Log::Info("Notification " + std::to_string(it->id) + " due: " + it->title);
    std::erase_if(displayed, [&](const auto& e) { return e.id == it->id; });
    displayed.push_back(*it);
    ShowOnDesktop(*it);
  }
  list.erase(list.begin(), due);
  WriteSchedule(list);
}

void DesktopNotifications::ShowOnDesktop(const LocalNotification& n) const {
  if (!popups) return;
#ifdef __EMSCRIPTEN__
  // A page starts no programs: as in a session without notifications, nothing is shown.
  (void)n;
  return;
#else
  const auto channel = channels.find(n.channel);
  // A notification whose channel isn't registered gets normal urgency.
  const bool high = channel != channels.end() && channel->second.importance == NotificationChannel::Importance::High;
  std::string title = n.title, body = n.body, urgency = high ? "--urgency=critical" : "--urgency=normal";
  // The separator ends the options, so a title that begins with a dash is still read as text. No
  // shell is involved, so quotes and other special characters need no escaping.
  std::string program = "notify-send", separator = "--";
  char* argv[] = {program.data(), urgency.data(), separator.data(), title.data(), body.data(), nullptr};
  pid_t child = 0;
  // Not having the program is normal (a session without notifications): nothing is shown then.
  if (posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv, environ) != 0) return;
  // An exited child stays a zombie until it is waited for. The detached thread does that without
  // holding up the frame, and it copies the process id because the locals here are gone by then.
  std::thread([child] {
    int status = 0;
    waitpid(child, &status, 0);
  }).detach();
#endif
}
