/*
 * Sets isTaken before any effect runs, so a coin pays once; each manager is optional and is
 * skipped when its instance is null.
 */
#include "presentation/coin.h"

#include "economy/Coin_Earn_Manager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "presentation/AudioManager.h"
#include "presentation/CustomHaptic.h"

void coin::OnTriggerEnter(GameObject& other) {
  if (isTaken || other.tag != kCollectorTag) return;
  isTaken = true;
  if (pickupEffect) {
    GameObject& sparkle = scene().Instantiate(*pickupEffect);
    sparkle.transform().SetPosition(transform().position());
    // Switched on only after it has been moved, so the copy starts at the coin's place.
    sparkle.SetActive(true);
  }
  gameObject().SetActive(false);
  if (auto* haptic = CustomHaptic::instance) haptic->Trigger_Medium();
  if (auto* audio = AudioManager::instance) audio->PlayOneShot("clip_Coin");
  if (auto* reward = Coin_Earn_Manager::instance) reward->amount += 1;
}
