/*
 * Keeps one stored sum of earned but unpaid coins; Earn and Forgo both rebuild it from Owed, so a
 * damaged value counts as 0 and is overwritten by the next change.
 */
#include "economy/EarnedCoins.h"

#include <cmath>
#include <limits>
#include <string>

#include "platform/core/Log.h"

float EarnedCoins::Owed() {
  if (!kPendingCoins.Exists()) return 0;
  const float owed = kPendingCoins.GetOr(std::numeric_limits<float>::quiet_NaN());
  if (std::isfinite(owed) && owed >= 0) return owed;
  Log::Warning("Stored coins owed are not a usable number (" + std::to_string(owed) + "); none are owed");
  return 0;
}

void EarnedCoins::Earn(float coins) {
  // Written as a negation so that NaN is refused too.
  if (!(coins > 0) || !std::isfinite(coins)) return;
  kPendingCoins.Set(Owed() + coins);
}

void EarnedCoins::Forgo(float coins) {
  if (!(coins > 0)) return;
  const float left = Owed() - coins;
  kPendingCoins.Set(left > 0 ? left : 0);
}

float EarnedCoins::TakeAll() {
  const float owed = Owed();
  if (kPendingCoins.Exists()) kPendingCoins.Set(0);
  return owed;
}
