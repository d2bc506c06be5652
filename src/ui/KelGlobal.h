#pragma once
// The game's shared helpers: the coin-label number formatter, hex colour parsing, colour
// brightening, a null-safe show/hide, the integer shuffle and walks over a transform's
// children. Everything is static; the only state is the formatter's suffix table.
#include <map>
#include <string>
#include <vector>

#include "platform/math/Color.h"

class GameObject;
class Transform;
class Tween;

class KelGlobal {
 public:
  // Character code of 'a': first letter of the two-letter suffixes past the table.
  static constexpr int charA = 97;
  // Power-of-1000 exponent → suffix.
  static const std::map<int, std::string>& units();

  // 1234567 → "1.23m"; below 1 (negatives included) "0"; below 1000 the rounded integer.
  static std::string FormatNumber(double value);
  // As FormatNumber with trailing decimal zeros dropped: 1500 → "1.5k", 1000 → "1k".
  static std::string FormatNumber_Without_Decimal_Zero(double value);

  // "RRGGBB" or "RRGGBBAA" (no '#', either case). A malformed text logs and reads as black.
  static Color HexToColor(const std::string& hex);
  // Red, green and blue multiplied by `factor` and capped at 1; alpha kept.
  static Color Color_DarkenLight(Color color, float factor);

  // Shows or hides the object; a missing object is ignored.
  static void CustomActive(GameObject* object, bool active);

  // In-place shuffle from the back (Fisher–Yates on the engine's random source).
  static std::vector<int>& Shuffle(std::vector<int>& list);

  // Every descendant at any depth in hierarchy order, without `source` itself; inactive
  // ones only when `includeInactive`.
  static std::vector<Transform*> GetOnlyChildren(Transform& source, bool includeInactive);
  // Destroys the direct children (inactive ones only when `includeInactive`) at the end
  // of the frame.
  static void DestroyChildren(Transform& source, bool includeInactive);

  // Stops the tween at once without completing it; a dead or empty handle is ignored.
  static void Kel_KillTween(Tween& tween);

 private:
  static std::string Format(double value, bool keepDecimalZeros);
};
