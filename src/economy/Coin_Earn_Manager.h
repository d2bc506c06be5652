#pragma once
// The level-end coin reward screen.
//
// Stand-in until the coin reward work lands: Reset only logs the call; the reward screen, its
// payout and its rewarded-video doubling replace it.
#include "platform/core/SceneSingleton.h"

class Coin_Earn_Manager : public SceneSingleton<Coin_Earn_Manager> {
 public:
  // Clears the reward screen's state before the next board.
  void Reset();
};
