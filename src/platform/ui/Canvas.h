#pragma once
// The root of a UI tree. Its rectangle is the whole screen; its widgets are laid out in
// canvas units that scale with the screen so that the layout designed for the reference
// resolution fits any other one: `matchWidthOrHeight` 0 follows the width, 1 the height,
// values between blend the two. A disabled canvas hides its widgets from drawing and from
// the pointer. Canvases draw in `sortingOrder`, then in creation order; a canvas inside
// another draws as part of it, and disabling it hides only its own subtree.
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Vector3.h"

class Canvas : public CloneableComponent<Canvas> {
 public:
  Canvas();
  Canvas(const Canvas& other);
  ~Canvas() override;

  int sortingOrder = 0;
  Vector2 referenceResolution{1080, 1920};
  float matchWidthOrHeight = 0.5f;

  // Screen pixels per canvas unit for the current screen size.
  float scaleFactor() const;
  // True when no canvas sits above this one.
  bool isRootCanvas() const;

  // Every canvas that exists, in creation order.
  static const std::vector<Canvas*>& All();
};
