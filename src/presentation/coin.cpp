/*
 * Turns the first collector contact into one sparkle, one hidden coin and one CoinPicked event.
 */
#include "presentation/coin.h"

#include "events/GameEvents.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

void coin::OnTriggerEnter(GameObject& other) {
  if (isTaken || other.tag != kCollectorTag) return;
  // Set before anything else happens, so a repeated contact cannot publish a second pickup.
  isTaken = true;
  if (pickupEffect) {
    GameObject& sparkle = scene().Instantiate(*pickupEffect);
    sparkle.transform().SetPosition(transform().position());
    sparkle.SetActive(true);
  }
  gameObject().SetActive(false);
  GameEvents::Publish(CoinPicked{transform().position()});
}
