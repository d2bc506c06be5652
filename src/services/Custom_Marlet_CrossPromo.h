#pragma once
// The cross-promotion overlay.
//
// Stand-in until the cross-promotion work lands: HideCrossPromo_Visual only logs the call.
#include "platform/core/SceneSingleton.h"

class Custom_Marlet_CrossPromo : public SceneSingleton<Custom_Marlet_CrossPromo> {
 public:
  void HideCrossPromo_Visual();
};
