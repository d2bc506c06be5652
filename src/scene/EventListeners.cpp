/*
 * Gets the scene's single event hub, then lets haptics, audio and coin earnings subscribe to it in
 * that order.
 */
#include "scene/EventListeners.h"

#include "economy/Coin_Earn_Manager.h"
#include "events/GameEvents.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "presentation/AudioManager.h"
#include "presentation/CustomHaptic.h"

GameEvents& EventListeners::Hub(Scene& scene) {
  // An existing hub is reused, so callers before and after Build share the same subscribers.
  if (GameEvents* events = GameEvents::instance) return *events;
  return scene.CreateObject("GameEvents").AddComponent<GameEvents>();
}

void EventListeners::Build(Scene& scene) {
  GameEvents& events = Hub(scene);
  CustomHaptic::Listen(events);
  AudioManager::Listen(events);
  Coin_Earn_Manager::Listen(events);
}
