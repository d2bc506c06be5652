/*
 * Turns the mouse state of each frame into presses, drags and clicks on UI components. Process
 * dispatches to BeginPress, MovePointer or EndPress, which share one PointerRouting record naming
 * the component that took the press and the scroll view around it. BeginPress fills the record by
 * hit testing, MovePointer may turn the press into a scroll, and EndPress clears it before raising
 * events. Components are held as handles and looked up again when needed, and views released from
 * a drag glide on from a separate list.
 */
#include "platform/ui/UiEventSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/ObjectHandle.h"
#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/NativePopups.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/TouchArea.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiState.h"

namespace {
PointerRouting& Routed() { return UiState::Get().routing; }
std::vector<ComponentHandle>& Gliding() { return UiState::Get().gliding; }

Scene* CurrentScene() { return Scene::Current(); }

// Gives null when there is no current scene or the handle is unset, so callers test the result
// instead of keeping pointers across frames.
template <class T>
T* Resolve(ComponentHandle h) {
  Scene* s = CurrentScene();
  return s && h.valid() ? s->Get<T>(h) : nullptr;
}

ScrollView* EnclosingScrollView(const GameObject& obj) {
  // Starts at the object itself and goes outward, so the nearest active view wins and a disabled
  // one is passed over.
  for (const Transform* t = &obj.transform(); t; t = t->parent())
    if (auto* sv = t->gameObject().GetComponent<ScrollView>(); sv && sv->isActiveAndEnabled()) return sv;
  return nullptr;
}

}  // namespace

// Nested here so that the widgets' friendship with UiEventSystem also covers their private
// pressed, dragging and velocity members.
struct UiEventSystem::Routing {
  static void SetPressed(bool on) {
    PointerRouting& g = Routed();
    if (auto* s = Resolve<Selectable>(g.target)) s->SetPressed(on);
    if (auto* t = Resolve<TouchArea>(g.target)) t->pressed = on;
  }

  static void BeginPress(Vector2 p) {
    PointerRouting& g = Routed();
    g = PointerRouting{};
    g.pressPos = g.lastPos = p;
    if (NativePopups::isModal()) {
      g.kind = UiEventSystem::Target::Popup;
      NativePopups::PointerDown(p);
      return;
    }
    const UiEventSystem::Hit hit = UiEventSystem::HitTest(p);
    g.kind = hit.kind;
    if (!hit.component) return;
    g.target = hit.component->handle();
    if (hit.kind == UiEventSystem::Target::ScrollView) {
      g.scroll = g.target;
    } else if (hit.kind == UiEventSystem::Target::Button || hit.kind == UiEventSystem::Target::Toggle) {
      // The widget keeps the press, but the view is remembered so that a later drag can take it
      // over.
      if (ScrollView* sv = EnclosingScrollView(hit.component->gameObject())) g.scroll = sv->handle();
    }
    if (auto* sv = Resolve<ScrollView>(g.scroll)) sv->StopMovement();
    SetPressed(true);
    if (hit.kind == UiEventSystem::Target::TouchArea) static_cast<TouchArea*>(hit.component)->onTouch.Invoke(true);
  }

  static void MovePointer(Vector2 p) {
    PointerRouting& g = Routed();
    const Vector2 delta = p - g.lastPos;
    g.lastPos = p;
    // A held button shows its pressed look only while the pointer is over it.
    if (!g.dragging && delta != Vector2{} &&
        (g.kind == UiEventSystem::Target::Button || g.kind == UiEventSystem::Target::Toggle)) {
      if (auto* sel = Resolve<Selectable>(g.target)) {
        UiLayout::Entry e;
        // Sliding off releases the look and sliding back restores it; the press itself stays with
        // the widget.
        sel->SetPressed(UiLayout::Describe(sel->gameObject(), e) && e.Hits(p));
      }
    }
    ScrollView* sv = Resolve<ScrollView>(g.scroll);
    if (!sv) return;
    if (!g.dragging) {
      if (Vector2::Distance(p, g.pressPos) < UiEventSystem::dragThreshold()) return;
      // The press turns into a scroll: whatever was held down no longer fires.
      SetPressed(false);
      g.dragging = true;
      sv->dragging = true;
      // Uses the whole distance from the press, so the movement spent reaching the threshold is
      // not lost to the content.
      sv->DragBy(p - g.pressPos);
      return;
    }
    sv->DragBy(delta);
    const float dt = Time::unscaledDeltaTime;
    if (dt > 0) {
      const Vector2 v = delta / dt;
      // Smooths the speed over several frames: at dt 1/60 a new sample weighs about 0.17, and from
      // 0.1 s on it replaces the old value.
      sv->velocity = Vector2::Lerp(sv->velocity, v, std::min(1.0f, dt * 10));
    }
  }

