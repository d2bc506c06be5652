#pragma once
// Entry points of the UI toolkit for the window layer: fonts are loaded once after the
// ImGui context exists, and the widgets are drawn every frame after the 3D scene.
#include <functional>
#include <string>

#include "platform/Vector3.h"

class UiSystem {
 public:
  static void LoadFonts() {}
  static void Draw() {}

  // Lets the renderer supply the pictures UI images name.
  using SpriteSource = std::function<bool(const std::string& name, void*& texture, Vector2& uvMin, Vector2& uvMax)>;
  static void SetSpriteSource(SpriteSource) {}
};
