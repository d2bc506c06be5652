#pragma once
// A button that opens one address (set on the scene), trimmed of surrounding spaces; an empty
// address does nothing.
#include <string>

#include "platform/core/Component.h"

class Button;

class openURL : public Component {
 public:
  std::string URL;
  Button* button = nullptr;  // on the same object

  void Awake() override;
  void Open() const;
};
