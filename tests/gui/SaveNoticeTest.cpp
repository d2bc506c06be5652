#include <gtest/gtest.h>

#include <filesystem>

#include "gui/GuiFixture.h"
#include "platform/render/PixelBuffer.h"
#include "platform/storage/SettingsDatabase.h"

namespace {
class SaveNoticeTest : public GuiFixture {
 protected:
  // Pixels of the notice's amber lettering along the bottom edge of the next frame.
  int NoticePixels() {
    const PixelBuffer frame = Capture();
    int n = 0;
    for (int y = frame.height - frame.height / 10; y < frame.height; ++y)
      for (int x = 0; x < frame.width; ++x) {
        const Color c = frame.At(x, y);
        n += c.r > 0.85f && c.g > 0.6f && c.g < 0.9f && c.b < 0.4f;
      }
    return n;
  }
};
}  // namespace

TEST_F(SaveNoticeTest, ARunThatCannotSaveSaysSoOnScreen) {
  BuildStage();
  EXPECT_EQ(NoticePixels(), 0);
  // The same game over a save it must not follow: a link to a missing file.
  window->Detach();
  engine.reset();
  std::filesystem::remove(dataDir.path() / "settings.db");
  std::filesystem::create_symlink(dataDir.path() / "gone.db", dataDir.path() / "settings.db");
  StartEngine();
  ASSERT_TRUE(engine->settings()->isInMemoryOnly());
  BuildStage();
  EXPECT_GT(NoticePixels(), 50);
}
