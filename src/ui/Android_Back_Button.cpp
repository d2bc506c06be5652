/*
 * Finds the canvas once in Awake, then tells whether the button is showing and carries out its
 * press. The canvas is kept as a handle and looked up on each query, so one that can't be found
 * counts as hidden.
 */
#include "ui/Android_Back_Button.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/NavigationTrigger.h"

void Android_Back_Button::Awake() { Assign_Inspecter(); }

void Android_Back_Button::Assign_Inspecter() {
  if (Canvas* canvas = gameObject().GetComponentInParent<Canvas>()) parentCanvas = canvas->handle();
}

Button* Android_Back_Button::button() const { return GetComponent<Button>(); }
NavigationTrigger* Android_Back_Button::navigationButton() const { return GetComponent<NavigationTrigger>(); }

bool Android_Back_Button::isVisible() const {
  const auto* canvas = scene().Get<Canvas>(parentCanvas);
  return gameObject().activeInHierarchy() && canvas && canvas->enabled();
}

void Android_Back_Button::ExecuteBack_Button() {
  Button* plain = button();
  // Settled before the click, since a click handler may change `interactable`; the test below must
  // know whether a click was really raised.
  const bool pressed = plain && plain->interactable;
  if (pressed) plain->RaiseClick();
  // A trigger on the same object already heard the plain button's click.
  if (NavigationTrigger* trigger = navigationButton(); trigger && !pressed) trigger->Fire();
}

void Android_Back_Button::DescribeForDriver(std::map<std::string, FieldValue>& out) const {
  out["Android_Back_Button.visible"] = FieldValue(isVisible());
}
