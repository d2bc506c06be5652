/*
 * A set of independent helpers that keep no state between calls. The two public number formatters
 * differ only in the flag they pass to Format, which does the scaling, rounding and suffix choice.
 * GetOnlyChildren walks the whole subtree through a recursive helper, while DestroyChildren stays
 * on the first level.
 */
#include "ui/KelGlobal.h"

#include <cmath>
#include <cstdio>

#include "platform/animation/Tween.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"

// The keys must run from 0 without a gap: Format compares the exponent with the table's size and
// then calls at(), which throws on a missing key.
const std::map<int, std::string>& KelGlobal::units() {
  static const std::map<int, std::string> table = {
      {0, ""},  {1, "k"}, {2, "m"}, {3, "b"},  {4, "t"},  {5, "q"},  {6, "Q"},
      {7, "s"}, {8, "S"}, {9, "o"}, {10, "n"}, {11, "d"}, {12, "u"},
  };
  return table;
}

std::string KelGlobal::FormatNumber(double value) { return Format(value, true); }

std::string KelGlobal::FormatNumber_Without_Decimal_Zero(double value) { return Format(value, false); }

// Scales by the largest power of 1000 that fits: 1234567 gives e = 2, then 1.234567 is rounded to
// 1.23 and "m" is added.
std::string KelGlobal::Format(double value, bool keepDecimalZeros) {
  if (!(value >= 1)) return "0";  // NaN too
  char buf[64];
  if (value < 1000) {
    // The branch is chosen before rounding, so 999.6 comes out as "1000" without a suffix.
    std::snprintf(buf, sizeof buf, "%.0f", std::round(value));  // halves away from zero
    return buf;
  }
  // The exponent is taken before rounding, so 999 999 stays in thousands: "1000.00k".
  const int e = static_cast<int>(std::log(value) / std::log(1000.0));
  const auto& table = units();
  std::string suffix;
  if (e < static_cast<int>(table.size())) {
    suffix = table.at(e);
  } else {
    // Counts in base 26 from the first exponent past the table: 13 gives "aa", 14 "ab" and 39
    // "ba". The largest finite double has exponent 102, giving "dl", so the first letter stays
    // well inside the alphabet.
    suffix += static_cast<char>(charA + (e - 13) / 26);
    suffix += static_cast<char>(charA + (e - 13) % 26);
  }
  // nearbyint rounds halves to even under the default rounding mode.
  const double m = std::nearbyint(value / std::pow(1000.0, e) * 100.0) / 100.0;
  std::snprintf(buf, sizeof buf, "%.2f", m);
  std::string text = buf;
  if (!keepDecimalZeros) {
    while (!text.empty() && text.back() == '0') text.pop_back();
    // The decimal point stops the zero stripping: "100.00" shrinks to "100." and then to "100",
    // keeping its whole-number zeros.
    if (!text.empty() && text.back() == '.') text.pop_back();
  }
  return text + suffix;
}

namespace {
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Reads two characters, so the caller must make sure that `at` + 1 is inside the string. `out` is
// written only on success.
bool HexByte(const std::string& s, size_t at, int& out) {
  const int hi = HexDigit(s[at]), lo = HexDigit(s[at + 1]);
  if (hi < 0 || lo < 0) return false;
  out = hi * 16 + lo;
  return true;
}
}  // namespace

Color KelGlobal::HexToColor(const std::string& hex) {
  int r = 0, g = 0, b = 0, a = 255;
  // The length tests come first so that HexByte never reads past the end. "80FF00" gives 128, 255,
  // 0 with alpha left at 255; seven characters are rejected, and characters after the eighth are
  // ignored.
  const bool ok = hex.size() >= 6 && HexByte(hex, 0, r) && HexByte(hex, 2, g) && HexByte(hex, 4, b) &&
                  (hex.size() <= 6 || (hex.size() >= 8 && HexByte(hex, 6, a)));
  if (!ok) {
    Log::Warning("Bad hex colour '" + hex + "'");
    return Color::black();
  }
  return Color::FromBytes(static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b),
                          static_cast<uint8_t>(a));
}

Color KelGlobal::Color_DarkenLight(Color color, float factor) {
  return {std::fmin(color.r * factor, 1.0f), std::fmin(color.g * factor, 1.0f), std::fmin(color.b * factor, 1.0f),
          color.a};
}

void KelGlobal::CustomActive(GameObject* object, bool active) {
  if (object) object->SetActive(active);
}

std::vector<int>& KelGlobal::Shuffle(std::vector<int>& list) {
  size_t i = list.size();
  while (i > 1) {
    // Drawn before `i` drops, so the last open entry can also be swapped with itself; leaving that
    // case out would make some orders impossible.
    const auto k = static_cast<size_t>(Random::Range(0, static_cast<int32_t>(i)));
    --i;
    std::swap(list[k], list[i]);
  }
  return list;
}

namespace {
void CollectDescendants(Transform& t, bool includeInactive, std::vector<Transform*>& out) {
  for (Transform* child : t.children()) {
    // Skipping a child skips its whole subtree, which loses nothing: below an inactive object
    // nothing is active in the hierarchy.
    if (!includeInactive && !child->gameObject().activeInHierarchy()) continue;
    out.push_back(child);
    CollectDescendants(*child, includeInactive, out);
  }
}
}  // namespace

std::vector<Transform*> KelGlobal::GetOnlyChildren(Transform& source, bool includeInactive) {
  std::vector<Transform*> out;
  if (!includeInactive && !source.gameObject().activeInHierarchy()) return out;
  CollectDescendants(source, includeInactive, out);
  return out;
}

void KelGlobal::DestroyChildren(Transform& source, bool includeInactive) {
  // Copy first: destroying never reorders now, but the list is not ours to iterate.
  const std::vector<Transform*> children = source.children();
  for (Transform* child : children) {
    GameObject& obj = child->gameObject();
    if (!includeInactive && !obj.activeInHierarchy()) continue;
    obj.scene().Destroy(obj);
  }
}

void KelGlobal::Kel_KillTween(Tween& tween) {
  if (tween.IsActive()) tween.Kill(false);
}
