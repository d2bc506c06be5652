#include "platform/ui/TweenAnimation.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/OpacityGroup.h"
#include "platform/ui/UiTween.h"

Tween TweenAnimation::Make() {
  if (made.IsActive()) return made;
  // A set target that no longer resolves gives an empty tween instead of falling back to this
  // object.
  GameObject* obj = target.valid() ? scene().Get(target) : &gameObject();
  if (!obj) return {};
  Transform& t = obj->transform();
  Tween tw;
  switch (kind) {
    case Kind::LocalMove:
      tw = Tween::LocalMove(t, endValue, duration);
      break;
    case Kind::Scale:
      tw = Tween::Scale(t, endValue, duration);
      break;
    case Kind::Rotate:
      tw = Tween::LocalRotate(t, endValue, duration);
      break;
    case Kind::Fade:
      if (auto* g = obj->GetComponent<OpacityGroup>())
        tw = UiTween::Fade(*g, endAlpha, duration);
      else if (auto* gr = obj->GetComponent<Graphic>())
        tw = UiTween::Fade(*gr, endAlpha, duration);
      break;
    case Kind::Color:
      if (auto* gr = obj->GetComponent<Graphic>()) tw = UiTween::ColorTo(*gr, endColor, duration);
      break;
  }
  // Fade and Color leave tw empty when the target lacks a suitable component; nothing is stored,
  // so the next call tries again.
  if (!tw.IsActive()) return {};
  // The events are looked up through the handle: the tween may outlive this component.
  const ComponentHandle self = handle();
  Scene* s = &scene();
  tw.SetEase(ease).SetDelay(delay).SetLoops(loops, loopType).SetRelative(relative).SetUpdate(unscaled);
  // Without this a finished tween would be killed and could not be played backwards.
  tw.SetAutoKill(false)
      .OnComplete([s, self] {
        if (auto* a = s->Get<TweenAnimation>(self)) a->onComplete.Invoke();
      })
      .OnRewind([s, self] {
        if (auto* a = s->Get<TweenAnimation>(self)) a->onRewind.Invoke();
      });
  // Held paused so that the calling method picks the direction.
  tw.Pause();
  made = tw;
  return made;
}

void TweenAnimation::PlayForward() {
  Tween t = Make();
  t.PlayForward();
  onPlay.Invoke();
}

void TweenAnimation::PlayBackwards() { Make().PlayBackwards(); }

void TweenAnimation::Restart() {
  Make().Restart();
  onPlay.Invoke();
}

void TweenAnimation::Rewind() { made.Rewind(); }

void TweenAnimation::Start() {
  if (autoPlay) PlayForward();
}

void TweenAnimation::DescribeForDriver(std::map<std::string, FieldValue>& out) const {
  out["playing"] = FieldValue(isPlaying());
  out["backwards"] = FieldValue(isBackwards());
}
