/*
 * Darkens a model by writing float properties on the materials of its collected renderers, and
 * writes the unlocked values back when it opens.
 */
#include "store/Character_Item_Locked.h"

#include "platform/core/GameObject.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

namespace {
constexpr const char* kBrightness = "_OverallBrightNess";
constexpr const char* kLockAlpha = "_LockAlpha";

// A material without the property is skipped, so parts with different shaders can share one list.
void SetIfPresent(MeshRenderer& r, const char* property, float value) {
  if (r.sharedMaterial && r.sharedMaterial->HasProperty(property)) r.material().SetFloat(property, value);
}
}  // namespace

void Character_Item_Locked::Collect(const GameObject& model) {
  msh = model.GetComponentsInChildren<MeshRenderer>(true);
}

void Character_Item_Locked::SetUnlocked(bool unlocked) {
  for (MeshRenderer* r : msh)
    if (r) SetIfPresent(*r, kBrightness, unlocked ? 0.0f : -0.65f);
  // Only the skinned parts get the fade value.
  for (MeshRenderer* r : Smsh) {
    if (!r) continue;
    SetIfPresent(*r, kBrightness, unlocked ? 0.0f : -0.65f);
    SetIfPresent(*r, kLockAlpha, unlocked ? 0.5f : -0.3f);
  }
}
