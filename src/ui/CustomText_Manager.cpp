/*
 * Gathers the textReplace components under every root object, has each swap the current game name
 * for the required one, then records the new name as current.
 */
#include "ui/CustomText_Manager.h"

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "ui/textReplace.h"

void CustomText_Manager::Awake() {
  EXPOSE(CurrentGameName);
  EXPOSE(RequiredGameName);
}

void CustomText_Manager::LoadLevelSetData() {
  // Collected first, so the count is logged before any label changes.
  std::vector<textReplace*> all;
  for (GameObject* root : scene().RootObjects())
    for (textReplace* t : root->GetComponentsInChildren<textReplace>(true)) all.push_back(t);
  Log::Info(std::to_string(all.size()) + " replaced");
  for (textReplace* t : all) t->ApplyText(CurrentGameName, RequiredGameName);
  // Running it again with another required name replaces the name shown now.
  CurrentGameName = RequiredGameName;
}
