#pragma once
// The clickable part of a store entry: passes the press on to its entry by kind.
#include <cstdint>
#include <map>
#include <string>

#include "platform/core/Component.h"

class ch_element;

class ch_button : public CloneableComponent<ch_button> {
 public:
  enum class BUTTON_TYPE : int32_t { VIDEO = 0, SELECT = 1, COIN = 2, DISTANCE = 3 };
  static const std::vector<std::string>& ButtonTypeNames();

  BUTTON_TYPE btn_type = BUTTON_TYPE::SELECT;
  ch_element* parentElement = nullptr;

  void OnClick();

  void DescribeForDriver(std::map<std::string, FieldValue>& out) const override;
};
