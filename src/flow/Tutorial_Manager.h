#pragma once
// The first level's tutorial overlay.
//
// Stand-in until the tutorial work lands: it holds the overlay group the game flow closes once
// play starts on the tutorial level (none in the scene yet); the overlay, its gestures and its
// stored completion replace it.
#include "platform/core/SceneSingleton.h"

class Kel_Events;

class Tutorial_Manager : public SceneSingleton<Tutorial_Manager> {
 public:
  Kel_Events* kel_Tutorial = nullptr;
};
