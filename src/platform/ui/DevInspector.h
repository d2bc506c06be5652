#pragma once
// The developer inspector of the desktop build (F1): every exposed field of the QA driver's
// registry with its live value, filtered by name.
#include <string>
#include <utility>
#include <vector>

#include "platform/core/FieldValue.h"

class DevInspector {
 public:
  static bool isVisible();
  static void SetVisible(bool on);
  static void Toggle() { SetVisible(!isVisible()); }
  // One field value as the inspector shows it.
  static std::string Format(const FieldValue& value);
  // Draws the window when visible (inside an ImGui frame).
  static void Draw();

  // What the last drawn frame showed: the window's area in display pixels (origin top
  // left; empty when hidden) and the rows of field name and value, in order.
  struct Shown {
    float x = 0, y = 0, width = 0, height = 0;
    std::vector<std::pair<std::string, std::string>> rows;
  };
  static const Shown& lastShown();
};
