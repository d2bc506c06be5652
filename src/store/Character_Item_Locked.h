#pragma once
// The locked look of a carousel model: its materials darkened (and, on skinned parts, faded
// where the material has the fade), put back when it unlocks.
#include <vector>

#include "platform/core/Component.h"

class GameObject;
class MeshRenderer;

class Character_Item_Locked : public Component {
 public:
  std::vector<MeshRenderer*> msh;   // the model's parts
  std::vector<MeshRenderer*> Smsh;  // its skinned parts

  // Collects the renderers of the item's model into msh (done by the item when it is created).
  void Collect(const GameObject& model);
  void SetUnlocked(bool unlocked);
};
