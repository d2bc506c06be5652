#pragma once
// Entry points of the UI toolkit for the window layer: fonts are loaded once after the
// ImGui context exists, and the widgets are drawn every frame after the 3D scene.
class UiSystem {
 public:
  static void LoadFonts() {}
  static void Draw() {}
};
