/*
 * Runs the showing and hiding of a screen. The public calls and OnEnable lead to Animate, which
 * stops the running tween, sets the hiding flag and input, and plays over the opacity group and
 * the content. Awake records the content's resting scale and position, so it has to run before
 * RestoreRest puts them back.
 */
#include "platform/ui/UiScreen.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/OpacityGroup.h"

namespace {
std::vector<UiScreen*>& Registry() {
  static std::vector<UiScreen*> screens;
  return screens;
}
}  // namespace

UiScreen::UiScreen() { Registry().push_back(this); }
// A copy takes the settings only; the event listeners, the running tween and the hiding state
// start fresh.
UiScreen::UiScreen(const UiScreen& other)
    : Component(other),
      screenName(other.screenName),
      showAnimation(other.showAnimation),
      hideAnimation(other.hideAnimation),
      content(other.content) {
  Registry().push_back(this);
}
UiScreen::~UiScreen() { std::erase(Registry(), this); }

const std::vector<UiScreen*>& UiScreen::All() { return Registry(); }

UiScreen* UiScreen::Find(const std::string& name) {
  for (UiScreen* s : Registry())
    if (s->screenName == name && !s->gameObject().isDestroyed()) return s;
  return nullptr;
}

Transform& UiScreen::contentTransform() const {
  if (content.valid())
    if (GameObject* c = scene().Get(content)) return c->transform();
  return transform();
}

OpacityGroup& UiScreen::group() {
  if (auto* g = GetComponent<OpacityGroup>()) return *g;
  return gameObject().AddComponent<OpacityGroup>();
}

void UiScreen::Awake() {
  group();
  const Transform& t = contentTransform();
  rest.scale = t.localScale();
  rest.position = t.localPosition();
}

void UiScreen::OnEnable() {
  playedOnEnable = true;
  Animate(true, false);
}

void UiScreen::OnDisable() {
  running.Kill();
  RestoreRest();
}

void UiScreen::RestoreRest() {
  hiding = false;
  OpacityGroup& g = group();
  g.alpha = 1;
  g.interactable = true;
  Transform& t = contentTransform();
  t.SetLocalScale(rest.scale);
  t.SetLocalPosition(rest.position);
}

void UiScreen::Show() {
  playedOnEnable = false;
  // SetActive runs OnEnable when it really switches the object on, and OnEnable sets the flag;
  // this keeps the animation from starting twice.
  gameObject().SetActive(true);
  // Already on, or coming back from a hide in progress: OnEnable did not run.
  if (!playedOnEnable) PlayShow();
}

void UiScreen::Hide() {
  // Nothing is visible to animate, but clearing the object's own flag keeps it from reappearing
  // when a parent is switched on.
  if (!gameObject().activeInHierarchy()) {
    gameObject().SetActive(false);
    return;
  }
  Animate(false, true);
}

void UiScreen::PlayShow() { Animate(true, false); }
void UiScreen::PlayHide() { Animate(false, false); }

bool UiScreen::isShown() const { return gameObject().activeInHierarchy() && !hiding; }

void UiScreen::Animate(bool showing, bool thenSwitchOff) {
  running.Kill();
  OpacityGroup& g = group();
  hiding = !showing;
  g.interactable = showing;
  const UiAnimation& a = showing ? showAnimation : hideAnimation;
  (showing ? onShowStarted : onHideStarted).Invoke();
  if (showing) {
    RestoreRest();
    if (a.empty()) return;
  }
  // The callback looks the screen up by handle, since the screen may be gone when the tween ends.
  const ComponentHandle self = handle();
  Scene* s = &scene();
  running = a.Play(g, contentTransform(), rest, showing, [s, self, thenSwitchOff] {
    if (auto* screen = s->Get<UiScreen>(self); screen && thenSwitchOff) screen->gameObject().SetActive(false);
  });
}

void UiScreen::DescribeForDriver(std::map<std::string, FieldValue>& out) const {
  out["screen"] = FieldValue(screenName);
  out["shown"] = FieldValue(isShown());
}
