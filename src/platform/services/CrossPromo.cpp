/*
 * Holds no state of its own: the service lives in ServiceState, and Install swaps ownership with
 * the caller.
 */
#include "platform/services/CrossPromo.h"

#include "platform/services/ServiceState.h"

CrossPromoService* CrossPromo::service() { return ServiceState::Get().crossPromo.get(); }

std::unique_ptr<CrossPromoService> CrossPromo::Install(std::unique_ptr<CrossPromoService> service) {
  std::swap(ServiceState::Get().crossPromo, service);
  return service;
}
