#pragma once
// How a tween reads and writes the property it animates. Built-in shortcuts (transforms,
// shakes) need none of this; a tween of any other property is given a getter and a setter,
// kept in the tween's record without allocating when they are small (a captured pointer or
// two). TweenTraits lists the value types a tween can interpolate.
#include <type_traits>
#include <utility>

#include "platform/math/Color.h"
#include "platform/math/Vector3.h"

// A tweened value as up to four floats.
struct TweenValue {
  float v[4] = {0, 0, 0, 0};
};

template <class T>
struct TweenTraits;

template <>
struct TweenTraits<float> {
  static constexpr int dims = 1;
  static TweenValue ToValue(float x) { return {{x, 0, 0, 0}}; }
  static float FromValue(const TweenValue& t) { return t.v[0]; }
};
template <>
struct TweenTraits<Vector2> {
  static constexpr int dims = 2;
  static TweenValue ToValue(Vector2 x) { return {{x.x, x.y, 0, 0}}; }
  static Vector2 FromValue(const TweenValue& t) { return {t.v[0], t.v[1]}; }
};
template <>
struct TweenTraits<Vector3> {
  static constexpr int dims = 3;
  static TweenValue ToValue(Vector3 x) { return {{x.x, x.y, x.z, 0}}; }
  static Vector3 FromValue(const TweenValue& t) { return {t.v[0], t.v[1], t.v[2]}; }
};
template <>
struct TweenTraits<Color> {
  static constexpr int dims = 4;
  static TweenValue ToValue(Color x) { return {{x.r, x.g, x.b, x.a}}; }
  static Color FromValue(const TweenValue& t) { return {t.v[0], t.v[1], t.v[2], t.v[3]}; }
};

class TweenAccessor {
 public:
  virtual ~TweenAccessor() = default;
  virtual TweenValue Read() = 0;
  virtual void Write(const TweenValue& value) = 0;
};

template <class T, class Get, class Set>
class CallableTweenAccessor final : public TweenAccessor {
 public:
  CallableTweenAccessor(Get g, Set s) : getter(std::move(g)), setter(std::move(s)) {}
  TweenValue Read() override { return TweenTraits<T>::ToValue(static_cast<T>(getter())); }
  void Write(const TweenValue& value) override { setter(TweenTraits<T>::FromValue(value)); }

 private:
  Get getter;
  Set setter;
};

// Builds an accessor into memory the tween engine provides (inline or on the heap).
struct TweenAccessorFactory {
  size_t size = 0;
  size_t align = 0;
  TweenAccessor* (*construct)(void* memory, void* context) = nullptr;
  void* context = nullptr;
};
