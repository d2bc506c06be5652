#pragma once
// Internal to services and the runtime: the running engine's outside services (haptics, URL
// opening, the ad network and its callbacks, game services, local notifications) and the
// pinned system language and network. The runtime installs the services that suit the kind of
// run; they go with the engine.
#include <memory>
#include <optional>
#include <string>

#include "platform/core/EngineCurrent.h"
#include "platform/services/AdNetworkService.h"
#include "platform/services/CrossPromoService.h"
#include "platform/services/GameServicesService.h"
#include "platform/services/HapticService.h"
#include "platform/services/NotificationService.h"
#include "platform/services/SystemLanguage.h"
#include "platform/services/UrlService.h"

struct ServiceState : EngineCurrent<ServiceState> {
  std::unique_ptr<HapticService> haptics;
  std::unique_ptr<UrlService> urls;
  AdNetworkEvents adEvents;  // before the service: it goes last
  std::unique_ptr<AdNetworkService> ads;
  std::unique_ptr<CrossPromoService> crossPromo;
  std::optional<Language> language;  // pinned by tests and the QA driver
  std::unique_ptr<GameServicesService> gameServices;
  std::optional<std::string> shownLeaderboard;  // the leaderboard screen is open on it
  std::unique_ptr<NotificationService> notifications;
  std::optional<bool> network;  // pinned by tests and the QA driver
};
