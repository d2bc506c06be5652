#include "presentation/DayNight_Manager.h"

#include "platform/storage/StoredSettings.h"
#include "platform/ui/Toggle.h"

void DayNight_Manager::Awake() {
  instance = this;
  isDay = false;
  isDay = StoredSettings::GetInt("isDay", 0) == 0;
  if (dayToggle) dayToggle->SetIsOn(!isDay);
  Expose("DayNight_Manager.isDay", &isDay);
}

DayNight_Manager::~DayNight_Manager() {
  if (instance == this) instance = nullptr;
}

void DayNight_Manager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void DayNight_Manager::OnApplicationQuit() { isDay = false; }
