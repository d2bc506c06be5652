/*
 * Starts at most one waiting popup per call; the booster's turn comes only once
 * Offline_Manager::isInQueue is false.
 */
#include "economy/Initial_Popup_Manager.h"

#include "economy/Booster_Manager.h"
#include "economy/Offline_Manager.h"

void Initial_Popup_Manager::Start() {
  if (instance == this) ReCheckPopup();
}

void Initial_Popup_Manager::ReCheckPopup() {
  if (Offline_Manager::isInQueue) {
    if (auto* offline = Offline_Manager::instance) offline->CustomStart();
    return;
  }
  if (Booster_Manager::isInQueue)
    if (auto* booster = Booster_Manager::instance) booster->CustomStart();
}
