#pragma once
// The economy's popups: the size booster with its offer and badges, the offline-earnings
// window and the start-up queue that opens them, and the continue offer.
class Coin_Beizer;
class DataNode;
class GameObject;
class Scene;

class EconomyPopups {
 public:
  // The actions their buttons bind.
  static void RegisterActions();
  // `data` is the screens file; the managers go on `managers`; paid coins fly from `burst`.
  static void WireScreens(Scene& scene, const DataNode& data, GameObject& managers, Coin_Beizer& burst);
};
