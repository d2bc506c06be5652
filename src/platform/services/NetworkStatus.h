#pragma once
// Whether the device has any network at all (not whether a given server answers): on the
// desktop, a network interface other than loopback that is up and running. Tests and the QA
// driver pin the answer for the running engine.
#include <optional>

class NetworkStatus {
 public:
  static bool IsReachable();
  // Pins the answer (nothing: ask the system again).
  static void Pin(std::optional<bool> reachable);
  static std::optional<bool> pinned();
};
