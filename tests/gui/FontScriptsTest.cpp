// The window's fonts draw the letters of every language of the game's texts, not boxes.
#include <gtest/gtest.h>

#include "gui/GuiFixture.h"
#include "localisation/StringTable.h"
#include "platform/ui/UiSystem.h"

namespace {
class FontScriptsTest : public GuiFixture {
 protected:
  void SetUp() override {
    UiSystem::RequireGlyphs(StringTable::AllText(StringTable::Load(StringTable::DefaultPath())));
    GuiFixture::SetUp();
  }
};
}  // namespace

TEST_F(FontScriptsTest, EveryTextOfTheTableHasItsLettersInBothFonts) {
  if (IsSkipped()) return;
  for (const auto& [key, texts] : StringTable::Load(StringTable::DefaultPath()))
    for (const std::string& text : texts) {
      EXPECT_TRUE(UiSystem::CanDraw(text)) << text;
      EXPECT_TRUE(UiSystem::CanDraw(text, true)) << text;
    }
  // A character no text of the table uses stays out of the atlas.
  EXPECT_FALSE(UiSystem::CanDraw("鬱"));
}
