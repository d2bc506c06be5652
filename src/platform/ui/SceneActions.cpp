/*
 * Maps action names from scene data to callables and adds them to component events. Factories sit
 * in two tables, for actions without a value and for actions that take the event's flag; the
 * engine's own are filled in on first use and the game can add or replace entries. Binding
 * resolves the name, target and argument once, and the callable it makes finds its object again
 * through a handle at each call. Entries are added in list order, so when one throws, those before
 * it are already bound.
 */
#include "platform/ui/SceneActions.h"

#include <map>

#include "platform/core/DataNode.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationTrigger.h"
#include "platform/ui/TweenAnimation.h"
#include "platform/ui/UiSceneData.h"
#include "platform/ui/UiScreen.h"

namespace {
// A name may stand in both tables, as GameObject.SetActive does; the kind of event and the
// presence of "arg" decide which one is used.
struct Registry {
  std::map<std::string, SceneActions::Factory> plain;
  std::map<std::string, SceneActions::FlagFactory> flag;
};

Registry MakeBuiltIns() {
  Registry r;
  r.plain["GameObject.SetActive"] = [](GameObject& target, const DataNode& entry) -> SceneActions::Action {
    // Read while binding, so each later call uses this same value.
    const bool on = entry["arg"].AsBool();
    // The action keeps a handle instead of the reference, so it does nothing once the object is
    // gone. The scene is kept as a plain pointer and must outlive the event's use of the action.
    const ObjectHandle h = target.handle();
    Scene* s = &target.scene();
    return [s, h, on] {
      if (GameObject* o = s->Get(h)) o->SetActive(on);
    };
  };
  r.flag["GameObject.SetActive"] = [](GameObject& target, const DataNode&) -> SceneActions::FlagAction {
    const ObjectHandle h = target.handle();
    Scene* s = &target.scene();
    return [s, h](bool on) {
      if (GameObject* o = s->Get(h)) o->SetActive(on);
    };
  };
  r.plain["UiScreen.Show"] = SceneActions::On(&UiScreen::Show);
  r.plain["UiScreen.Hide"] = SceneActions::On(&UiScreen::Hide);
  r.plain["UiScreen.PlayShow"] = SceneActions::On(&UiScreen::PlayShow);
  r.plain["UiScreen.PlayHide"] = SceneActions::On(&UiScreen::PlayHide);
  r.plain["NavigationTrigger.Fire"] = SceneActions::On(&NavigationTrigger::Fire);
  r.plain["TweenAnimation.PlayForward"] = SceneActions::On(&TweenAnimation::PlayForward);
  r.plain["TweenAnimation.PlayBackwards"] = SceneActions::On(&TweenAnimation::PlayBackwards);
  r.plain["TweenAnimation.Restart"] = SceneActions::On(&TweenAnimation::Restart);
  r.plain["TweenAnimation.Rewind"] = SceneActions::On(&TweenAnimation::Rewind);
  r.plain["Button.Click"] = SceneActions::On(&Button::RaiseClick);
  return r;
}

Registry& Actions() {
  // Created on the first call, so a registration made at any point finds the built-ins already
  // there and replaces an entry of the same name.
  static Registry r = MakeBuiltIns();
  return r;
}

GameObject& TargetOf(Scene& scene, GameObject& owner, const DataNode& entry) {
  return entry.Has("target") ? UiSceneData::ReadObject(scene, entry["target"]) : owner;
}

std::string CallOf(const DataNode& entry) {
  const DataNode call = entry["call"];
  // Passes when either table has the name; each Bind still checks that the form it needs exists.
  if (!SceneActions::Has(call.AsString()))
    throw DataError(call.Describe() + ": no action named '" + call.AsString() + "'");
  return call.AsString();
}
}  // namespace

void SceneActions::Register(const std::string& name, Factory factory) { Actions().plain[name] = std::move(factory); }

void SceneActions::RegisterFlag(const std::string& name, FlagFactory factory) {
  Actions().flag[name] = std::move(factory);
}

bool SceneActions::Has(const std::string& name) {
  return Actions().plain.contains(name) || Actions().flag.contains(name);
}

void SceneActions::Bind(Scene& scene, GameObject& owner, const DataNode& list, Event<>& event) {
  for (size_t i = 0; i < list.size(); ++i) {
    const DataNode entry = list[i];
    const std::string call = CallOf(entry);
    const auto it = Actions().plain.find(call);
    // The name is known at this point, so it exists only as a flag action, and this event has no
    // value to give it.
    if (it == Actions().plain.end())
      throw DataError(entry["call"].Describe() + ": '" + call + "' needs a flag event (a toggle's value)");
    event.Add(it->second(TargetOf(scene, owner, entry), entry));
  }
}

void SceneActions::Bind(Scene& scene, GameObject& owner, const DataNode& list, Event<bool>& event) {
  for (size_t i = 0; i < list.size(); ++i) {
    const DataNode entry = list[i];
    const std::string call = CallOf(entry);
    GameObject& target = TargetOf(scene, owner, entry);
    // An entry with its own argument means the plain form even where a flag form exists.
    const auto flag = Actions().flag.find(call);
    // For example, a toggle bound to GameObject.SetActive with "arg": false switches the target
    // off whichever way the toggle goes; without "arg" the target follows the toggle.
    if (flag != Actions().flag.end() && !entry.Has("arg")) {
      event.Add(flag->second(target, entry));
      continue;
    }
    const auto plain = Actions().plain.find(call);
    if (plain == Actions().plain.end())
      throw DataError(entry["call"].Describe() + ": '" + call + "' takes no value here");
    Action a = plain->second(target, entry);
    // The wrapper drops the flag so that a plain action fits the event's signature.
    event.Add([a](bool) { a(); });
  }
}
