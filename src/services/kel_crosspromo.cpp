#include "services/kel_crosspromo.h"

#include "platform/ui/UiScreen.h"
#include "ui/Kel_Events.h"

void kel_crosspromo::Attach(Event<>& source, SceneEvent& raised) {
  listening.push_back(source.Subscribe([&raised] { raised.Invoke(); }));
}

void kel_crosspromo::Awake() {
  kelevent = GetComponent<Kel_Events>();
  uiElement = GetComponent<UiScreen>();
  if (!useKelEvent) return;
  const bool swapped = TARGETACTION != _TARGETACTION::SHOW;
  if (kelevent) {
    Attach(kelevent->c_OnEnable, swapped ? c_OnDisable : c_OnEnable);
    if (TARGETACTION != _TARGETACTION::ONLYHIDE)
      Attach(kelevent->c_OnDirectDisable, swapped ? c_OnEnable : c_OnDisable);
  }
  if (uiElement && TARGETACTION != _TARGETACTION::ONLYHIDE) {
    Attach(uiElement->onShowStarted, swapped ? c_OnDisable : c_OnEnable);
    Attach(uiElement->onHideStarted, swapped ? c_OnEnable : c_OnDisable);
  }
}

void kel_crosspromo::OnDisable() {
  if (!kelevent || !useKelEvent) c_OnDisable.Invoke();
}

void kel_crosspromo::DescribeForDriver(std::map<std::string, FieldValue>& out) const {
  out["kel_crosspromo.TARGETACTION"] = FieldValue(TargetActionNames().at(static_cast<size_t>(TARGETACTION)));
  out["kel_crosspromo.useKelEvent"] = FieldValue(useKelEvent);
}
