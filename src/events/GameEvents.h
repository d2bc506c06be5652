#pragma once
// The game's event hub: what happened in play is published once, by the part that saw it, and
// heard by every part that reacts to it (the analytics services, haptics, sounds, the wallet).
// Listeners subscribe once, while the scene is built, and look up what they drive at the
// moment they hear an event, so a listener outlives nothing it calls. Delivery is immediate,
// in the order of subscription; publishing with no hub or no listener does nothing.
//
//   events.Subscribe<CoinPicked>([](const CoinPicked&) { … });   // at scene build
//   GameEvents::Publish(CoinPicked{});                            // at the call site
#include <functional>
#include <tuple>
#include <utility>

#include "events/PlayEvents.h"
#include "platform/core/Event.h"
#include "platform/core/SceneSingleton.h"

class GameEvents : public SceneSingleton<GameEvents> {
 public:
  template <class E>
  using Listener = std::function<void(const E&)>;

  template <class E>
  void Subscribe(Listener<E> listener) {
    Channel<E>().Add(std::move(listener));
  }
  template <class E>
  static void Publish(const E& event) {
    if (GameEvents* hub = instance) hub->Channel<E>().Invoke(event);
  }
  template <class E>
  size_t listenerCount() const {
    return std::get<Event<const E&>>(channels).listenerCount();
  }

 private:
  template <class E>
  Event<const E&>& Channel() {
    return std::get<Event<const E&>>(channels);
  }

  std::tuple<Event<const CoinPicked&>, Event<const LevelWon&>, Event<const LevelCleared&>,
             Event<const RewardVideoShown&>, Event<const InterstitialShown&>, Event<const AdReported&>,
             Event<const VehicleUnlocked&>>
      channels;
};
