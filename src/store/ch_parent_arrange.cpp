/*
 * Rebuilds a grid by cloning the first entry found, then laying the clones out in centred rows.
 * The old entries act as templates: they supply data during the loop and are destroyed only after
 * it. Buttons and object references are bound again at the end, when just the copies remain.
 */
#include "store/ch_parent_arrange.h"

#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "store/ch_button.h"
#include "store/ch_element.h"

namespace {
// Depth-first search that includes the root itself; the first match wins, and null means no object
// has that name.
GameObject* ChildNamed(GameObject& root, const std::string& name) {
  if (root.name == name) return &root;
  for (Transform* child : root.transform().children())
    if (GameObject* found = ChildNamed(child->gameObject(), name)) return found;
  return nullptr;
}

template <class T>
T* ComponentNamed(GameObject& root, const std::string& name) {
  GameObject* o = ChildNamed(root, name);
  return o ? o->GetComponent<T>() : nullptr;
}
}  // namespace

void ch_parent_arrange::BindByName(ch_element& e) {
  // Names are matched exactly, including the double underscore in the select button's name. A part
  // that is not found leaves its pointer null.
  GameObject& root = e.gameObject();
  e.ch_Image = ComponentNamed<Image>(root, "ch_Image");
  e.ch_lock = ChildNamed(root, "ch_Lock");
  e.video_btn = ChildNamed(root, "UIB - btn_ch_Video");
  e.select_btn = ChildNamed(root, "UIB - btn__ch_Select");
  e.coin_btn = ChildNamed(root, "UIB - btn_ch_Coins");
  e.distance_btn = ChildNamed(root, "UIB - btn_ch_Distance");
  e.lbl_require_coin = ComponentNamed<Label>(root, "LBL_Coin_Amount");
  e.lbl_require_video = ComponentNamed<Label>(root, "LBL_Video_Amount");
  e.lbl_require_distance = ComponentNamed<Label>(root, "LBL_Distance_Amount");
}

void ch_parent_arrange::Arrange_Characters() {
  const std::vector<ch_element*> templates = gameObject().GetComponentsInChildren<ch_element>(true);
  // A row length of zero would divide by zero below, so nothing is changed in that case.
  if (templates.empty() || elementPerRow <= 0) return;
  Transform* content = templates.front()->transform().parent();
  content = content ? content->parent() : nullptr;
  if (RectTransform* rect = content ? content->gameObject().GetComponent<RectTransform>() : nullptr) {
    // Rounds up so a partly filled last row gets its height: 10 entries at 2 per row give 5 rows,
    // and 11 give 6. With the default spacing, 10 entries make 300 + 100 * 5 = 800.
    const int rows = (TOTAL_PAGE_ELEMENTS + elementPerRow - 1) / elementPerRow;
    rect->sizeDelta.y = extraBottomSpace + yOffset * static_cast<float>(rows);
  }
  Scene& scene = gameObject().scene();
  for (int32_t k = 0; k < TOTAL_PAGE_ELEMENTS; ++k) {
    GameObject& copy = scene.Instantiate(templates.front()->gameObject(), &transform());
    copy.transform().SetLocalScale({1, 1, 1});
    ch_element* e = copy.GetComponent<ch_element>();
    BindByName(*e);  // its own picture, not the template's
    if (k < static_cast<int32_t>(templates.size())) {
      e->CopyFromElement(*templates[k]);
      copy.name = templates[k]->gameObject().name;
    } else {
      copy.name = std::to_string(k);
    }
    // The half step centres each row on x = 0. With 2 per row and a spacing of 100, entries 0 and
    // 1 land at -50 and 50, and entry 2 starts the next row at y = -100.
    const float column = static_cast<float>(k % elementPerRow) + 0.5f;
    copy.transform().SetLocalPosition({xOffSet * column - static_cast<float>(elementPerRow) * 0.5f * xOffSet,
                                       -yOffset * static_cast<float>(k / elementPerRow), 0});
  }
  // Destroyed at once, so the searches that follow find only the copies.
  for (ch_element* t : templates) scene.DestroyImmediate(t->gameObject());
  for (ch_button* b : gameObject().GetComponentsInChildren<ch_button>(true))
    b->parentElement = b->gameObject().GetComponentInParent<ch_element>();
  for (ch_element* e : gameObject().GetComponentsInChildren<ch_element>(true)) BindByName(*e);
}
