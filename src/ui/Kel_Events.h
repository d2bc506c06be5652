#pragma once
// The show/hide controller of a panel. Showing is switching the panel's object on: its enable
// lists are applied and c_OnEnable raised (the show animation is bound there). Game code
// closes a panel with CustomDisable: c_OnDisable is raised (the hide animation), and after
// `disableTime` the disable lists are applied and the object is switched off.
//
// A panel switched on within `BYPASSTIME` of its creation does none of this (a panel that
// starts shown skips its entrance); c_OnByPassComplete is raised once that time is over. The
// very first showing waits to the end of its frame before raising c_OnEnable, so listeners
// created in the same frame hear it. With `isAutoDisable` the panel closes itself
// `autoDisableTime` seconds after it is shown.
#include <vector>

#include "platform/animation/Sequence.h"
#include "platform/core/Component.h"
#include "platform/core/ObjectHandle.h"
#include "platform/ui/SceneActions.h"

class Kel_Events : public Component {
 public:
  std::vector<ObjectHandle> Enable_Activated_Obj;
  std::vector<ObjectHandle> Enable_De_Activated_Obj;
  std::vector<ObjectHandle> Disable_Activated_Obj;
  std::vector<ObjectHandle> Disable_De_Activated_Obj;
  SceneEvent c_OnEnable;
  SceneEvent c_OnDisable;
  SceneEvent c_OnDirectDisable;
  SceneEvent c_OnByPassComplete;
  float disableTime = 0.7f;
  float BYPASSTIME = 0;
  float autoDisableTime = 1.2f;
  bool isAutoDisable = false;
  bool isNormalDisable = false;
  bool isInit = false;
  double LEVEL_LOAD_TIME = 0;  // game time when created

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  // The animated close used by game code.
  void CustomDisable();
  void Invoke_ByPassComplete() { c_OnByPassComplete.Invoke(); }
  bool isClosing() const { return IsSequenceRunning(hideSequence); }

  void DescribeForDriver(std::map<std::string, FieldValue>& out) const override;

 private:
  Sequence Hide();
  Sequence RaiseEnableAtEndOfFrame();
  void SetAll(const std::vector<ObjectHandle>& objects, bool on);

  SequenceHandle hideSequence;
  SequenceHandle autoDisableCall;
};
