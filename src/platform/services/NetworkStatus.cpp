/*
 * Answers from the pinned value when there is one, otherwise by scanning the system's interfaces
 * afresh on each call.
 */
#include "platform/services/NetworkStatus.h"

#include <ifaddrs.h>
#include <net/if.h>

#include "platform/services/ServiceState.h"

namespace {
bool SystemHasNetwork() {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return false;
  bool found = false;
  for (const ifaddrs* i = list; i && !found; i = i->ifa_next) {
    const unsigned flags = i->ifa_flags;
    // An interface can be listed without an address; such an entry does not count.
    found = i->ifa_addr && (flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK);
  }
  freeifaddrs(list);
  return found;
}
}  // namespace

bool NetworkStatus::IsReachable() {
  // This tests whether a pin exists, so a pinned false is returned too.
  if (const auto pinnedAnswer = ServiceState::Get().network) return *pinnedAnswer;
  return SystemHasNetwork();
}

void NetworkStatus::Pin(std::optional<bool> reachable) { ServiceState::Get().network = reachable; }

std::optional<bool> NetworkStatus::pinned() { return ServiceState::Get().network; }
