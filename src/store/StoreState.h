#pragma once
// The class-wide values of the game's store classes for one engine (see EnginePart): each class
// reads and writes them under its own names, and every engine starts from the defaults written here.
#include <cstdint>

#include "platform/core/EnginePart.h"
#include "platform/core/Event.h"

struct StoreState : EnginePart<StoreState> {
  // Character_Item
  int32_t lastselectedIndex = -1;
  // Character_cls_New
  int32_t character_cls_New_ScurrentSelected = 0;
  int32_t c_notificationStatus = 0;
  int32_t character_cls_New_character_Count = 0;
  // Characters_cls
  int32_t characters_cls_ScurrentSelected = 0;
  int32_t currentSelected = 0;
  int32_t characters_cls_character_Count = 0;
  int32_t totalUnlockedCar = 0;
  // Gift_Manager
  int32_t currentGiftIndex = 0;
  // Theme_cls_new
  int32_t ScurrentThemeSelected = 0;
  int32_t t_notificationStatus = 0;
  int32_t theme_cls_new_character_Count = 0;
  // Vehicle_Manager
  int32_t currentVehicleIndex = 0;
  Event<> onVehicleChange;
};
