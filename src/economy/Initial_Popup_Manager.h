#pragma once
// The start-up popup queue: the offline-earnings window first, then the booster offer, one
// after the other. Each popup clears its own waiting flag when it is done and asks the queue
// to look again.
#include "platform/core/SceneSingleton.h"

class Initial_Popup_Manager : public SceneSingleton<Initial_Popup_Manager> {
 public:
  void Start() override;
  // Runs the next popup still waiting, if any.
  void ReCheckPopup();
};
