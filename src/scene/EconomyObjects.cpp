/*
 * Builds the coin economy's part of the scene: the coin burst, the shine on a button, the reward
 * window's manager and the pickup behaviour of coins. Components that need their settings at
 * creation are filled while still detached, then handed to their object with Attach. WireScreens
 * makes the burst first because both the reward manager and the popups refer to it. Button actions
 * find their manager through its instance when clicked.
 */
#include "scene/EconomyObjects.h"

#include "economy/Coin_Earn_Manager.h"
#include "economy/Inventory_Manager.h"
#include "flow/PlayerController.h"
#include "platform/core/DataNode.h"
#include "platform/core/Scene.h"
#include "platform/ui/Label.h"
#include "platform/ui/SceneActions.h"
#include "platform/ui/UiSceneData.h"
#include "presentation/AutoDestruct.h"
#include "presentation/Coin_Beizer.h"
#include "presentation/coin.h"
#include "presentation/glowTween.h"
#include "scene/EconomyPopups.h"
#include "scene/ScreenComponents.h"
#include "ui/Kel_Events.h"

namespace {
GameObject& Object(Scene& scene, const DataNode& data, const char* field) {
  return UiSceneData::ReadObject(scene, data[field]);
}

// Returns a reference, so callers can store its address without a null check. An object that lacks
// the component stops the load with an error giving both the data field and the object's path.
template <class T>
T& Need(Scene& scene, const DataNode& data, const char* field) {
  GameObject& obj = Object(scene, data, field);
  T* c = obj.GetComponent<T>();
  if (!c) throw DataError(data[field].Describe() + ": " + obj.Path() + " has not the component this field needs");
  return *c;
}

// One two-number value fills a minimum and a maximum: [0.2, 0.5] gives lo = 0.2 and hi = 0.5. The
// order is taken as written, so the smaller number goes first.
void Range(const DataNode& data, const char* field, float& lo, float& hi) {
  const Vector2 r = data[field].AsVector2();
  lo = r.x, hi = r.y;
}

// Returns a reference to the burst, which belongs to the object named by "object" and is valid
// only as long as that component lives.
Coin_Beizer& MakeBurst(Scene& scene, const DataNode& data) {
  ScreenComponents::CheckKeys(data, {"object", "particleObj", "DestinationObj", "PoolCount", "particleAmount", "Radius",
                                     "Global_Speed", "Expand_Duration", "Expand_Dealy", "Dest_Duration", "Dest_Dealy"});
  GameObject& at = Object(scene, data, "object");
  // The pool is built when the component is created, so its settings come first.
  auto burst = std::make_unique<Coin_Beizer>();
  // This reference stays good after the std::move below, because moving the unique_ptr passes on
  // ownership and leaves the component at the same address.
  Coin_Beizer& b = *burst;
  b.particleObj = &Object(scene, data, "particleObj");
  b.DestinationObj = &Object(scene, data, "DestinationObj");
  b.PoolCount = data["PoolCount"].AsInt();
  b.particleAmount = data["particleAmount"].AsInt();
  Range(data, "Radius", b.Min_Radius, b.Max_Radius);
  b.Global_Speed = data["Global_Speed"].AsFloat();
  Range(data, "Expand_Duration", b.Min_Expand_Duration, b.Max_Expand_Duration);
  Range(data, "Expand_Dealy", b.Min_Expand_Dealy, b.Max_Expand_Dealy);
  Range(data, "Dest_Duration", b.Min_Dest_Duration, b.Max_Dest_Duration);
  Range(data, "Dest_Dealy", b.Min_Dest_Dealy, b.Max_Dest_Dealy);
  at.Attach(std::move(burst));
  return b;
}

// The glow object and its timings are set before Attach, so the component already has them when it
// joins the button. The glow and the button are separate objects in the data.
void AddShine(Scene& scene, const DataNode& data) {
  ScreenComponents::CheckKeys(data, {"button", "glow", "offset", "speed", "minDelay", "maxDelay"});
  auto shine = std::make_unique<glowTween>();
  shine->childGlow = &Object(scene, data, "glow");
  shine->offset = data["offset"].AsFloat();
  shine->speed = data["speed"].AsFloat();
  shine->minDelay = data["minDelay"].AsFloat();
  shine->maxDelay = data["maxDelay"].AsFloat();
  Object(scene, data, "button").Attach(std::move(shine));
}
}  // namespace

