#pragma once
// Builds screens from scene data: canvases with their widget trees (each widget made by the
// UiBuilder call of its kind), the behaviours and scene events on them, then the screen
// navigation. Call inside the scene's load. Any bad entry — an unknown kind, field, role or
// icon, a missing object, an unknown action — is a DataError naming the file and the field.
//
//   {"canvases": [{"name": "Canvas", "order": 0, "children": [
//      {"name": "Play", "kind": "button", "anchor": [0.5, 0], "pos": [0, 300], "size": [560, 150],
//       "role": "main", "text": "PLAY", "events": {"onClick": [{"call": "NavigationTrigger.Fire",
//       "target": "Canvas/Navigation/StartGame"}]}}]}],
//    "screens": [...], "triggers": [...]}     (see ScreenNavigation)
//
// Widget kinds and their own fields:
//   group                      image (color, radius, shadow, sprite: a picture file under assets/)
//   panel (ribbon: {title, role})
//   dim                        text (text, fontSize, color, align, font: body or display)
//   heading (text, fontSize, color, align)     richText (text, fontSize, color, align, font, outline)
//   icon (icon, color, outline)
//   button (role, text, icon, color: the face over the role's)
//   roundButton (role, icon)   switch (inverted)
//   progressBar                coinCounter                           touchArea
// Every widget: name, kind, anchor, pos, size, pivot, stretch (fill the parent instead), active,
// children, components (see ScreenComponents) and events (onClick of buttons and touch areas,
// onTouch of touch areas, onValueChanged of switches).
#include <string>
#include <vector>

class DataNode;
class Scene;

class ScreenLoader {
 public:
  // `ownKeys`: top-level members the caller reads itself (the game's wiring of the screens).
  static void Load(Scene& scene, const std::string& path, const std::vector<std::string>& ownKeys = {});
  static void Load(Scene& scene, const DataNode& data, const std::vector<std::string>& ownKeys = {});
};