  static void EndPress(Vector2 p) {
    PointerRouting& g = Routed();
    std::vector<ComponentHandle>& gliding = Gliding();
    // Copied and cleared first, so the handlers raised below run with no press recorded.
    const PointerRouting s = g;
    g = PointerRouting{};
    if (s.kind == UiEventSystem::Target::Popup) {
      NativePopups::PointerUp(p);
      return;
    }
    if (auto* sv = Resolve<ScrollView>(s.scroll)) {
      sv->dragging = false;
      if (!s.dragging || !sv->inertia)
        sv->velocity = {};
      else if (std::find(gliding.begin(), gliding.end(), s.scroll) == gliding.end())
        gliding.push_back(s.scroll);
    }
    if (auto* sel = Resolve<Selectable>(s.target)) sel->SetPressed(false);
    if (s.kind == UiEventSystem::Target::TouchArea) {
      if (auto* area = Resolve<TouchArea>(s.target)) {
        area->pressed = false;
        area->onTouch.Invoke(false);
        // A tap: the release lands on the area itself, not on a widget above it.
        if (UiEventSystem::HitTest(p).component == area) area->onClick.Invoke();
      }
      return;
    }
    // A press that became a scroll, or was overtaken by a popup, ends without a click.
    if (s.dragging || NativePopups::isModal()) return;
    // Looked up and tested again, because the widget may have been removed or disabled during the
    // hold.
    auto* sel = Resolve<Selectable>(s.target);
    if (!sel || !sel->IsInteractableNow()) return;
    if (UiEventSystem::HitTest(p).component != sel) return;
    if (auto* b = dynamic_cast<Button*>(sel)) b->onClick.Invoke();
    if (auto* t = dynamic_cast<Toggle*>(sel)) t->SetIsOn(!t->isOn());
  }

  static void GlideScrollViews() {
    std::vector<ComponentHandle>& gliding = Gliding();
    // A view leaves the list once it is gone, inactive or at rest.
    std::erase_if(gliding, [](ComponentHandle h) {
      ScrollView* sv = Resolve<ScrollView>(h);
      if (!sv || !sv->isActiveAndEnabled()) return true;
      sv->Glide(Time::unscaledDeltaTime);
      return sv->currentVelocity() == Vector2{};
    });
  }
};

// At 160 dpi the floor of 8 pixels applies; at 400 dpi the threshold is 16.
float UiEventSystem::dragThreshold() { return std::max(8.0f, Screen::dpi / 25.0f); }

UiEventSystem::Hit UiEventSystem::HitTest(Vector2 p) {
  if (NativePopups::isModal()) return {Target::Popup, nullptr};
  const std::vector<UiLayout::Entry> entries = UiLayout::Collect();
  TouchArea* area = nullptr;
  for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
    const UiLayout::Entry& e = *it;
    if (!e.blocksRaycasts || !e.Hits(p)) continue;
    GameObject& obj = *e.object;
    bool blocker = false;
    for (const auto& c : obj.components()) {
      if (!c->enabled()) continue;
      Component* comp = c.get();
      if (auto* sel = dynamic_cast<Selectable*>(comp)) {
        // A non-interactable widget does not take the press itself, but a raycast graphic on the
        // same object still blocks it.
        if (sel->interactable && e.interactable)
          return {dynamic_cast<Toggle*>(sel) ? Target::Toggle : Target::Button, sel};
      } else if (auto* sv = dynamic_cast<ScrollView*>(comp)) {
        return {Target::ScrollView, sv};
      } else if (auto* t = dynamic_cast<TouchArea*>(comp)) {
        // Only remembered: widgets and blockers further down still go before the area.
        if (!area && e.interactable) area = t;
      } else if (auto* gr = dynamic_cast<Graphic*>(comp); gr && gr->raycastTarget) {
        blocker = true;
      }
    }
    // Decided after the loop, because a graphic may be listed ahead of the button on its own
    // object.
    if (blocker) {
      for (const auto& c : obj.components())
        if (auto* gr = dynamic_cast<Graphic*>(c.get()); gr && gr->enabled() && gr->raycastTarget)
          return {Target::Blocker, gr};
    }
  }
  if (area) return {Target::TouchArea, area};
  return {};
}

void UiEventSystem::Process() {
  PointerRouting& g = Routed();
  const Vector3 m = Input::mousePosition();
  const Vector2 p{m.x, m.y};
  if (Input::GetMouseButtonDown(0)) {
    Routing::BeginPress(p);
  } else if (Input::GetMouseButtonUp(0)) {
    if (g.kind == Target::None) g.lastPos = p;
    Routing::EndPress(p);
  } else if (Input::GetMouseButton(0)) {
    Routing::MovePointer(p);
  }
  // A popup opened during a press takes the pointer away from what was held.
  if (NativePopups::isModal() && g.kind != Target::Popup && g.kind != Target::TouchArea && g.kind != Target::None) {
    Routing::SetPressed(false);
    g.kind = Target::None;
    g.target = {};
  }
  Routing::GlideScrollViews();
}

std::string UiEventSystem::Click(GameObject& object) {
  const std::string path = object.Path();
  Selectable* sel = object.GetComponent<Button>();
  if (!sel) sel = object.GetComponent<Toggle>();
  if (!sel) return "no button or toggle at " + path;
  // Tested before interactability, which also fails for a disabled widget, so the more exact
  // reason is returned.
  if (!UiLayout::IsShown(object) || !sel->enabled()) return path + " is hidden";
  if (!sel->IsInteractableNow()) return path + " is not interactable";
  if (NativePopups::isModal()) return "a popup covers " + path;
  if (auto* b = dynamic_cast<Button*>(sel)) b->onClick.Invoke();
  if (auto* t = dynamic_cast<Toggle*>(sel)) t->SetIsOn(!t->isOn());
  return {};
}

std::string UiEventSystem::ClickPath(Scene& scene, const std::string& path) {
  GameObject* obj = scene.Find(path);
  if (!obj) return "no object at " + path;
  return Click(*obj);
}
