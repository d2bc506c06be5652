#pragma once
// Sizes a carousel model to its slot the first time it shows: the turning object is scaled so
// the model's longest side fills the slot, the mesh is centred on it, and the stand goes under
// it. Models are read when first looked at, so one the player never scrolls to is never read.
#include <memory>

#include "platform/core/Component.h"

class Mesh;
class Transform;

class CarouselModelFit : public Component {
 public:
  static constexpr float kFit = 0.95f;    // carousel units the longest side takes
  static constexpr float kStand = 0.06f;  // thickness of the stand under the model

  std::shared_ptr<Mesh> mesh;
  Transform* turn = nullptr;   // scaled to fit
  Transform* body = nullptr;   // holds the mesh, moved to centre it
  Transform* stand = nullptr;  // under the model
  bool fitted = false;

  void OnEnable() override;
  void Fit();
};