void EconomyObjects::RegisterActions() {
  // The popups register their own actions here, so callers need only this one function.
  EconomyPopups::RegisterActions();
  SceneActions::Register("Coin_Earn_Manager.COINEARN_collect_Click", [](GameObject&, const DataNode&) {
    return [] {
      if (auto* m = Coin_Earn_Manager::instance) m->COINEARN_collect_Click();
    };
  });
  SceneActions::Register("Coin_Earn_Manager.COINEARN_Double_Collect_Click", [](GameObject&, const DataNode&) {
    return [] {
      if (auto* m = Coin_Earn_Manager::instance) m->COINEARN_Double_Collect_Click();
    };
  });
}

void EconomyObjects::WireScreens(Scene& scene, const DataNode& data) {
  // One object carries the inventory and reward managers, and it is also passed to the popups.
  GameObject& managers = scene.CreateObject("EconomyManagers");
  managers.AddComponent<Inventory_Manager>();

  const DataNode d = data["Coin_Earn_Manager"];
  ScreenComponents::CheckKeys(
      d, {"window", "kel_pivot_Window", "kel_Placement_Window", "lbl_amount", "lbl_double_amount", "double_Video_Icon",
          "sprPivot", "levelSucessfull", "levelFailed", "levelGameover", "emptyFuel", "crashLanding", "bonusText",
          "lbl_bezier_coin_Amount", "doubleShine"});
  // The burst must exist before the reward manager is filled, since its address is stored in
  // coinBeizer below.
  Coin_Beizer& burst = MakeBurst(scene, data["Coin_Beizer"]);
  AddShine(scene, d["doubleShine"]);
  // The window is hidden by the manager when it is created, so its references come first.
  auto reward = std::make_unique<Coin_Earn_Manager>();
  Coin_Earn_Manager& m = *reward;
  // Need is used where the manager wants a particular component, and Object where it only needs
  // the object or its transform. A wrong reference of the first kind therefore fails here, during
  // loading.
  m.window = &Need<Kel_Events>(scene, d, "window");
  m.kel_pivot_Window = &Need<Kel_Events>(scene, d, "kel_pivot_Window");
  m.kel_Placement_Window = &Need<Kel_Events>(scene, d, "kel_Placement_Window");
  m.lbl_amount = &Need<Label>(scene, d, "lbl_amount");
  m.lbl_double_amount = &Need<Label>(scene, d, "lbl_double_amount");
  m.double_Video_Icon = &Object(scene, d, "double_Video_Icon");
  m.sprPivot = &Object(scene, d, "sprPivot").transform();
  m.levelSucessfull = &Object(scene, d, "levelSucessfull");
  m.levelFailed = &Object(scene, d, "levelFailed");
  m.levelGameover = &Object(scene, d, "levelGameover");
  m.emptyFuel = &Object(scene, d, "emptyFuel");
  m.crashLanding = &Object(scene, d, "crashLanding");
  m.bonusText = &Object(scene, d, "bonusText");
  m.lbl_bezier_coin_Amount = &Need<Label>(scene, d, "lbl_bezier_coin_Amount");
  m.coinBeizer = &burst;
  // The flow controller is looked up at the moment of the call, so it need not exist yet while the
  // scene is being wired.
  m.nextLevel = [] {
    if (auto* flow = PlayerController::instance) flow->NextLevel_Click();
  };
  // Ownership passes to the managers object here. Any new field the manager needs at creation has
  // to be set above this line.
  managers.Attach(std::move(reward));
  // The popups come last, when the burst is attached and both managers are already on the object
  // they receive.
  EconomyPopups::WireScreens(scene, data, managers, burst);
}

// Prepares the coin template and its pickup effect as a pair. The coin keeps a plain pointer to
// the effect, so the effect object must outlive its use by the coin.
void EconomyObjects::MakeCollectable(GameObject& coinTemplate, GameObject& effect) {
  effect.AddComponent<AutoDestruct>().DestroyTime = 1;
  coinTemplate.AddComponent<coin>().pickupEffect = &effect;
}
