#include "services/Custom_Marlet_CrossPromo.h"

#include "platform/core/Log.h"

void Custom_Marlet_CrossPromo::HideCrossPromo_Visual() { Log::Info("Custom_Marlet_CrossPromo.HideCrossPromo_Visual"); }
