#include "platform/ui/InputField.h"

#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/ui/Label.h"

void InputField::SetText(std::string value) {
  text = std::move(value);
  Show();
}

void InputField::Awake() {
  clicked = onClick.Subscribe([this] { isFocused = true; });
  Show();
}

void InputField::Update() {
  // A press lands before the click that may follow it: a press on this field takes the
  // keyboard away for a moment, and its click gives it back.
  if (Input::GetMouseButtonDown(0)) isFocused = false;
  if (!isFocused) return Show();
  for (char c : Input::inputString()) {
    if (c == '\b') {
      if (!text.empty()) text.pop_back();
    } else if (c >= 0x20 && c < 0x7f && text.size() < characterLimit) {  // plain ASCII only
      text.push_back(c);
    }
  }
  Show();
}

void InputField::Show() {
  if (auto* label = gameObject().GetComponentInChildren<Label>(true)) label->text = isFocused ? text + "|" : text;
}

void InputField::DescribeForDriver(std::map<std::string, FieldValue>& out) const {
  Button::DescribeForDriver(out);
  out["inputText"] = FieldValue(text);
  out["focused"] = FieldValue(isFocused);
}

std::unique_ptr<Component> InputField::Clone() const {
  auto copy = std::make_unique<InputField>();
  copy->text = text;
  copy->characterLimit = characterLimit;
  copy->interactable = interactable;
  copy->normalTint = normalTint;
  copy->pressedTint = pressedTint;
  copy->disabledTint = disabledTint;
  copy->pressedScale = pressedScale;
  return copy;
}
