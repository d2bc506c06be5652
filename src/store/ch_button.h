#pragma once
// The clickable part of a store entry: passes the press on to its entry by kind.
#include <cstdint>
#include <map>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/EnumNames.h"

class ch_element;

class ch_button : public CloneableComponent<ch_button> {
 public:
#define CH_BUTTON_BUTTON_TYPE_MEMBERS(X) X(VIDEO) X(SELECT) X(COIN) X(DISTANCE)
  BRIMFOLD_CLASS_ENUM(BUTTON_TYPE, int32_t, CH_BUTTON_BUTTON_TYPE_MEMBERS, ButtonTypeNames)

  BUTTON_TYPE btn_type = BUTTON_TYPE::SELECT;
  ch_element* parentElement = nullptr;

  void OnClick();

  void DescribeForDriver(std::map<std::string, FieldValue>& out) const override;
};
