/*
 * Blends colour and alpha apart from each other: Evaluate clamps the time, runs Sample over each
 * key list and joins the two results.
 */
#include "platform/render/Gradient.h"

#include <algorithm>

#include "platform/math/Vector3.h"

Gradient::Gradient(Color from, Color to)
    : colorKeys{{from, 0.0f}, {to, 1.0f}}, alphaKeys{{from.a, 0.0f}, {to.a, 1.0f}} {}

void Gradient::SetKeys(std::vector<ColorKey> colors, std::vector<AlphaKey> alphas) {
  colorKeys = std::move(colors);
  alphaKeys = std::move(alphas);
}

namespace {
template <class Key, class Value, class Get>
Value Sample(const std::vector<Key>& given, float t, Value fallback, Get get) {
  if (given.empty()) return fallback;
  const auto earlier = [](const Key& a, const Key& b) { return a.time < b.time; };
  std::vector<Key> sorted;
  // The key lists are public and may be in any order. Only an unsorted list is copied and sorted,
  // so the caller's keys stay untouched.
  if (!std::is_sorted(given.begin(), given.end(), earlier)) {
    sorted = given;
    std::sort(sorted.begin(), sorted.end(), earlier);
  }
  const std::vector<Key>& keys = sorted.empty() ? given : sorted;
  if (t <= keys.front().time) return get(keys.front());
  for (size_t i = 1; i < keys.size(); ++i) {
    if (t <= keys[i].time) {
      const float span = keys[i].time - keys[i - 1].time;
      // Keys at 0.2 and 0.6 with t = 0.3 give f = 0.25, a quarter of the way to the later key.
      const float f = span > 0 ? (t - keys[i - 1].time) / span : 1.0f;
      return get(keys[i - 1]) + (get(keys[i]) - get(keys[i - 1])) * f;
    }
  }
  return get(keys.back());
}
}  // namespace

Color Gradient::Evaluate(float time) const {
  const float t = Mathf::Clamp01(time);
  // The alpha inside a colour key is ignored; only alphaKeys decide it.
  const Color c = Sample(colorKeys, t, Color::white(), [](const ColorKey& k) { return k.color; });
  const float a = Sample(alphaKeys, t, 1.0f, [](const AlphaKey& k) { return k.alpha; });
  return {c.r, c.g, c.b, a};
}
