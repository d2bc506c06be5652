#pragma once
// The behaviours a screen's objects carry in scene data, read onto the objects that the
// screen loader built: "components": {"Kel_Events": {...}, "TweenAnimation": {...}, ...}.
// Adding happens for every object before any scene event is bound, so an action may target
// a component on an object that comes later in the file. Unknown component names and fields
// are DataErrors naming the file and the field, as are bad values.
//
//   Kel_Events          Enable_Activated_Obj … (paths), c_OnEnable … (actions), disableTime,
//                       BYPASSTIME, autoDisableTime, isAutoDisable, isNormalDisable
//   Kel_Button          waitTime, clickEvents: [{"actionDealy": s, "OnClick": [actions]}]
//   Kel_OnEnable        c_OnEnable, actionDealy          Kel_OnDisable   c_OnDisable
//   Kel_Tranform        position_Objects, scale_Objects (entries with "target" and the class's fields)
//   Kel_Tween_Extended  the same two lists and tweenAnimation (a path)
//   Kel_Initial         DISABLED, ENABLED (entries: target, startPos, finalPos, startScale, endScale),
//                       c_OnComplete
//   TweenAnimation      type, target, end, endAlpha, endColor, duration, delay, ease, loops,
//                       loopType, relative, autoPlay, unscaled, onPlay, onComplete, onRewind
//   OpacityGroup        alpha, interactable, blocksRaycasts
//   hold_Gesture_Sequence  type (TAP, HOLD, TAP_FIXED), sequenceSpeed, handObject, ringObject,
//                       ringImage, spr1, spr2 (paths)
//   kel_crosspromo      TARGETACTION (SHOW, HIDE, ONLYHIDE), useKelEvent, c_OnEnable, c_OnDisable
//   Android_Back_Button (no fields) the button the back key presses while it is the one shown
#include <string>
#include <vector>

class DataNode;
class GameObject;
class Scene;

class ScreenComponents {
 public:
  // Adds the components `node` lists and sets their plain fields.
  static void Add(Scene& scene, GameObject& obj, const DataNode& node);
  // Binds their scene events and object references, once every component exists.
  static void Bind(Scene& scene, GameObject& obj, const DataNode& node);
  // Throws when `node` has a member not in `allowed`.
  static void CheckKeys(const DataNode& node, const std::vector<std::string>& allowed);
};
