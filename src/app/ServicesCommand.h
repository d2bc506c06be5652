#pragma once
// The QA driver's view of the platform services:
//   "notifications"  the scheduled local notifications (soonest first) and those on display;
//                    "schedule": {"id", "title", "body", "inSeconds"} first schedules one on the
//                    game's channel
//   "network"        pins whether the device has any network ("reachable": true / false, null
//                    to ask the system again) and answers what the game sees
//   "leaderboard"    the sign-in, the leaderboard the screen shows (null when closed) and the
//                    scores it lists (the level leaderboard's when closed)
class AutomationDriver;

class ServicesCommand {
 public:
  static void Register(AutomationDriver& driver);
};
