#pragma once
// The level select screen.
//
// Stand-in until the level select work lands: RefreshLevel_UI only logs the call.
#include "platform/core/SceneSingleton.h"

class Level_UI_Manager : public SceneSingleton<Level_UI_Manager> {
 public:
  // Brings the level select's locks and labels up to the reached level.
  void RefreshLevel_UI();
};
