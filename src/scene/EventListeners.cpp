#include "scene/EventListeners.h"

#include "economy/Coin_Earn_Manager.h"
#include "events/GameEvents.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "presentation/AudioManager.h"
#include "presentation/CustomHaptic.h"

void EventListeners::Build(Scene& scene) {
  GameEvents& events = scene.CreateObject("GameEvents").AddComponent<GameEvents>();
  CustomHaptic::Listen(events);
  AudioManager::Listen(events);
  Coin_Earn_Manager::Listen(events);
}
