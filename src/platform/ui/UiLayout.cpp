/*
 * Turns the tree of UI objects into screen rectangles. A root canvas supplies the first frame, and
 * each RectTransform below it derives its own from its parent's. Collect walks down from the shown
 * root canvases and hands alpha, input flags, clip and sink to the children on the way, while
 * FrameOf and Describe start at one object and climb. Both routes gather alpha, input flags and
 * clips in their own code, so a change to how these are inherited has to be made in both.
 */
#include "platform/ui/UiLayout.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/OpacityGroup.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Selectable.h"

// The corners are sorted after mapping because a negative scale swaps them: x from 10 to 30 at
// scale -1 maps to -10 and -30, giving x = -30 and width 20.
UiRect UiFrame::ToScreen(const UiRect& r) const {
  const Vector2 a = ToScreen(r.min());
  const Vector2 b = ToScreen(r.max());
  const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  return {x0, y0, std::max(a.x, b.x) - x0, std::max(a.y, b.y) - y0};
}

UiRect Intersect(const UiRect& a, const UiRect& b) {
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// The screen size is divided by the scale factor, so a 1080 pixel wide screen at factor 0.5 is
// 2160 units wide. The factor must not be zero.
UiFrame UiLayout::RootFrame(const Canvas& canvas) {
  const float sf = canvas.scaleFactor();
  UiFrame f;
  f.rect = {0, 0, static_cast<float>(Screen::width) / sf, static_cast<float>(Screen::height) / sf};
  f.scale = {sf, sf};
  return f;
}

// The anchors pick a span of the parent and sizeDelta is added to it. With a parent 100 wide,
// anchors 0 and 1, sizeDelta -20 and a centred pivot, the size is 80, the pivot lands at 50 and
// the left edge at 10.
UiFrame UiLayout::ChildFrame(const UiFrame& parent, const RectTransform& rt) {
  const UiRect& pr = parent.rect;
  const Vector2 aMin{pr.x + rt.anchorMin.x * pr.width, pr.y + rt.anchorMin.y * pr.height};
  const Vector2 aMax{pr.x + rt.anchorMax.x * pr.width, pr.y + rt.anchorMax.y * pr.height};
  const Vector2 size = (aMax - aMin) + rt.sizeDelta;
  const Vector2 anchored = rt.anchoredPosition();
  const Vector2 pivotPos{aMin.x + (aMax.x - aMin.x) * rt.pivot.x + anchored.x,
                         aMin.y + (aMax.y - aMin.y) * rt.pivot.y + anchored.y};
  const Vector3 s = rt.transform().localScale();
  UiFrame f;
  f.rect = {pivotPos.x - size.x * rt.pivot.x, pivotPos.y - size.y * rt.pivot.y, size.x, size.y};
  // Scaling about the pivot: parent(p) = pivot + (p - pivot) * s.
  f.scale = {parent.scale.x * s.x, parent.scale.y * s.y};
  // The offset keeps the pivot on the same pixel. With parent scale 2, pivot at 50 and s = 0.5,
  // the scale is 1 and the offset 50, so unit 50 still maps to pixel 100.
  f.offset = {parent.offset.x + parent.scale.x * pivotPos.x * (1 - s.x),
              parent.offset.y + parent.scale.y * pivotPos.y * (1 - s.y)};
  return f;
}

// Recurses up to the nearest root canvas and builds the frames on the way back. An object without
// a RectTransform takes its parent's frame unchanged.
UiFrame UiLayout::FrameOf(const GameObject& object) {
  if (const auto* canvas = object.GetComponent<Canvas>(); canvas && canvas->isRootCanvas()) return RootFrame(*canvas);
  UiFrame parentFrame;
  if (const Transform* p = object.transform().parent()) {
    parentFrame = FrameOf(p->gameObject());
  } else {
    // With no canvas above, one unit is one pixel and the frame is the whole screen.
    parentFrame.rect = {0, 0, static_cast<float>(Screen::width), static_cast<float>(Screen::height)};
  }
  if (const auto* rt = object.GetComponent<RectTransform>()) return ChildFrame(parentFrame, *rt);
  return parentFrame;
}

bool UiLayout::IsShown(const GameObject& object) {
  if (!object.activeInHierarchy()) return false;
  bool underCanvas = false;
  for (const Transform* t = &object.transform(); t; t = t->parent()) {
    if (const auto* c = t->gameObject().GetComponent<Canvas>()) {
      if (!c->enabled()) return false;
      underCanvas = true;
    }
  }
  return underCanvas;
}

namespace {
struct Walk {
  std::vector<UiLayout::Entry>& out;
  float canvasScale;

  struct Visual {
    float scale = 1;
    Vector2 offset{0, 0};
  };

  // The inherited values are passed by copy, so what an object changes reaches its own subtree but
  // not its siblings. The entry is added before the children are visited, which puts parents
  // behind them.
  void Visit(GameObject& obj, const UiFrame& frame, float alpha, bool interactable, bool blocks, UiRect clip,
             bool clipped, Visual visual) {
    // One pass over the components finds everything layout cares about.
    bool scrolls = false;
    float sink = 1;
    for (const auto& comp : obj.components()) {
      Component* c = comp.get();
      if (!c->enabled()) continue;
      if (const auto* g = dynamic_cast<const OpacityGroup*>(c)) {
        alpha *= g->alpha;
        interactable = interactable && g->interactable;
        blocks = blocks && g->blocksRaycasts;
      } else if (dynamic_cast<const ScrollView*>(c)) {
        scrolls = true;
      } else if (const auto* sel = dynamic_cast<const Selectable*>(c)) {
        sink = sel->visualScale();
      }
    }
    UiLayout::Entry e;
    e.object = &obj;
    e.frame = frame;
    e.screenRect = frame.ToScreen(frame.rect);
    e.alpha = alpha;
    e.interactable = interactable;
    e.blocksRaycasts = blocks;
    e.canvasScale = canvasScale;
    e.clip = clip;
    e.clipped = clipped;
    if (sink != 1) {
      // Scaling about the rectangle's centre, then whatever the objects above apply.
      const Vector2 c = e.screenRect.center();
      // The object's own sink runs first, then the inherited transform, so the offset needs
      // visual.scale before it is multiplied below. A sink of 0.9 about x = 100 gives offset 10,
      // which leaves 100 in place.
      visual.offset = {c.x * (1 - sink) * visual.scale + visual.offset.x,
                       c.y * (1 - sink) * visual.scale + visual.offset.y};
      visual.scale *= sink;
    }
    e.visualScale = visual.scale;
    e.visualOffset = visual.offset;
    out.push_back(e);
    // The clip changes only after the entry is stored: a scroll view cuts its content but not
    // itself, and nested ones can only narrow the area.
    if (scrolls) {
      clip = clipped ? Intersect(clip, e.screenRect) : e.screenRect;
      clipped = true;
    }
    for (Transform* child : obj.transform().children()) {
      GameObject& c = child->gameObject();
      if (!c.activeInHierarchy()) continue;
      const RectTransform* rt = nullptr;
      bool hidden = false;
      for (const auto& comp : c.components()) {
        if (const auto* r = dynamic_cast<const RectTransform*>(comp.get()))
          rt = r;
        else if (const auto* nested = dynamic_cast<const Canvas*>(comp.get()); nested && !nested->enabled())
          hidden = true;
      }
      // A disabled nested canvas drops its whole subtree. An enabled one is walked in its place in
      // the tree, as sortingOrder is compared between root canvases only.
      if (hidden) continue;
      Visit(c, rt ? UiLayout::ChildFrame(frame, *rt) : frame, alpha, interactable, blocks, clip, clipped, visual);
    }
  }
};
}  // namespace

std::vector<UiLayout::Entry> UiLayout::Collect() {
  std::vector<Canvas*> roots;
  for (Canvas* c : Canvas::All())
    if (c->enabled() && c->gameObject().activeInHierarchy() && !c->gameObject().isDestroyed() && c->isRootCanvas())
      roots.push_back(c);
  // The stable sort keeps canvases of equal order in the sequence Canvas::All gives them.
  std::stable_sort(roots.begin(), roots.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  std::vector<Entry> out;
  for (Canvas* c : roots) {
    Walk walk{out, c->scaleFactor()};
    walk.Visit(c->gameObject(), RootFrame(*c), 1, true, true, UiRect{}, false, {});
  }
  return out;
}

bool UiLayout::Describe(const GameObject& object, Entry& out) {
  if (!IsShown(object)) return false;
  out = Entry{};
  out.object = const_cast<GameObject*>(&object);
  out.frame = FrameOf(object);
  out.screenRect = out.frame.ToScreen(out.frame.rect);
  for (const Transform* t = &object.transform(); t; t = t->parent()) {
    const GameObject& o = t->gameObject();
    if (const auto* g = o.GetComponent<OpacityGroup>(); g && g->enabled()) {
      out.alpha *= g->alpha;
      out.interactable = out.interactable && g->interactable;
      out.blocksRaycasts = out.blocksRaycasts && g->blocksRaycasts;
    }
    if (const auto* c = o.GetComponent<Canvas>(); c && c->isRootCanvas()) out.canvasScale = c->scaleFactor();
    // The object's own scroll view is left out, as in Visit. Intersect does not depend on the
    // order of its arguments, so collecting the clips from the inside out gives the same area.
    if (const auto* sv = o.GetComponent<ScrollView>(); sv && sv->enabled() && &o != &object) {
      const UiFrame f = FrameOf(o);
      const UiRect view = f.ToScreen(f.rect);
      out.clip = out.clipped ? Intersect(out.clip, view) : view;
      out.clipped = true;
    }
  }
  return true;
}
