/*
 * Repaints the two tabs when the themes grid is switched on or off, comparing its active flag with
 * the last painted choice.
 */
#include "store/StoreTabs.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

bool StoreTabs::ThemesSelected() const { return themesGrid && themesGrid->activeSelf(); }

void StoreTabs::Show() {
  const int now = ThemesSelected() ? 1 : 0;
  // `painted` starts at -1, which matches neither tab, so the first call paints both.
  if (now == painted) return;
  painted = now;
  Paint(charactersTab, now == 0 ? selected : quiet);
  Paint(themesTab, now == 1 ? selected : quiet);
}

void StoreTabs::Paint(GameObject* tab, const Look& look) {
  if (!tab) return;
  if (auto* face = tab->GetComponent<Image>()) {
    face->color = look.face;
    face->edgeColor = look.edge;
  }
  // A tab without a "Label" child still gets its face painted.
  const Transform* label = tab->transform().Find("Label");
  if (auto* text = label ? label->gameObject().GetComponent<Label>() : nullptr) {
    text->color = look.label;
    text->outlineColor = look.outline;
    text->outlineWidth = look.outlineWidth;
  }
}
