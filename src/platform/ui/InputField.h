#pragma once
// A one-line text field: a tap on it gives it the keyboard, a press anywhere else takes the
// keyboard away. While it has the keyboard the characters typed are appended to `text` and
// a backspace removes the last one; the label on the same object shows the text, with a
// caret while typing. Plain ASCII only (the panel's fields hold numbers). It is the button the tap
// lands on; the label sits on its object or below it.
#include <string>

#include "platform/ui/Button.h"

class Label;

class InputField : public Button {
 public:
  std::string text;
  size_t characterLimit = 24;
  bool isFocused = false;

  void SetText(std::string value);

  void Awake() override;
  void Update() override;
  void OnDisable() override {
    Button::OnDisable();
    isFocused = false;
  }
  void DescribeForDriver(std::map<std::string, FieldValue>& out) const override;
  std::unique_ptr<Component> Clone() const override;

 private:
  void Show();

  Event<>::Subscription clicked;
};
