#pragma once
// Base of the two text labels: the plain Text and the RichText that understands tags.
// Sizes are canvas units (the height of a line of text).
#include <string>

#include "platform/ui/Graphic.h"

class Label : public Graphic {
 public:
  enum class Align { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

  std::string text;
  float fontSize = 48;
  Align alignment = Align::Center;
  bool wrap = true;    // break lines at the rectangle's width
  bool shadow = true;  // soft shadow under the letters, the game's usual look

  void SetText(std::string value) { text = std::move(value); }
  void DescribeForDriver(std::map<std::string, FieldValue>& out) const override;
  // Text as it reads on screen, tags removed.
  virtual std::string displayText() const { return text; }
};
