#pragma once
// The store window's grids and managers: the character and theme entries of
// assets/scene/store.json, each a card under its tab's scroll view with its picture, tick and
// action buttons, handed to the character and theme screens named under "Character_cls_New"
// in the screens file.
//
//   "Character_cls_New": {"new_character_Kel": "Canvas/Store",
//     "characterScrollView": "Canvas/Store/Panel/Characters", "themeScrollView": "…/Themes",
//     "kel_characterParent": "…/Characters", "kel_themeParent": "…/Themes",
//     "notifationSprites": ["Canvas/MainMenu/MenuButtons/Store/Badge"]}
#include <string>

class DataNode;
class GameObject;
class Transform;
class Scene;

class StoreObjects {
 public:
  static std::string DefaultPath();
  // Fills the scroll view `view` with a card per character (or theme) of the store data
  // `store`, laid out by its "grid"; the content transform.
  static Transform* MakeGrid(Scene& scene, GameObject& view, const DataNode& store, bool themes);
  // The actions of the menu's store button, the window's close button and its tabs.
  static void RegisterActions();
  // `data` is the "Character_cls_New" member; the entries come from `storePath`. Throws
  // DataError naming the file and field when the store data is malformed.
  static void WireScreens(Scene& scene, const DataNode& data, const std::string& storePath = DefaultPath());
};
