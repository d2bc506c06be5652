/*
 * Forwards calls to the service held in the current ServiceState, skipping updates and pauses when
 * none is installed.
 */
#include "platform/services/AdNetwork.h"

#include "platform/services/ServiceState.h"

AdNetworkService* AdNetwork::service() { return ServiceState::Get().ads.get(); }

AdNetworkEvents& AdNetwork::events() { return ServiceState::Get().adEvents; }

std::unique_ptr<AdNetworkService> AdNetwork::Install(std::unique_ptr<AdNetworkService> service) {
  // After the swap the parameter owns the previous service, which passes to the caller.
  std::swap(ServiceState::Get().ads, service);
  return service;
}

void AdNetwork::Update(double seconds) {
  if (auto* s = service()) s->Update(seconds);
}

void AdNetwork::SetPaused(bool paused) {
  if (auto* s = service()) s->SetPaused(paused);
}
