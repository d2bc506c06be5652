#pragma once
// Subscribes a component's method to an event of another component (a button's click, a
// toggle's change). The component is looked up by its handle at every raise, so the event
// never reaches it once it is destroyed, whichever of the two goes first.
//
//   ListenWith(button->onClick, *this, &Kel_Button::OnClick);
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Scene.h"

template <class T, class... Args>
void ListenWith(Event<Args...>& event, T& component, void (T::*method)(Args...)) {
  const ComponentHandle h = component.handle();
  Scene* s = &component.scene();
  event.Add([s, h, method](Args... args) {
    if (T* live = s->template Get<T>(h)) (live->*method)(args...);
  });
}
