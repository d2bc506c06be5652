/*
 * Runs a panel's showing and closing from the component callbacks and two stoppable sequences, one
 * for the automatic close and one for the delayed switch-off. Awake stamps the creation time that
 * OnEnable measures the bypass against. CustomDisable starts Hide, whose SetActive(false) leads
 * back into OnDisable, so an animated close raises c_OnDisable first and c_OnDirectDisable at its
 * end.
 */
#include "ui/Kel_Events.h"

#include "platform/animation/Tween.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"

void Kel_Events::Awake() { LEVEL_LOAD_TIME = Time::time; }

void Kel_Events::Start() {
  if (BYPASSTIME == 0) return;
  // Tied to the component, not to its being shown: the panel may well be off by then.
  const ComponentHandle self = handle();
  Scene* s = &scene();
  Tween::DelayedCall(BYPASSTIME, [s, self] {
    if (auto* k = s->Get<Kel_Events>(self)) k->Invoke_ByPassComplete();
  }).SetTarget(*this);
}

void Kel_Events::OnEnable() {
  // Returning here leaves isInit false, so the end-of-frame wait falls to the first showing that
  // counts. With BYPASSTIME 0 this never returns.
  if (Time::time - LEVEL_LOAD_TIME < BYPASSTIME) return;
  SetAll(Enable_Activated_Obj, true);
  SetAll(Enable_De_Activated_Obj, false);
  if (isAutoDisable) autoDisableCall = InvokeAfter(*this, autoDisableTime, [this] { CustomDisable(); });
  if (isInit) {
    c_OnEnable.Invoke();
    return;
  }
  isInit = true;
  StartSequence(*this, RaiseEnableAtEndOfFrame());
}

Sequence Kel_Events::RaiseEnableAtEndOfFrame() {
  co_await EndOfFrame();
  c_OnEnable.Invoke();
}

void Kel_Events::OnDisable() {
  if (isAutoDisable) {
    // Drops the pending automatic close, so the next showing gets its own full autoDisableTime.
    StopSequence(autoDisableCall);
    StopSequence(hideSequence);
  }
  c_OnDirectDisable.Invoke();
  if (isNormalDisable) {
    SetAll(Disable_Activated_Obj, true);
    SetAll(Disable_De_Activated_Obj, false);
  }
}

void Kel_Events::CustomDisable() {
  // Hidden through a parent, the object may still be switched on itself; it is turned off without
  // events or delay, so it does not reappear with that parent.
  if (!gameObject().activeInHierarchy()) {
    gameObject().SetActive(false);
    return;
  }
  c_OnDisable.Invoke();
  // A second close starts the delay over: calls at 0 and 0.5 seconds with disableTime 0.7 switch
  // the panel off at 1.2, and c_OnDisable is raised both times.
  StopSequence(hideSequence);
  hideSequence = StartSequence(*this, Hide());
}

Sequence Kel_Events::Hide() {
  co_await Wait(disableTime);
  SetAll(Disable_Activated_Obj, true);
  SetAll(Disable_De_Activated_Obj, false);
  gameObject().SetActive(false);
}

void Kel_Events::SetAll(const std::vector<ObjectHandle>& objects, bool on) {
  for (ObjectHandle h : objects)
    if (GameObject* o = scene().Get(h)) o->SetActive(on);
}

void Kel_Events::DescribeForDriver(std::map<std::string, FieldValue>& out) const {
  out["Kel_Events.disableTime"] = FieldValue(static_cast<double>(disableTime));
  out["Kel_Events.BYPASSTIME"] = FieldValue(static_cast<double>(BYPASSTIME));
  out["Kel_Events.autoDisableTime"] = FieldValue(static_cast<double>(autoDisableTime));
  out["Kel_Events.isAutoDisable"] = FieldValue(isAutoDisable);
  out["Kel_Events.isNormalDisable"] = FieldValue(isNormalDisable);
  out["Kel_Events.isInit"] = FieldValue(isInit);
  out["Kel_Events.LEVEL_LOAD_TIME"] = FieldValue(LEVEL_LOAD_TIME);
  out["Kel_Events.isClosing"] = FieldValue(isClosing());
}
