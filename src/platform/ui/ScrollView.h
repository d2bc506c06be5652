#pragma once
// A viewport whose content the player drags. The scroll view's own rectangle is the
// viewport; `content` is the rectangle that moves (its anchored position changes). A drag
// that starts on a button inside the view becomes a scroll once it moves further than the
// drag threshold, and the button does not fire. While dragging the content stays within the
// viewport; after release it keeps gliding with the drag's speed, slowing down by
// `decelerationRate` per second.
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/ObjectHandle.h"
#include "platform/math/Vector3.h"

class RectTransform;

class ScrollView : public Component {
 public:
  bool horizontal = false;
  bool vertical = true;
  bool inertia = true;
  float decelerationRate = 0.135f;  // fraction of the speed left after one second
  Event<Vector2> onValueChanged;    // normalised position after every move

  void SetContent(RectTransform* rt);
  RectTransform* content() const;

  // 0..1 per axis: 0 at the left / bottom end, 1 at the right / top end.
  Vector2 normalizedPosition() const;
  void SetNormalizedPosition(Vector2 p);
  // Moves the content by a drag of `pixels` on screen, kept within the viewport.
  void DragBy(Vector2 pixels);
  void StopMovement() { velocity = {}; }
  Vector2 currentVelocity() const { return velocity; }

  std::unique_ptr<Component> Clone() const override { return std::make_unique<ScrollView>(*this); }

 private:
  friend class UiEventSystem;
  void Glide(float dt);
  ComponentHandle contentHandle;
  Vector2 velocity{};  // screen pixels per second
  bool dragging = false;
};
