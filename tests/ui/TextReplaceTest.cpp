/*
 * Runs the game-name swap on a headless scene and compares label texts before and after. The
 * manager takes the old and new names from its fields, and LoadLevelSetData carries the swap to
 * labels whose object has a textReplace. The second test calls ApplyText directly, without a
 * manager.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"
#include "support/HeadlessFixture.h"
#include "ui/CustomText_Manager.h"
#include "ui/textReplace.h"

namespace {
class TextReplace : public HeadlessFixture {};

TEST_F(TextReplace, ReplacesTheNameInPlainAndRichLabelsActiveOrNot) {
  GameObject& canvas = scene().CreateObject("Canvas");
  GameObject& plainObj = scene().CreateObject("Title", &canvas.transform());
  Text& plain = plainObj.AddComponent<Text>();
  plain.text = "Welcome to Blocks! Blocks is fun.";
  plainObj.AddComponent<textReplace>();
  GameObject& richObj = scene().CreateObject("Credits", &canvas.transform());
  RichText& rich = richObj.AddComponent<RichText>();
  rich.text = "<b>Blocks</b> <sprite=0>";
  richObj.AddComponent<textReplace>();
  // An inactive object must still be found and rewritten.
  richObj.SetActive(false);
  // Has no textReplace, so its matching text must survive.
  GameObject& untouchedObj = scene().CreateObject("Other", &canvas.transform());
  Text& untouched = untouchedObj.AddComponent<Text>();
  untouched.text = "Blocks";

  CustomText_Manager& m = scene().CreateObject("Names").AddComponent<CustomText_Manager>();
  m.CurrentGameName = "Blocks";
  m.RequiredGameName = "Cubes";
  m.LoadLevelSetData();
  EXPECT_EQ(plain.text, "Welcome to Cubes! Cubes is fun.");
  EXPECT_EQ(rich.text, "<b>Cubes</b> <sprite=0>");
  EXPECT_EQ(untouched.text, "Blocks");
  // Counts labels, not occurrences: the name occurs three times across the two labels.
  EXPECT_TRUE(Log::Contains("2 replaced"));

  // The shown name is now the current one: a second run replaces it again.
  m.RequiredGameName = "CubesCubes";
  // The new name contains the old one, so inserted text must not be scanned again.
  m.LoadLevelSetData();
  EXPECT_EQ(plain.text, "Welcome to CubesCubes! CubesCubes is fun.");
}

TEST_F(TextReplace, EmptySourceOrMissingLabelChangesNothing) {
  GameObject& obj = scene().CreateObject("Title");
  Text& text = obj.AddComponent<Text>();
  text.text = "abc";
  textReplace& r = obj.AddComponent<textReplace>();
  // An empty search string matches at every position, so it must be a no-op.
  r.ApplyText("", "x");
  EXPECT_EQ(text.text, "abc");
  scene().CreateObject("Bare").AddComponent<textReplace>().ApplyText("a", "b");
}
}  // namespace
