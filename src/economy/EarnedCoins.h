#pragma once
// Coins a player has earned that have not reached the wallet yet: a reward window counts them
// up and lets them fly into the counter before it pays them, and a game that ends in between
// must not lose them. They are stored (encrypted, beside the balance) at the moment they are
// earned, taken off again in the frame the wallet receives them, and whatever is still owed
// when the wallet is created is paid then. A frame's changes are saved together, so on disk
// every earned coin is either owed or in the balance, never both and never neither.
#include "platform/storage/SettingKey.h"

class EarnedCoins {
 public:
  static inline const SettingKey<float> kPendingCoins{"pendingCoins", SettingStore::Encrypted, 0};

  // What is owed; a stored value that is negative or not a number reads as 0 (and logs).
  static float Owed();
  // Adds `coins` (more than 0) to what is owed.
  static void Earn(float coins);
  // Takes `coins` off what is owed (never below 0): paid into the wallet in this frame, or
  // given up.
  static void Forgo(float coins);
  // Everything owed, now owed no more: the caller pays it in this frame.
  static float TakeAll();
};
