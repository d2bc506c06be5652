#pragma once
// Tween shortcuts for materials: a named colour property and its alpha alone. A material
// belongs to no object, so every tween names the object or component whose life it shares:
// the renderer forms tween the material that renderer draws with at each update and die
// with the renderer; the material forms die with the given owner (a component holding the
// material, as a board keeps its overlay material).
#include <memory>
#include <string>

#include "platform/animation/Tween.h"
#include "platform/math/Color.h"

class Material;
class MeshRenderer;

class MaterialTween {
 public:
  // The renderer's sharedMaterial: every object drawing with the same material changes too.
  // Call renderer.material() first to change this object alone.
  static Tween ColorTo(MeshRenderer& renderer, const std::string& property, Color end, float duration);
  static Tween Fade(MeshRenderer& renderer, const std::string& property, float endAlpha, float duration);
  // "_Color" shorthands.
  static Tween ColorTo(MeshRenderer& renderer, Color end, float duration);
  static Tween Fade(MeshRenderer& renderer, float endAlpha, float duration);

  // A material the owner keeps alive for as long as the tween runs (a component's member).
  static Tween ColorTo(TweenTarget owner, Material& material, const std::string& property, Color end, float duration);
  // Alpha only; red, green and blue stay as they are at every update, so another tween may
  // change them meanwhile.
  static Tween Fade(TweenTarget owner, Material& material, const std::string& property, float endAlpha, float duration);
  // A shared material, held weakly: once every holder has let it go the tween writes nothing.
  static Tween ColorTo(TweenTarget owner, const std::shared_ptr<Material>& material, const std::string& property,
                       Color end, float duration);
  static Tween Fade(TweenTarget owner, const std::shared_ptr<Material>& material, const std::string& property,
                    float endAlpha, float duration);
};
