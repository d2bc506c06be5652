#pragma once
// A plain text label: the text is shown exactly as written, tags included.
#include "platform/ui/Label.h"

class Text : public Label {
 public:
  std::unique_ptr<Component> Clone() const override { return std::make_unique<Text>(*this); }
};
