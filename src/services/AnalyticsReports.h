#pragma once
// The analytics adapters' side of the game's events: one listener per event hands it to each
// adapter (social network, app analytics, attribution) under the names of
// events/AnalyticsNames.h, in the order the adapters have always heard it. Subscribed once,
// while the scene's analytics objects are built.
class GameEvents;

class AnalyticsReports {
 public:
  static void Listen(GameEvents& events);
};
