#pragma once
// The cross-promotion's scene: its actions, the desktop unit's overlay (the full-screen
// promotion and the promotion card, each showing a finished picture of the other world) and
// the screens' kel_crosspromo components (read by ScreenComponents).
class DataNode;
class Scene;

class CrossPromoObjects {
 public:
  static void RegisterActions();
  // "crossPromo": {"overlay", "fullScreen", "card", "pictures": [{"picture", "plate", "solid"}]}
  static void WireScreens(Scene& scene, const DataNode& data);
};
