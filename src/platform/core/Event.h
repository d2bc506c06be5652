#pragma once
// Multicast event: listeners are added and removed by the token Add returns; raising with
// no listener does nothing. Listeners added or removed while raising take effect next time.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;
  using Token = uint64_t;

  Token Add(Handler handler) {
    const Token t = ++lastToken;
    handlers.emplace_back(t, std::move(handler));
    return t;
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
};
