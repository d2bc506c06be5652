/*
 * Passes each haptic request to the one service held in ServiceState; with none installed, a
 * trigger does nothing.
 */
#include "platform/services/Haptics.h"

#include "platform/services/ServiceState.h"

void Haptics::Trigger(HapticKind kind) {
  if (auto& service = ServiceState::Get().haptics) service->Play(kind);
}

std::unique_ptr<HapticService> Haptics::Install(std::unique_ptr<HapticService> service) {
  std::swap(ServiceState::Get().haptics, service);
  return service;
}

HapticService* Haptics::service() { return ServiceState::Get().haptics.get(); }
