#pragma once
// Base of the two text labels: the plain Text and the RichText that understands tags.
// Sizes are canvas units (the height of a line of text). The display font (bold, rounded) is
// for headings, numbers and buttons; an outline keeps white text readable on any colour.
#include <string>

#include "platform/ui/Graphic.h"

class Label : public Graphic {
 public:
  enum class Align { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };
  enum class Font { Body, Display };

  std::string text;
  float fontSize = 48;
  Align alignment = Align::Center;
  bool wrap = true;    // break lines at the rectangle's width
  bool shadow = true;  // soft shadow under the letters, the game's usual look
  Font font = Font::Body;
  float outlineWidth = 0;  // canvas units around every letter; 0: none
  Color outlineColor = Color::FromBytes(0x2B, 0x2D, 0x42);

  void SetText(std::string value) { text = std::move(value); }
  void DescribeForDriver(std::map<std::string, FieldValue>& out) const override;
  // Text as it reads on screen, tags removed.
  virtual std::string displayText() const { return text; }
};
