/*
 * Turns the "components" part of a widget's data into live behaviours through a table of readers
 * keyed by component name. A reader holds the accepted field names, an add step that creates the
 * component and sets plain values, and a bind step that resolves references to other objects and
 * hooks up actions. Add and Bind walk the same data through EachComponent, and the caller must
 * finish Add for all its objects before the first Bind, because a bind step may look for a
 * component on another object. Bad names and fields surface as a DataError that ends the load.
 */
#include "scene/ScreenComponents.h"

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/core/DataNode.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/OpacityGroup.h"
#include "platform/ui/SceneActions.h"
#include "platform/ui/TweenAnimation.h"
#include "platform/ui/UiSceneData.h"
#include "services/kel_crosspromo.h"
#include "tutorial/hold_Gesture_Sequence.h"
#include "ui/Android_Back_Button.h"
#include "ui/Kel_Button.h"
#include "ui/Kel_Events.h"
#include "ui/Kel_Initial.h"
#include "ui/Kel_OnDisable.h"
#include "ui/Kel_OnEnable.h"
#include "ui/Kel_Tranform.h"
#include "ui/Kel_Tween_Extended.h"

namespace {
// Callers often pass the component's current value as the fallback, so a missing key keeps the
// default set by the class.
float FloatOr(const DataNode& n, const char* key, float fallback) {
  return static_cast<float>(n.NumberOr(key, fallback));
}

// Resolves a list of object references in file order. A missing key gives an empty list, which the
// callers assign, replacing whatever the component held.
std::vector<ObjectHandle> Objects(Scene& scene, const DataNode& n, const char* key) {
  std::vector<ObjectHandle> out;
  if (!n.Has(key)) return out;
  const DataNode list = n[key];
  for (size_t i = 0; i < list.size(); ++i) out.push_back(UiSceneData::ReadObject(scene, list[i]).handle());
  return out;
}

// A missing key leaves the event as it is, so actions are optional in the data.
void BindIf(Scene& scene, GameObject& obj, const DataNode& n, const char* key, SceneEvent& event) {
  if (n.Has(key)) SceneActions::Bind(scene, obj, n[key], event);
}

// Fetches in the bind step the component that the add step created. It throws instead of returning
// null, so the readers can use the reference without a check.
template <class T>
T& Need(GameObject& obj, const DataNode& n) {
  if (T* c = obj.GetComponent<T>()) return *c;
  throw DataError(n.Describe() + ": the component was not added");  // Add and Bind disagree
}

// --- Kel_Tranform's entries, shared with Kel_Tween_Extended ---------------------------
// The members of one kind of entry: its switches and values for the two moments.
template <class E>
struct EntryFields {
  // Pairs the key names used in the data with pointers to the members they fill, so one routine
  // can read both position and scale entries. The table is filled by position, and neighbouring
  // members share a type: swapping two of them still compiles but sends values to the wrong
  // moment.
  const char *onEnable, *onDisable, *enableValue, *disableValue;
  bool E::*isEnabled;
  bool E::*isDisabled;
  Vector3 E::*enabledValue;
  Vector3 E::*disabledValue;
};

// Appends one entry per list element to `out`, leaving what is already there. The member pointers
// in `f` choose where the values land, so E needs only a targetTranform besides the four members
// named there.
template <class E>
void ReadEntries(Scene& scene, const DataNode& n, const char* key, const EntryFields<E>& f, std::vector<E>& out) {
  if (!n.Has(key)) return;
  const DataNode list = n[key];
  for (size_t i = 0; i < list.size(); ++i) {
    const DataNode e = list[i];
    // The accepted keys come from the same table as the reads below, so a scale key inside a
    // position entry is rejected.
    ScreenComponents::CheckKeys(e, {"target", f.onEnable, f.onDisable, f.enableValue, f.disableValue});
    E entry;
    entry.targetTranform = UiSceneData::ReadObject(scene, e["target"]).handle();
    // A switch left out of the data is off, so giving only a vector does not enable its moment.
    entry.*f.isEnabled = e.BoolOr(f.onEnable, false);
    entry.*f.isDisabled = e.BoolOr(f.onDisable, false);
    // The vectors are read only when present; otherwise the entry keeps what its own class starts
    // with.
    if (e.Has(f.enableValue)) entry.*f.enabledValue = e[f.enableValue].AsVector3();
    if (e.Has(f.disableValue)) entry.*f.disabledValue = e[f.disableValue].AsVector3();
    out.push_back(entry);
  }
}

// Fills both lists for Kel_Tranform and Kel_Tween_Extended, which use the same entry classes. The
// keys in the data are spelled exactly like the members, including the capital O in
// OnDisablePosition and OnDisableScale.
void ReadTransformLists(Scene& scene, const DataNode& n, std::vector<Kel_Tranform::TRANFORM_POSITION_CLASS>& pos,
                        std::vector<Kel_Tranform::TRANFORM_SCALE_CLASS>& scales) {
  using P = Kel_Tranform::TRANFORM_POSITION_CLASS;
  using S = Kel_Tranform::TRANFORM_SCALE_CLASS;
  ReadEntries<P>(scene, n, "position_Objects",
                 {"isEnabledPosition", "isDisablePosition", "onEnablePosition", "OnDisablePosition",
                  &P::isEnabledPosition, &P::isDisablePosition, &P::onEnablePosition, &P::OnDisablePosition},
                 pos);
  ReadEntries<S>(scene, n, "scale_Objects",
                 {"isEnabledScale", "isDisableScale", "onEnableScale", "OnDisableScale", &S::isEnabledScale,
                  &S::isDisableScale, &S::onEnableScale, &S::OnDisableScale},
                 scales);
}

// Reads the entries of one Kel_Initial list. Only the target is read unconditionally; a position
// or scale that is left out keeps the value the Entry class gives it.
std::vector<Kel_Initial::Entry> InitialEntries(Scene& scene, const DataNode& n, const char* key) {
  std::vector<Kel_Initial::Entry> out;
  if (!n.Has(key)) return out;
  const DataNode list = n[key];
  for (size_t i = 0; i < list.size(); ++i) {
    const DataNode e = list[i];
    ScreenComponents::CheckKeys(e, {"target", "startPos", "finalPos", "startScale", "endScale"});
    Kel_Initial::Entry entry;
    entry.targetObj = UiSceneData::ReadObject(scene, e["target"]).handle();
    if (e.Has("startPos")) entry.startPos = e["startPos"].AsVector3();
    if (e.Has("finalPos")) entry.finalPos = e["finalPos"].AsVector3();
    if (e.Has("startScale")) entry.startScale = e["startScale"].AsVector3();
    if (e.Has("endScale")) entry.endScale = e["endScale"].AsVector3();
    out.push_back(entry);
  }
  return out;
}

// Turns a name into the enum value at the same position in `names`: with {"Restart", "Yoyo"},
// "Yoyo" is found at index 1 and becomes the value 1. The list must therefore follow the enum's
// order, with underlying values running from 0 without gaps. The comparison is exact, so a
// difference in case is an error.
template <class E>
E Named(const DataNode& n, const std::vector<std::string>& names) {
  const auto it = std::find(names.begin(), names.end(), n.AsString());
  if (it == names.end()) throw DataError(n.Describe() + ": '" + n.AsString() + "' is not one of the names");
  return static_cast<E>(it - names.begin());
}

// --- the readers ---------------------------------------------------------------------
struct Reader {
  // Holds the fields accepted in the data. A field newly read by `add` or `bind` must be listed
  // here too, or CheckKeys throws before either sees it.
  std::vector<std::string> keys;
  // Runs in the first pass, when components on later objects may not exist yet, so it should touch
  // only its own object and plain values.
  std::function<void(Scene&, GameObject&, const DataNode&)> add;
  // Runs in the second pass and may reach components on other objects.
  std::function<void(Scene&, GameObject&, const DataNode&)> bind;
};

// The table is built on the first call and shared by later ones. To support another component, add
// an entry here with its keys and both steps; a step with nothing to do still needs an empty
// function, since both get called.
const std::map<std::string, Reader>& Readers() {
  static const std::map<std::string, Reader> readers = {
      {"Kel_Events",
       {{"Enable_Activated_Obj", "Enable_De_Activated_Obj", "Disable_Activated_Obj", "Disable_De_Activated_Obj",
         "c_OnEnable", "c_OnDisable", "c_OnDirectDisable", "c_OnByPassComplete", "disableTime", "BYPASSTIME",
         "autoDisableTime", "isAutoDisable", "isNormalDisable"},
        [](Scene&, GameObject& obj, const DataNode& n) {
          auto& k = obj.AddComponent<Kel_Events>();
          k.disableTime = FloatOr(n, "disableTime", k.disableTime);
          k.BYPASSTIME = FloatOr(n, "BYPASSTIME", k.BYPASSTIME);
          k.autoDisableTime = FloatOr(n, "autoDisableTime", k.autoDisableTime);
          // The switches fall back to a fixed false, unlike the times above, which keep the
          // component's own defaults.
          k.isAutoDisable = n.BoolOr("isAutoDisable", false);
          k.isNormalDisable = n.BoolOr("isNormalDisable", false);
        },
        [](Scene& scene, GameObject& obj, const DataNode& n) {
          auto& k = Need<Kel_Events>(obj, n);
          k.Enable_Activated_Obj = Objects(scene, n, "Enable_Activated_Obj");
          k.Enable_De_Activated_Obj = Objects(scene, n, "Enable_De_Activated_Obj");
          k.Disable_Activated_Obj = Objects(scene, n, "Disable_Activated_Obj");
          k.Disable_De_Activated_Obj = Objects(scene, n, "Disable_De_Activated_Obj");
          BindIf(scene, obj, n, "c_OnEnable", k.c_OnEnable);
          BindIf(scene, obj, n, "c_OnDisable", k.c_OnDisable);
          BindIf(scene, obj, n, "c_OnDirectDisable", k.c_OnDirectDisable);
          BindIf(scene, obj, n, "c_OnByPassComplete", k.c_OnByPassComplete);
        }}},
      {"Kel_Button",
       {{"waitTime", "clickEvents"},
        [](Scene&, GameObject& obj, const DataNode& n) {
          obj.AddComponent<Kel_Button>().waitTime = FloatOr(n, "waitTime", 0);
        },
        [](Scene& scene, GameObject& obj, const DataNode& n) {
          auto& k = Need<Kel_Button>(obj, n);
          if (!n.Has("clickEvents")) return;
          const DataNode list = n["clickEvents"];
          // Sized once before the loop, so the elements do not move while references to their
          // events are handed out for binding.
          k.clickEvents.resize(list.size());
          for (size_t i = 0; i < list.size(); ++i) {
            ScreenComponents::CheckKeys(list[i], {"OnClick", "actionDealy"});
            // A missing delay is 0, and an element without "OnClick" still takes up its place in
            // the list with an event that nothing was bound to here.
            k.clickEvents[i].actionDealy = FloatOr(list[i], "actionDealy", 0);
            BindIf(scene, obj, list[i], "OnClick", k.clickEvents[i].OnClick);
          }
        }}},
      {"Kel_OnEnable",
       {{"c_OnEnable", "actionDealy"},
        [](Scene&, GameObject& obj, const DataNode& n) {
          obj.AddComponent<Kel_OnEnable>().actionDealy = FloatOr(n, "actionDealy", 0);
        },
        [](Scene& scene, GameObject& obj, const DataNode& n) {
          BindIf(scene, obj, n, "c_OnEnable", Need<Kel_OnEnable>(obj, n).c_OnEnable);
        }}},
      {"Android_Back_Button",
       {{},
        [](Scene&, GameObject& obj, const DataNode&) { obj.AddComponent<Android_Back_Button>(); },
        [](Scene&, GameObject&, const DataNode&) {}}},
      {"kel_crosspromo",
       {{"TARGETACTION", "useKelEvent", "c_OnEnable", "c_OnDisable"},
        [](Scene&, GameObject& obj, const DataNode& n) {
          auto& k = obj.AddComponent<kel_crosspromo>();
          // Without the key the action keeps the default of the class, whereas useKelEvent below
          // falls back to true.
          if (n.Has("TARGETACTION"))
            k.TARGETACTION =
                Named<kel_crosspromo::_TARGETACTION>(n["TARGETACTION"], kel_crosspromo::TargetActionNames());
          k.useKelEvent = n.BoolOr("useKelEvent", true);
        },
        [](Scene& scene, GameObject& obj, const DataNode& n) {
          auto& k = Need<kel_crosspromo>(obj, n);
          BindIf(scene, obj, n, "c_OnEnable", k.c_OnEnable);
          BindIf(scene, obj, n, "c_OnDisable", k.c_OnDisable);
        }}},
      {"Kel_OnDisable",
       {{"c_OnDisable"},
        [](Scene&, GameObject& obj, const DataNode&) { obj.AddComponent<Kel_OnDisable>(); },
        [](Scene& scene, GameObject& obj, const DataNode& n) {
          BindIf(scene, obj, n, "c_OnDisable", Need<Kel_OnDisable>(obj, n).c_OnDisable);
        }}},
      {"Kel_Tranform",
       {{"position_Objects", "scale_Objects"},
        [](Scene&, GameObject& obj, const DataNode&) { obj.AddComponent<Kel_Tranform>(); },
        [](Scene& scene, GameObject& obj, const DataNode& n) {
          auto& k = Need<Kel_Tranform>(obj, n);
          ReadTransformLists(scene, n, k.position_Objects, k.scale_Objects);
        }}},
      {"Kel_Tween_Extended",
       {{"position_Objects", "scale_Objects", "tweenAnimation"},
        [](Scene&, GameObject& obj, const DataNode&) { obj.AddComponent<Kel_Tween_Extended>(); },
        [](Scene& scene, GameObject& obj, const DataNode& n) {
          auto& k = Need<Kel_Tween_Extended>(obj, n);
          ReadTransformLists(scene, n, k.position_Objects, k.scale_Objects);
          // The tween is optional; the transform lists above have already been read when this
          // returns.
          if (!n.Has("tweenAnimation")) return;
          GameObject& at = UiSceneData::ReadObject(scene, n["tweenAnimation"]);
          // The tween may sit on a different object, even one later in the file, because the add
          // pass has finished by now. A path to an object without one is reported here, during
          // loading, instead of leaving a null pointer.
          k.tweenAnimation = at.GetComponent<TweenAnimation>();
          if (!k.tweenAnimation) throw DataError(n["tweenAnimation"].Describe() + ": no TweenAnimation there");
        }}},
      {"Kel_Initial",
       {{"DISABLED", "ENABLED", "c_OnComplete"},
        [](Scene&, GameObject& obj, const DataNode&) { obj.AddComponent<Kel_Initial>(); },
        [](Scene& scene, GameObject& obj, const DataNode& n) {
          auto& k = Need<Kel_Initial>(obj, n);
          k.DISABLED = InitialEntries(scene, n, "DISABLED");
          k.ENABLED = InitialEntries(scene, n, "ENABLED");
          BindIf(scene, obj, n, "c_OnComplete", k.c_OnComplete);
        }}},
      {"TweenAnimation",
       {{"type", "target", "end", "endAlpha", "endColor", "duration", "delay", "ease", "loops", "loopType", "relative",
         "autoPlay", "unscaled", "onPlay", "onComplete", "onRewind"},
        [](Scene&, GameObject& obj, const DataNode& n) {
          auto& t = obj.AddComponent<TweenAnimation>();
          // The kind is looked up without a Has test, unlike the optional fields below, so the
          // data is expected to name it.
          t.kind = Named<TweenAnimation::Kind>(n["type"], TweenAnimation::KindNames());
          if (n.Has("end")) t.endValue = n["end"].AsVector3();
          t.endAlpha = FloatOr(n, "endAlpha", t.endAlpha);
          if (n.Has("endColor")) t.endColor = n["endColor"].AsColor();
          t.duration = FloatOr(n, "duration", t.duration);
          t.delay = FloatOr(n, "delay", t.delay);
          if (n.Has("ease")) t.ease = UiSceneData::ReadEase(n["ease"]);
          // Plays once unless the data says otherwise; this fixed 1 replaces any default in the
          // class.
          t.loops = n.Has("loops") ? n["loops"].AsInt() : 1;
          // The names are spelled out here, so their order has to match LoopType: Restart is 0 and
          // Yoyo is 1.
          if (n.Has("loopType")) t.loopType = Named<LoopType>(n["loopType"], {"Restart", "Yoyo"});
          t.relative = n.BoolOr("relative", false);
          t.autoPlay = n.BoolOr("autoPlay", false);
          // Defaults to true, unlike the two switches above, so a tween that should not be
          // unscaled must say so in the data.
          t.unscaled = n.BoolOr("unscaled", true);
        },
        [](Scene& scene, GameObject& obj, const DataNode& n) {
          auto& t = Need<TweenAnimation>(obj, n);
          // Resolved in the bind pass since it may name another object; without the key the target
          // is left untouched.
          if (n.Has("target")) t.target = UiSceneData::ReadObject(scene, n["target"]).handle();
          BindIf(scene, obj, n, "onPlay", t.onPlay);
          BindIf(scene, obj, n, "onComplete", t.onComplete);
          BindIf(scene, obj, n, "onRewind", t.onRewind);
        }}},
      {"hold_Gesture_Sequence",
       {{"type", "sequenceSpeed", "handObject", "ringObject", "ringImage", "spr1", "spr2"},
        [](Scene&, GameObject& obj, const DataNode& n) {
          auto& g = obj.AddComponent<hold_Gesture_Sequence>();
          g.type = Named<hold_Gesture_Sequence::GESTURETYPE>(n["type"], hold_Gesture_Sequence::GestureTypeNames());
          g.sequenceSpeed = FloatOr(n, "sequenceSpeed", g.sequenceSpeed);
        },
        [](Scene& scene, GameObject& obj, const DataNode& n) {
          auto& g = Need<hold_Gesture_Sequence>(obj, n);
          // Gives null for a key that is absent, so these four parts are optional. A key that is
          // present always goes through ReadObject.
          const auto object = [&](const char* key) {
            return n.Has(key) ? &UiSceneData::ReadObject(scene, n[key]) : nullptr;
          };
          g.handObject = object("handObject");
          g.ringObject = object("ringObject");
          g.spr1 = object("spr1");
          g.spr2 = object("spr2");
          g.ringImage = UiSceneData::ReadWidget<Image>(scene, n, "ringImage", true);
        }}},
      {"OpacityGroup",
       {{"alpha", "interactable", "blocksRaycasts"},
        [](Scene&, GameObject& obj, const DataNode& n) {
          // Reuses a group that is already on the object, so listing OpacityGroup in the data does
          // not add a second one.
          auto& g =
              obj.GetComponent<OpacityGroup>() ? *obj.GetComponent<OpacityGroup>() : obj.AddComponent<OpacityGroup>();
          // All three fields are written even on a reused group: a missing key resets it to fully
          // opaque and interactive instead of keeping its earlier value.
          g.alpha = FloatOr(n, "alpha", 1);
          g.interactable = n.BoolOr("interactable", true);
          g.blocksRaycasts = n.BoolOr("blocksRaycasts", true);
        },
        [](Scene&, GameObject&, const DataNode&) {}}},
  };
  return readers;
}

// Calls `step` with the reader and the data of each listed component, in the order that Keys()
// gives. A node without "components" is skipped. An unknown name throws when it is reached, after
// the steps for the names before it have run.
template <class Step>
void EachComponent(const DataNode& node, Step step) {
  if (!node.Has("components")) return;
  const DataNode comps = node["components"];
  for (const std::string& name : comps.Keys()) {
    const auto it = Readers().find(name);
    if (it == Readers().end()) throw DataError(comps[name].Describe() + ": no component named '" + name + "'");
    step(it->second, comps[name]);
  }
}
}  // namespace

// Stops at the first key that is not allowed, so a misspelt optional field is reported instead of
// silently falling back to its default. An empty `allowed` list, as for Android_Back_Button,
// rejects any field at all.
void ScreenComponents::CheckKeys(const DataNode& node, const std::vector<std::string>& allowed) {
  for (const std::string& key : node.Keys())
    if (std::find(allowed.begin(), allowed.end(), key) == allowed.end())
      throw DataError(node[key].Describe() + ": unknown field");
}

// The keys are checked before the component is created, so an unknown field throws without that
// component being added. References and actions wait for Bind.
void ScreenComponents::Add(Scene& scene, GameObject& obj, const DataNode& node) {
  EachComponent(node, [&](const Reader& r, const DataNode& n) {
    CheckKeys(n, r.keys);
    r.add(scene, obj, n);
  });
}

// Does not check the top-level keys again, since it expects Add to have run on the same object and
// node. Without that, Need throws for the missing component.
void ScreenComponents::Bind(Scene& scene, GameObject& obj, const DataNode& node) {
  EachComponent(node, [&](const Reader& r, const DataNode& n) { r.bind(scene, obj, n); });
}
