#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

// Defined with the drawing code, which knows the fonts.
Vector2 MeasureWithFonts(const std::string& text, float sizePx, float wrapWidth);

Vector2 UiSystem::MeasureText(const std::string& text, float sizePx, float wrapWidth) {
  if (fontsLoaded()) return MeasureWithFonts(text, sizePx, wrapWidth);
  // Without fonts: DejaVu Sans Bold averages a little over half the line height per letter.
  const float advance = sizePx * 0.62f;
  size_t longest = 0, lines = 1, lineLetters = 0;
  const size_t perLine = wrapWidth > 0 ? std::max<size_t>(1, static_cast<size_t>(wrapWidth / advance)) : SIZE_MAX;
  for (unsigned char c : text) {
    if ((c & 0xC0) == 0x80) continue;  // continuation bytes of one UTF-8 letter
    if (c == '\n' || lineLetters >= perLine) {
      longest = std::max(longest, lineLetters);
      ++lines;
      lineLetters = c == '\n' ? 0 : 1;
      continue;
    }
    ++lineLetters;
  }
  longest = std::max(longest, lineLetters);
  return {static_cast<float>(longest) * advance, static_cast<float>(lines) * sizePx * 1.15f};
}
