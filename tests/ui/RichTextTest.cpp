/*
 * Checks RichText::Parse against a table that pairs marked-up text with the exact runs it must
 * yield, in order, for white text of size 40. The small builders fill in those defaults, so a row
 * spells out only what its tags change.
 */
#include <gtest/gtest.h>

#include "platform/ui/RichText.h"

namespace {
const Color kBase = Color::white();
const Color kGold = Color::FromBytes(0xFF, 0xC8, 0x00);

// The -1 means no sprite; Sprite does the reverse and leaves the text empty.
RichTextRun T(std::string text, Color c = kBase, float size = 40, bool bold = false) {
  return {std::move(text), c, size, bold, -1, false};
}
RichTextRun Sprite(int index, Color c = kBase, float size = 40) { return {"", c, size, false, index, false}; }
RichTextRun Break() { return {"", kBase, 40, false, -1, true}; }
}  // namespace

TEST(RichText, ParsesTagsIntoStyledRuns) {
  struct Case {
    std::string text;
    std::vector<RichTextRun> runs;
  };
  // A size in percent is taken of the base, so 50% of 40 gives 20, while a bare 60 replaces it.
  const std::vector<Case> cases = {
      {"250", {T("250")}},
      {"<sprite=0> 250", {Sprite(0), T(" 250")}},
      {"+<sprite=0>", {T("+"), Sprite(0)}},
      {"<sprite index=2>", {Sprite(2)}},
      {"<color=#FFC800>x2</color> bonus", {T("x2", kGold), T(" bonus")}},
      {"<color=#FFC80080>half", {T("half", kGold.WithAlpha(128 / 255.0f))}},
      {"<b>Go</b>!", {T("Go", kBase, 40, true), T("!")}},
      {"<size=50%>small</size><size=60>big", {T("small", kBase, 20), T("big", kBase, 60)}},
      {"a<br>b\nc", {T("a"), Break(), T("b"), Break(), T("c")}},
      {"<color=#FFC800><sprite=0></color>", {Sprite(0, kGold)}},
      // Tags it does not know, and broken ones, stay visible as written.
      {"<wave>hi</wave>", {T("<wave>hi</wave>")}},
      {"<sprite=x> and <color=#12>", {T("<sprite=x> and <color=#12>")}},
      {"5 < 6", {T("5 < 6")}},
      {"</color></b>closing only", {T("closing only")}},
  };
  for (const Case& c : cases) EXPECT_EQ(RichText::Parse(c.text, kBase, 40), c.runs) << c.text;
}
