/*
 * Turns a press into the matching click call on the parent entry, chosen by btn_type; a button
 * without a parent entry ignores the press.
 */
#include "store/ch_button.h"

#include "store/ch_element.h"

void ch_button::OnClick() {
  if (!parentElement) return;
  switch (btn_type) {
    case BUTTON_TYPE::VIDEO:
      parentElement->Video_Click();
      break;
    case BUTTON_TYPE::SELECT:
      parentElement->Select_Click();
      break;
    case BUTTON_TYPE::COIN:
      parentElement->Coin_Click();
      break;
    case BUTTON_TYPE::DISTANCE:
      parentElement->Distance_Click();
      break;
  }
}

void ch_button::DescribeForDriver(std::map<std::string, FieldValue>& out) const {
  out["ch_button.btn_type"] = FieldValue(ButtonTypeNames()[static_cast<size_t>(btn_type)]);
}
