#pragma once
// A screen: a group of UI objects shown and hidden together with their own animations (the
// main menu, the play screen's HUD, a window over a dim). The screen's object carries an
// opacity group that the animations fade; `content` (the object itself unless set) is what
// they scale and slide — for a window, the panel, while the dim only fades.
//
// Show() switches the object on and plays the show animation; Hide() plays the hide
// animation and then switches it off. A screen switched on directly (a window activated by
// game code) plays its show animation too, and whenever it goes off it is put back to its
// resting look, so it never comes back half faded. While hiding it takes no input.
#include <string>
#include <vector>

#include "platform/animation/Tween.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/ObjectHandle.h"
#include "platform/ui/UiAnimation.h"

class OpacityGroup;

class UiScreen : public Component {
 public:
  UiScreen();
  UiScreen(const UiScreen& other);
  ~UiScreen() override;

  std::string screenName;
  UiAnimation showAnimation;
  UiAnimation hideAnimation;
  ObjectHandle content;   // what moves; empty: this object
  Event<> onShowStarted;  // the show animation starts (also when it is empty)
  Event<> onHideStarted;  // the hide animation starts

  void Show();
  void Hide();
  // The animations alone, the object staying on (a panel that closes itself after its wait).
  void PlayShow();
  void PlayHide();
  bool isShown() const;  // on, and not on its way out
  bool isHiding() const { return hiding; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  std::unique_ptr<Component> Clone() const override { return std::make_unique<UiScreen>(*this); }
  void DescribeForDriver(std::map<std::string, FieldValue>& out) const override;

  // Every screen that exists, shown or not, in creation order.
  static const std::vector<UiScreen*>& All();
  // The screen named `name`, or null.
  static UiScreen* Find(const std::string& name);

 private:
  Transform& contentTransform() const;
  OpacityGroup& group();
  void Animate(bool showing, bool thenSwitchOff);
  void RestoreRest();

  UiAnimation::Rest rest;
  Tween running;
  bool hiding = false;
  bool playedOnEnable = false;  // Show() on an inactive screen: OnEnable plays the animation
};
