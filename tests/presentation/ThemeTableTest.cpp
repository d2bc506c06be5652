/*
 * Loads theme tables from JSON into a ThemeManager. The shipped table is checked for enough
 * entries and for colours that can be told apart on screen. Broken tables are then written to the
 * fixture's data directory, and each must raise a DataError that names the path and the faulty
 * field.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>

#include "platform/core/DataNode.h"
#include "presentation/ThemeManager.h"
#include "scene/ThemeTable.h"
#include "support/HeadlessFixture.h"

namespace {
class ThemeTableFile : public HeadlessFixture {
 protected:
  std::string Write(const std::string& text) {
    const std::string path = dataDir.str() + "/themes.json";
    std::ofstream(path) << text;
    return path;
  }
  ThemeManager& Manager() { return scene().CreateObject("themes").AddComponent<ThemeManager>(); }
};

TEST_F(ThemeTableFile, ShippedTableHasEnoughThemesAndGradients) {
  ThemeManager& tm = Manager();
  ThemeTable::Load(ThemeTable::DefaultPath(), tm);
  EXPECT_GE(tm.themes.size(), 8u);
  EXPECT_GE(tm.OuterGradients.size(), 6u);
  EXPECT_EQ(tm.OuterGradients[0].TopColor, Color::FromBytes(0x9A, 0xD0, 0xF5));
  // Every board is coloured, and its loose cubes stand out against it.
  for (size_t i = 0; i < tm.themes.size(); ++i) {
    const ThemeManager::Theme& t = tm.themes[i];
    const Color b = t.boardColor;
    // The spread between the largest and smallest channel is 0 for a grey. 9AD0F5, for example,
    // gives (245 - 154) / 255, about 0.36, and would pass.
    EXPECT_GT(std::max({b.r, b.g, b.b}) - std::min({b.r, b.g, b.b}), 0.3f) << "theme " << i << " board is grey";
    const Color d = t.boardColor - t.movingCubeColor;
    // Channel differences are summed, so 0.2 in each of the three channels makes 0.6 and is
    // enough.
    EXPECT_GT(std::abs(d.r) + std::abs(d.g) + std::abs(d.b), 0.5f) << "theme " << i << " cubes blend into the board";
  }
}

TEST_F(ThemeTableFile, BadEntriesNameTheFileAndField) {
  struct Case {
    const char* text;
    const char* mentions;
  };
  // The first case has an empty gradient list too, so the bad theme colour has to be met before
  // that.
  const Case cases[] = {
      {R"({"themes":[{"movingCubeColor":"F2F2F2","fogColor":"nothex"}],"outerGradients":[],"outerColors":[]})",
       "fogColor"},
      {R"({"themes":[],"outerGradients":[{"top":"FFFFFF","middle":"FFFFFF","bottom":"FFFFFF"}],"outerColors":[]})",
       "themes"},
      {R"({"themes":[{"movingCubeColor":"F2F2F2","fogColor":"F2F2F2"}],"outerColors":[]})", "outerGradients"},
  };
  for (const Case& c : cases) {
    const std::string path = Write(c.text);
    try {
      // Manager() adds a new object on each pass, so nothing from one case reaches the next.
      ThemeTable::Load(path, Manager());
      ADD_FAILURE() << "accepted " << c.text;
    } catch (const DataError& e) {
      EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.mentions), std::string::npos) << e.what();
    }
  }
}
}  // namespace
