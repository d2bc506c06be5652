#pragma once
// The developer inspector of the desktop build (F1): every exposed field of the QA driver's
// registry with its live value, filtered by name.
#include <string>

#include "platform/FieldValue.h"

class DevInspector {
 public:
  static bool isVisible();
  static void SetVisible(bool on);
  static void Toggle() { SetVisible(!isVisible()); }
  // One field value as the inspector shows it.
  static std::string Format(const FieldValue& value);
  // Draws the window when visible (inside an ImGui frame).
  static void Draw();
};
