/*
 * Gives QA scripts a hold on the notifications, the network state and the leaderboard. A handler
 * checks its arguments first and throws AutomationError before it changes anything, then applies
 * the change, if one was asked for, and reads the state back for the answer. A command sent
 * without arguments is therefore a plain query. The handlers capture nothing and work on static
 * services, so they keep no state between commands.
 */
#include "app/ServicesCommand.h"

#include "app/AutomationDriver.h"
#include "platform/core/DateTime.h"
#include "platform/services/GameServices.h"
#include "platform/services/LocalNotifications.h"
#include "platform/services/NetworkStatus.h"
#include "services/Custom_ID.h"
#include "services/Custom_PushNotification.h"

namespace {
using nlohmann::json;

json NotificationList(const std::vector<LocalNotification>& list) {
  // Made an array up front, so an empty list answers [] and not null.
  json out = json::array();
  for (const LocalNotification& n : list)
    out.push_back({{"id", n.id},
                   {"channel", n.channel},
                   {"title", n.title},
                   {"body", n.body},
                   {"smallIcon", n.smallIcon},
                   {"largeIcon", n.largeIcon},
                   {"fireTime", n.fireTime.ToLocalTime().ToString()}});
  return out;
}
}  // namespace

void ServicesCommand::Register(AutomationDriver& driver) {
  driver.AddCommand("notifications", [](const json& cmd) -> json {
    if (cmd.contains("schedule")) {
      const json& n = cmd["schedule"];
      // The order matters: looking up a missing key in a const json is undefined, so contains
      // comes before each lookup. An id of 7 passes, while 7.0 is parsed as a float and refused.
      if (!n.is_object() || !n.contains("id") || !n["id"].is_number_integer() || !n.contains("inSeconds") ||
          !n["inSeconds"].is_number())
        throw AutomationError("\"schedule\" needs an integer \"id\" and \"inSeconds\"");
      const double inSeconds = n["inSeconds"].get<double>();
      // A date past the clock's range would wrap round to another one.
      if (!WallClock::IsValidOffset(WallClock::OffsetSeconds() + inSeconds))
        throw AutomationError("\"inSeconds\" must keep the fire time between 1970 and 9999");
      const auto* game = Custom_PushNotification::instance;
      if (!game) throw AutomationError("notifications: the game's notification channel is not there");
      LocalNotifications::Schedule({n["id"].get<int32_t>(), game->ChannelID, n.value("title", std::string()),
                                    n.value("body", std::string()), "", "", WallClock::Now().AddSeconds(inSeconds)});
    }
    return {{"scheduled", NotificationList(LocalNotifications::Scheduled())},
            {"displayed", NotificationList(LocalNotifications::Displayed())}};
  });
  driver.AddCommand("network", [](const json& cmd) -> json {
    if (cmd.contains("reachable")) {
      const json& r = cmd["reachable"];
      if (!r.is_boolean() && !r.is_null()) throw AutomationError("\"reachable\" must be true, false or null");
      // A key holding null still counts as present, so null lifts the pin here, while leaving the
      // key out changes nothing.
      NetworkStatus::Pin(r.is_null() ? std::nullopt : std::optional<bool>(r.get<bool>()));
    }
    return {{"reachable", NetworkStatus::IsReachable()}, {"pinned", NetworkStatus::pinned().has_value()}};
  });
  driver.AddCommand("leaderboard", [](const json&) -> json {
    const auto shown = GameServices::shownLeaderboard();
    json scores = json::array();
    // Uses the value read once above, so the scores and "shown" in one answer speak of the same
    // leaderboard.
    for (const LeaderboardEntry& e : GameServices::Scores(shown.value_or(Custom_ID::GetLevelLeaderBoardName())))
      scores.push_back({{"player", e.player}, {"name", e.name}, {"score", e.score}});
    return {{"signedIn", GameServices::IsAuthenticated()},
            {"player", GameServices::PlayerName()},
            {"shown", shown ? json(*shown) : json(nullptr)},
            {"scores", scores}};
  });
}
