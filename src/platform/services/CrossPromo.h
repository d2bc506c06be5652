#pragma once
// The cross-promotion unit as the game calls it. The installed service does the work: the
// studio's own promotion on the desktop (HouseCrossPromo), a recording one in tests; with none
// installed every request is dropped. The service belongs to the running engine.
#include <memory>

#include "platform/services/CrossPromoService.h"

class CrossPromo {
 public:
  static CrossPromoService* service();
  // Installs the service (null: none). Returns the previous one.
  static std::unique_ptr<CrossPromoService> Install(std::unique_ptr<CrossPromoService> service);
};
