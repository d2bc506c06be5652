#pragma once
// How a character of the carousel is unlocked. The carousel's Character_Item names this type
// UNLOCKTYPE; it lives here so that the tuning record can carry it without the store screens.
#include <cstdint>
#include <string>
#include <vector>

enum class CHARACTER_UNLOCKTYPE : int32_t { COINS = 0, VIDEOS = 1, SOCIAL = 2, FREE = 3, RETENTION = 4, DELETED = 5 };

inline const std::vector<std::string>& CHARACTER_UNLOCKTYPE_Names() {
  static const std::vector<std::string> names{"COINS", "VIDEOS", "SOCIAL", "FREE", "RETENTION", "DELETED"};
  return names;
}
