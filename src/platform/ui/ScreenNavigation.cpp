/*
 * Applies navigation data to existing objects, adding the screen, button and trigger components
 * they lack and filling in their settings. Screens go before triggers, because the names gathered
 * from them are what the trigger steps are checked against. A bad entry throws where it is met,
 * with the entries before it already applied.
 */
#include "platform/ui/ScreenNavigation.h"

#include <set>

#include "platform/core/DataNode.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationTrigger.h"
#include "platform/ui/UiAnimation.h"
#include "platform/ui/UiSceneData.h"
#include "platform/ui/UiScreen.h"

namespace {
NavigationTrigger::Step ReadStep(const DataNode& node, const std::set<std::string>& screens) {
  const bool show = node.Has("show");
  // Equal answers mean the step has both keys or neither.
  if (show == node.Has("hide")) throw DataError(node.Describe() + ": a step has one of \"show\" or \"hide\"");
  const DataNode name = node[show ? "show" : "hide"];
  if (!screens.contains(name.AsString()))
    throw DataError(name.Describe() + ": no screen named '" + name.AsString() + "'");
  return {show, name.AsString()};
}
}  // namespace

void ScreenNavigation::Configure(Scene& scene, const DataNode& data) {
  std::set<std::string> names;
  // Screens that already exist count as well: steps may name them, and a listed screen may not
  // take one of their names.
  for (const UiScreen* s : UiScreen::All()) names.insert(s->screenName);
  if (data.Has("screens")) {
    const DataNode list = data["screens"];
    for (size_t i = 0; i < list.size(); ++i) {
      const DataNode entry = list[i];
      GameObject& obj = UiSceneData::ReadObject(scene, entry["path"]);
      auto* screen = obj.GetComponent<UiScreen>();
      if (!screen) screen = &obj.AddComponent<UiScreen>();
      screen->screenName = entry["name"].AsString();
      if (!names.insert(screen->screenName).second)
        throw DataError(entry["name"].Describe() + ": a second screen named '" + screen->screenName + "'");
      if (entry.Has("content")) screen->content = UiSceneData::ReadObject(scene, entry["content"]).handle();
      if (entry.Has("show")) screen->showAnimation = UiAnimation::FromData(entry["show"]);
      if (entry.Has("hide")) screen->hideAnimation = UiAnimation::FromData(entry["hide"]);
      // Switched only after the name, content and animations are set, so a screen that becomes
      // active has its settings in place.
      obj.SetActive(entry.BoolOr("shown", false));
    }
  }
  if (data.Has("triggers")) {
    const DataNode list = data["triggers"];
    for (size_t i = 0; i < list.size(); ++i) {
      const DataNode entry = list[i];
      GameObject& obj = UiSceneData::ReadObject(scene, entry["path"]);
      // The button must come before the trigger, whose Awake subscribes only to a button it finds
      // on the object.
      if (!obj.GetComponent<Button>()) obj.AddComponent<Button>();
      auto* trigger = obj.GetComponent<NavigationTrigger>();
      if (!trigger) trigger = &obj.AddComponent<NavigationTrigger>();
      // A trigger already on the object has its steps replaced, not extended.
      trigger->steps.clear();
      const DataNode steps = entry["steps"];
      for (size_t k = 0; k < steps.size(); ++k) trigger->steps.push_back(ReadStep(steps[k], names));
    }
  }
}
