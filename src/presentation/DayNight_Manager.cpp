#include "presentation/DayNight_Manager.h"

#include "platform/ui/Toggle.h"

void DayNight_Manager::Awake() {
  isDay = false;
  isDay = kDay.Get() == 0;
  if (dayToggle) dayToggle->SetIsOn(!isDay);
  Expose("DayNight_Manager.isDay", &isDay);
}

void DayNight_Manager::OnApplicationQuit() { isDay = false; }
