#pragma once
// The economy's objects: the coin wallet and the level-end reward screen, wired to the reward
// window, the coin burst that flies into the coin counter, and the board's coin pickups; and
// the popups of EconomyPopups.
class DataNode;
class GameObject;
class Scene;

class EconomyObjects {
 public:
  // `data` is the screens file; reads its "Coin_Earn_Manager" and "Coin_Beizer" members. Call
  // after the screens and the screen manager exist.
  static void WireScreens(Scene& scene, const DataNode& data);
  // The actions the reward window's buttons bind.
  static void RegisterActions();
  // Makes the board's coin template collectable, with `effect` (a pickup sparkle template).
  static void MakeCollectable(GameObject& coinTemplate, GameObject& effect);
};
