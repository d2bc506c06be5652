/*
 * Checks how a level range is parsed from text, and that a played run ends up unchanged in the
 * written report. The play test builds the scene, sets the first level, lets the bot play, then
 * writes the rows to a temporary folder and reads the CSV and the curve image back. The returned
 * rows are the reference that the CSV lines are compared with.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/BalanceReport.h"
#include "platform/render/ImageFile.h"
#include "scene/GameScene.h"
#include "support/HeadlessFixture.h"

namespace {
// A final newline adds no empty entry, so a header and three rows count as four lines.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

TEST(BalanceReport, LevelRangesParseOrSayWhy) {
  // A single number is a range with equal ends; level 0, a reversed range and a missing end are
  // refused.
  const std::tuple<const char*, bool, int, int> cases[] = {
      {"1-10", true, 1, 10}, {"7", true, 7, 7},   {"3-3", true, 3, 3}, {"0-4", false, 0, 0}, {"5-2", false, 0, 0},
      {"a-b", false, 0, 0},  {"1-", false, 0, 0}, {"-3", false, 0, 0}, {"", false, 0, 0}};
  for (const auto& [text, ok, first, last] : cases) {
    BalanceReport::Range r;
    std::string why;
    EXPECT_EQ(BalanceReport::ParseRange(text, r, &why), ok) << text;
    if (ok) {
      EXPECT_EQ(r.first, first) << text;
      EXPECT_EQ(r.last, last) << text;
    } else {
      // The reason must name the option, so that whoever typed it knows which argument to correct.
      EXPECT_NE(why.find("--levels"), std::string::npos) << text;
    }
  }
}

class BalanceReportPlay : public HeadlessFixture {};

// Three levels from level 2: three rows, in order, each the bot's own line.
TEST_F(BalanceReportPlay, ThreeLevelsGiveThreeRowsMatchingTheBot) {
  GameScene::Build(scene());
  BalanceReport::StartAt(2);
  const auto rows = BalanceReport::Play(*engine, 3);
  ASSERT_EQ(rows.size(), 3u);
  TempDir out;
  BalanceReport::Write(rows, out.path().string());
  std::ifstream csv(out.path() / "balance.csv");
  const std::vector<std::string> lines = Lines(std::string(std::istreambuf_iterator<char>(csv), {}));
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], "level,holes,seconds,touches,cubes_returned,completed");
  for (size_t i = 0; i < 3; ++i) {
    const auto& r = rows[i];
    // Rows count up from the starting level, so row 0 is level 2 and row 2 is level 4.
    EXPECT_EQ(r.level, static_cast<int>(i) + 2);
    char expected[128];
    // The counts are cast to long long so that they match %lld whatever integer type the row uses.
    std::snprintf(expected, sizeof expected, "%d,%d,%.2f,%lld,%lld,%s", r.level, r.holes, r.seconds,
                  static_cast<long long>(r.touches), static_cast<long long>(r.catchReturns),
                  r.completed ? "yes" : "no");
    EXPECT_EQ(lines[i + 1], expected);
  }
  EXPECT_EQ(Lines(BalanceReport::Markdown(rows)).size(), 2u + 3u + 2u);
  const auto curve = ImageFile::Load((out.path() / "balance.png").string(), nullptr, 4096);
  ASSERT_TRUE(curve);
  EXPECT_EQ(curve->width(), 960);
}
}  // namespace
