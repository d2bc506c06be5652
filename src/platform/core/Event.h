#pragma once
// Multicast event: listeners are added and removed by the token Add returns, or held by the
// Subscription that Subscribe returns; raising with no listener does nothing. Listeners added
// or removed while raising take effect next time. A Subscription may outlive its event (a
// class-wide event ends with its engine): it then has nothing left to remove.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;
  using Token = uint64_t;

  Event() = default;
  // A copy has the listeners, not the subscriptions: those stay with the original.
  Event(const Event& other) : handlers(other.handlers), lastToken(other.lastToken) {}
  Event& operator=(const Event& other) {
    handlers = other.handlers;
    lastToken = other.lastToken;
    return *this;
  }
  ~Event() {
    if (anchor) *anchor = nullptr;
  }

  Token Add(Handler handler) {
    const Token t = ++lastToken;
    handlers.emplace_back(t, std::move(handler));
    return t;
  }
  // Removes its listener when it goes. A component keeps one as a member, so an event that
  // outlives the component (a class-wide one) never calls it after it is gone.
  class Subscription {
   public:
    Subscription() = default;
    Subscription(Subscription&& other) noexcept : event(std::move(other.event)), token(std::exchange(other.token, 0)) {}
    Subscription& operator=(Subscription&& other) noexcept {
      if (this != &other) {
        Reset();
        event = std::move(other.event);
        token = std::exchange(other.token, 0);
      }
      return *this;
    }
    ~Subscription() { Reset(); }
    void Reset() {
      if (event && *event) (*event)->Remove(token);
      event.reset();
    }

   private:
    friend class Event;
    Subscription(std::shared_ptr<Event*> source, Token t) : event(std::move(source)), token(t) {}
    std::shared_ptr<Event*> event;  // null inside once the event is gone
    Token token = 0;
  };
  [[nodiscard]] Subscription Subscribe(Handler handler) {
    if (!anchor) anchor = std::make_shared<Event*>(this);
    return Subscription(anchor, Add(std::move(handler)));
  }

  void Remove(Token token) {
    std::erase_if(handlers, [token](const auto& h) { return h.first == token; });
  }
  void Clear() { handlers.clear(); }
  size_t listenerCount() const { return handlers.size(); }

  void Invoke(Args... args) const {
    if (handlers.empty()) return;
    const auto snapshot = handlers;
    for (const auto& h : snapshot) h.second(args...);
  }
  void operator()(Args... args) const { Invoke(args...); }

 private:
  std::vector<std::pair<Token, Handler>> handlers;
  Token lastToken = 0;
  std::shared_ptr<Event*> anchor;  // what this event's subscriptions hold
};
