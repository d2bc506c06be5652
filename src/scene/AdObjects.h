#pragma once
// The monetisation objects of the scene: the ad-network adapter with the identifier sets of the
// build configuration, the advertising facade and the consent component; then, once the
// screens exist, the consent window's wiring and the house ads' overlay (its filling board is
// made here from a level picture the screen data names).
class DataNode;
class Scene;

class AdObjects {
 public:
  static void Build(Scene& scene);
  // `data` is the screens file; reads its "Custom_GDPR" and "houseAd" members.
  static void WireScreens(Scene& scene, const DataNode& data);
  // The actions the screen data binds to the house ads' buttons and the consent window.
  static void RegisterActions();
};
