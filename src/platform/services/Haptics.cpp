#include "platform/services/Haptics.h"

namespace {
std::unique_ptr<HapticService> g_service;
}

void Haptics::Trigger(HapticKind kind) {
  if (g_service) g_service->Play(kind);
}

std::unique_ptr<HapticService> Haptics::Install(std::unique_ptr<HapticService> service) {
  std::swap(g_service, service);
  return service;
}

HapticService* Haptics::service() { return g_service.get(); }
