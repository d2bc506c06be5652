#include "ui/Android_Back_Button_Manager.h"

#include "platform/core/FieldRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Scene.h"
#include "platform/services/HouseAdNetwork.h"
#include "ui/Android_Back_Button.h"

namespace {
bool AdOnScreen() {
  // With no ad network installed, no ad can hold the key.
  const HouseAdNetwork* ads = HouseAdNetwork::Installed();
  return ads && ads->onScreen().kind != HouseAdNetwork::Showing::None;
}
}  // namespace

void Android_Back_Button_Manager::Awake() {
  // Counts: which buttons they are is scene data.
  for (const auto& [name, list] : {std::pair{"Android_Back_Button_Manager.backButtons", &backButtons},
                                   std::pair{"Android_Back_Button_Manager.activeList", &activeList}})
    FieldRegistry::Add(
        name, serial(), [list = list] { return FieldValue(static_cast<int64_t>(list->size())); }, nullptr);
}

void Android_Back_Button_Manager::Update() {
  // The key acts when it is released, as the ad overlay does: a release that leaves an ad
  // presses nothing behind it.
  if (Input::GetKeyUp(KeyCode::Escape) && !AdOnScreen()) Get_Active_Back_Button();
}

void Android_Back_Button_Manager::Get_Active_Back_Button() {
  activeList.clear();
  const Scene& scene = gameObject().scene();
  // A handle that no longer finds its marker is passed over, so a stale entry in backButtons
  // neither gets pressed nor counts towards the one allowed.
  for (const ComponentHandle h : backButtons)
    if (const auto* marker = scene.Get<Android_Back_Button>(h); marker && marker->isVisible()) activeList.push_back(h);
  if (activeList.size() != 1) return;
  if (auto* marker = scene.Get<Android_Back_Button>(activeList.front())) marker->ExecuteBack_Button();
}
