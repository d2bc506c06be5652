#pragma once
// A text label that reads markup: <sprite=N> (N = 0 is the coin icon) drawn inline at the
// height of the text, <color=#RRGGBB[AA]> or a colour name ... </color>, <b> ... </b>,
// <size=N> or <size=N%> ... </size>, and <br> for a line break. A tag it does not know is
// shown as written, so a typo in a label is visible rather than silently lost.
#include <string>
#include <vector>

#include "platform/ui/Label.h"

struct RichTextRun {
  std::string text;  // empty for a sprite or a line break
  Color color;
  float size = 0;  // line height in canvas units
  bool bold = false;
  int sprite = -1;  // sprite index, or -1 for text
  bool lineBreak = false;
  bool operator==(const RichTextRun&) const = default;
};

class RichText : public Label {
 public:
  // Splits `text` into runs of one style; `color` and `size` are the label's own.
  static std::vector<RichTextRun> Parse(const std::string& text, Color color, float size);

  std::vector<RichTextRun> runs() const { return Parse(text, color, fontSize); }
  std::string displayText() const override;
  std::unique_ptr<Component> Clone() const override { return std::make_unique<RichText>(*this); }
};
