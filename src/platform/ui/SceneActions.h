#pragma once
// Scene events: lists of actions that the scene set-up binds to a component's event, so that
// a button, a panel or a toggle does what its screen needs without code of its own. In scene
// data an action names what it calls and, unless it is the object that owns the event, whom:
//
//   "c_OnDisable": [{"call": "UiScreen.PlayHide", "target": "Canvas/Settings"}]
//   "onValueChanged": [{"call": "AudioManager.ToggleMusic"}]
//   "OnClick": [{"call": "GameObject.SetActive", "target": "Canvas/Hint", "arg": false}]
//
// The engine's own actions are always there (below); the game registers its handlers by
// name before the scene data is read. Binding checks every name and target once: an unknown
// action, a missing object or a target without the component the action needs is a
// DataError naming the file and the field.
//
//   GameObject.SetActive (arg: bool; in a flag event without arg, the event's value)
//   UiScreen.Show / Hide / PlayShow / PlayHide      NavigationTrigger.Fire      Button.Click
//   TweenAnimation.PlayForward / PlayBackwards / Restart / Rewind
#include <functional>
#include <string>

#include "platform/core/DataNode.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

using SceneEvent = Event<>;

class SceneActions {
 public:
  using Action = std::function<void()>;
  using FlagAction = std::function<void(bool)>;
  // Makes the action for one entry; `target` is the entry's object. Throws DataError (use
  // entry.Describe()) when the target cannot take the action.
  using Factory = std::function<Action(GameObject& target, const DataNode& entry)>;
  using FlagFactory = std::function<FlagAction(GameObject& target, const DataNode& entry)>;

  // A later registration of the same name replaces the earlier one.
  static void Register(const std::string& name, Factory factory);
  // An action that takes a flag event's value (a toggle's new state).
  static void RegisterFlag(const std::string& name, FlagFactory factory);
  static bool Has(const std::string& name);

  // Factories for a method of the component `T` on the target: checked when bound, looked up
  // again at every call, so an action never reaches a destroyed component.
  template <class T>
  static Factory On(void (T::*method)()) {
    return [method](GameObject& target, const DataNode& entry) -> Action {
      const ComponentHandle h = Need<T>(target, entry).handle();
      Scene* s = &target.scene();
      return [s, h, method] {
        if (T* live = s->Get<T>(h)) (live->*method)();
      };
    };
  }
  template <class T>
  static FlagFactory OnFlag(void (T::*method)(bool)) {
    return [method](GameObject& target, const DataNode& entry) -> FlagAction {
      const ComponentHandle h = Need<T>(target, entry).handle();
      Scene* s = &target.scene();
      return [s, h, method](bool on) {
        if (T* live = s->Get<T>(h)) (live->*method)(on);
      };
    };
  }

  // Adds the actions of `list` to `event`; `owner` is the target of entries without one.
  static void Bind(Scene& scene, GameObject& owner, const DataNode& list, Event<>& event);
  // Flag actions get the event's value; plain actions ignore it.
  static void Bind(Scene& scene, GameObject& owner, const DataNode& list, Event<bool>& event);

 private:
  template <class T>
  static T& Need(GameObject& target, const DataNode& entry) {
    if (T* c = target.GetComponent<T>()) return *c;
    throw DataError(entry.Describe() + ": " + target.Path() + " has no component for this action");
  }
};
