#pragma once
// Puts a new game name into every label that carries a textReplace, in the whole loaded
// scene, active or not. Run on demand from a bound control.
#include <string>

#include "platform/core/Component.h"

class CustomText_Manager : public Component {
 public:
  std::string CurrentGameName;   // the name now in the labels
  std::string RequiredGameName;  // the name to put there

  void Awake() override;
  void LoadLevelSetData();
};
