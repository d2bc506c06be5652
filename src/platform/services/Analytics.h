#pragma once
// The analytics services as the game calls them. Every event is stamped with the wall-clock
// time and handed to the installed service: the desktop service (settings database and the
// studio's collector) in the game, a recording one in tests; with none installed, events go
// nowhere. The QA driver can ask for a copy of every event since its previous look.
#include <memory>
#include <string>
#include <vector>

#include "platform/services/AnalyticsService.h"

class Analytics {
 public:
  // The services' names as events carry them.
  static constexpr const char* kAttribution = "attribution";
  static constexpr const char* kAppAnalytics = "appAnalytics";

  static void Record(std::string service, std::string name, std::vector<AnalyticsParameter> parameters = {});
  static void Start(const AnalyticsAccount& account);
  // Once a frame (the engine's end-of-frame hook).
  static void Update();

  // Installs the service (null: events go nowhere). Returns the previous one.
  static std::unique_ptr<AnalyticsService> Install(std::unique_ptr<AnalyticsService> service);
  static AnalyticsService* service();

  // While on, a copy of each event is kept until TakeKept (the QA driver's "events").
  static void KeepCopies(bool on);
  static std::vector<AnalyticsEvent> TakeKept();
};
