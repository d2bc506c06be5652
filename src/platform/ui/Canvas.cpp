/*
 * Keeps a shared list of the canvases that exist and works out how many screen pixels one canvas
 * unit covers. Both constructors append to the list in UiState and the destructor removes the
 * entry, so the order is that of creation. The scale is computed afresh from the current screen
 * size at each call.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/ui/UiState.h"

namespace {
std::vector<Canvas*>& LiveCanvases() { return UiState::Get().canvases; }
}  // namespace

Canvas::Canvas() { LiveCanvases().push_back(this); }
// Fields are copied by hand: one added to the class must be added here, or clones get its default.
Canvas::Canvas(const Canvas& other)
    : CloneableComponent<Canvas>(other),
      sortingOrder(other.sortingOrder),
      referenceResolution(other.referenceResolution),
      matchWidthOrHeight(other.matchWidthOrHeight) {
  LiveCanvases().push_back(this);
}
Canvas::~Canvas() { std::erase(LiveCanvases(), this); }

const std::vector<Canvas*>& Canvas::All() { return LiveCanvases(); }

float Canvas::scaleFactor() const {
  // Guards the divisions and logarithms below against zero or negative sizes.
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || Screen::width <= 0 || Screen::height <= 0) return 1;
  // Blend in log space so that halving one side and doubling the other cancel out.
  const float logW = std::log2(static_cast<float>(Screen::width) / referenceResolution.x);
  const float logH = std::log2(static_cast<float>(Screen::height) / referenceResolution.y);
  const float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  // A 2160x1920 screen against 1080x1920 has logW 1 and logH 0; halfway between, the factor is
  // 2^0.5, about 1.41.
  return std::exp2(logW + (logH - logW) * m);
}

bool Canvas::isRootCanvas() const {
  for (const Transform* t = transform().parent(); t; t = t->parent())
    if (t->gameObject().GetComponent<Canvas>()) return false;
  return true;
}
