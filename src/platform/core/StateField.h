#pragma once
// A class-wide value as game code reads and writes it (`Time::deltaTime`, `Screen::width`,
// `RenderSettings::fog`): a name for one member of the running engine's state, so every new
// engine starts from the member's default. It reads as the value and assigns like it:
//   float dt = Time::deltaTime;   Time::timeScale = 0;   ++Time::frameCount;
// It cannot be copied, so `auto x = Time::deltaTime` does not compile (write the type), and
// where a template must see the value's own type (std::min, std::max) write `.value()`.
#include <type_traits>
#include <utility>

template <auto Member>
class StateField;

template <class T>
inline constexpr bool kIsStateField = false;
template <auto Member>
inline constexpr bool kIsStateField<StateField<Member>> = true;

// The arithmetic of the value, with the value on either side:
//   Vector3 want = WiperController::currentPosition + dir * lead;
#define STATE_FIELD_ARITHMETIC(op)                                                                    \
  template <class U>                                                                                  \
  friend auto operator op(const StateField& a, const U& b)->decltype(std::declval<const T&>() op b) { \
    return a.value() op b;                                                                            \
  }                                                                                                   \
  template <class U>                                                                                  \
  requires(!kIsStateField<U>) friend auto operator op(const U& a, const StateField& b)                \
      ->decltype(a op std::declval<const T&>()) {                                                     \
    return a op b.value();                                                                            \
  }

template <class Part, class T, T Part::*Member>
class StateField<Member> {
 public:
  constexpr StateField() = default;
  StateField(const StateField&) = delete;
  StateField& operator=(const StateField&) = delete;

  // The member in the running engine's state.
  T& value() const { return Part::Get().*Member; }
  operator const T&() const { return value(); }

  template <class U>
  requires std::is_assignable_v<T&, U&&>
  const StateField& operator=(U&& v) const {
    value() = std::forward<U>(v);
    return *this;
  }
  // A braced value, `Stats::LEVEL_COUNT = {15, 15, 15, 45, 0};`.
  const StateField& operator=(T v) const requires std::is_class_v<T> {
    value() = std::move(v);
    return *this;
  }
  template <class U>
  const StateField& operator+=(const U& v) const {
    value() += v;
    return *this;
  }
  template <class U>
  const StateField& operator-=(const U& v) const {
    value() -= v;
    return *this;
  }
  template <class U>
  const StateField& operator*=(const U& v) const {
    value() *= v;
    return *this;
  }
  const StateField& operator++() const {
    ++value();
    return *this;
  }
  T operator++(int) const { return value()++; }

  // Elements of a container value.
  template <class I>
  decltype(auto) operator[](I&& index) const {
    return value()[std::forward<I>(index)];
  }

  // The elements of a container value, for range loops.
  auto begin() const requires requires(T& t) { t.begin(); }
  { return value().begin(); }
  auto end() const requires requires(T& t) { t.end(); }
  { return value().end(); }

  STATE_FIELD_ARITHMETIC(+)
  STATE_FIELD_ARITHMETIC(-)
  STATE_FIELD_ARITHMETIC(*)
  STATE_FIELD_ARITHMETIC(/)
  STATE_FIELD_ARITHMETIC(==)
  STATE_FIELD_ARITHMETIC(!=)

  // Members of a class-typed value, and what a pointer-like value points at.
  auto operator->() const {
    if constexpr (requires(T & t) { t.operator->(); })
      return value().operator->();
    else
      return &value();
  }
};

#undef STATE_FIELD_ARITHMETIC
