/*
 * Relays a screen's show and hide signals to this component's own two events. Awake looks up the
 * sources and fixes, from TARGETACTION, which event each signal raises, so a later change of
 * TARGETACTION does not alter the wiring.
 */
#include "services/kel_crosspromo.h"

#include "platform/ui/ComponentListener.h"
#include "platform/ui/UiScreen.h"
#include "ui/Kel_Events.h"

void kel_crosspromo::Attach(Event<>& source, bool raisesEnable) {
  // The listener looks this component up at every raise: it may go before the screen does.
  ListenWith(source, *this, raisesEnable ? &kel_crosspromo::RaiseEnable : &kel_crosspromo::RaiseDisable);
}

void kel_crosspromo::Awake() {
  kelevent = GetComponent<Kel_Events>();
  uiElement = GetComponent<UiScreen>();
  if (!useKelEvent) return;
  // Enabling raises c_OnEnable with SHOW, but c_OnDisable with HIDE and ONLYHIDE.
  const bool swapped = TARGETACTION != _TARGETACTION::SHOW;
  if (kelevent) {
    Attach(kelevent->c_OnEnable, !swapped);
    if (TARGETACTION != _TARGETACTION::ONLYHIDE) Attach(kelevent->c_OnDirectDisable, swapped);
  }
  if (uiElement && TARGETACTION != _TARGETACTION::ONLYHIDE) {
    Attach(uiElement->onShowStarted, !swapped);
    Attach(uiElement->onHideStarted, swapped);
  }
}

void kel_crosspromo::OnDisable() {
  // With a Kel_Events in use, its direct-disable event is the signal instead, so switching off
  // raises nothing here.
  if (!kelevent || !useKelEvent) c_OnDisable.Invoke();
}

void kel_crosspromo::DescribeForDriver(std::map<std::string, FieldValue>& out) const {
  out["kel_crosspromo.TARGETACTION"] = FieldValue(TargetActionNames().at(static_cast<size_t>(TARGETACTION)));
  out["kel_crosspromo.useKelEvent"] = FieldValue(useKelEvent);
}
