#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "platform/render/ImageFile.h"
#include "support/TempDir.h"

namespace {
// The windowed game's first frames of a level, as a picture (empty when no display).
std::optional<ImageFile> Screenshot(const std::string& args) {
  TempDir dir;
  const std::string input = dir.str() + "/in.jsonl";
  std::ofstream(input) << "{\"cmd\":\"advance\",\"seconds\":2.3}\n{\"cmd\":\"screenshot\",\"file\":\"s.png\"}\n"
                          "{\"cmd\":\"quit\"}\n";
  const std::string command = std::string(BRIMFOLD_BINARY) + " --automation --data-dir " + dir.str() + "/data " + args +
                              " < " + input + " 2>/dev/null";
  FILE* p = popen(command.c_str(), "r");
  if (!p) return std::nullopt;
  std::string file;
  char buf[1024];
  while (fgets(buf, sizeof buf, p)) {
    const auto answer = nlohmann::json::parse(buf, nullptr, false);
    if (answer.is_object() && answer.contains("file")) file = answer["file"].get<std::string>();
  }
  pclose(p);
  constexpr int kAnyWindow = 1 << 14;  // a screenshot is no level picture: no size limit of its own
  return file.empty() ? std::nullopt : ImageFile::Load(file, nullptr, kAnyWindow);
}

float Distance(Color a, Color b) { return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b); }

// The colour that covers most of the middle row's central part: the solid board, whatever the
// picture's holes and the menu's labels cover.
Color BoardColour(const ImageFile& shot) {
  std::map<int, std::pair<int, Color>> counts;
  const int y = shot.height() / 2;
  for (int x = shot.width() * 15 / 100; x < shot.width() * 85 / 100; ++x) {
    const Color c = shot.GetPixel(x, y);
    auto& [n, colour] = counts[int(c.r * 31) << 10 | int(c.g * 31) << 5 | int(c.b * 31)];
    ++n;
    colour = c;
  }
  return std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
           return a.second.first < b.second.first;
         })->second.second;
}

TEST(BoardWindow, LevelShowsTheBoardInFrontOfItsBackdropGradient) {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) GTEST_SKIP() << "no display (run under xvfb-run)";
  const auto first = Screenshot("--level 1");
  const auto second = Screenshot("--level 2");
  ASSERT_TRUE(first && second);
  const int w = first->width(), h = first->height();
  // Rows count from the bottom: the top line is the backdrop's top colour, most of the middle
  // row is the board in its theme's colour.
  const Color top1 = first->GetPixel(w / 2, h - 2);
  const Color top2 = second->GetPixel(w / 2, h - 2);
  const Color middle1 = BoardColour(*first);
  const Color middle2 = BoardColour(*second);
  EXPECT_LT(Distance(top1, Color::FromBytes(0x9A, 0xD0, 0xF5)), 0.12f);  // the first gradient of the table
  EXPECT_GT(Distance(top1, top2), 0.1f);                                 // the next level has the next gradient
  for (const Color& board : {middle1, middle2}) {
    EXPECT_GT(std::max({board.r, board.g, board.b}) - std::min({board.r, board.g, board.b}), 0.25f)
        << "a white or grey board";
    EXPECT_GT(board.r + board.g + board.b, 1.2f) << "a dark board";
  }
  EXPECT_GT(Distance(middle1, middle2), 0.3f);  // the next level has the next theme
  EXPECT_GT(Distance(middle1, top1), 0.2f);
}
}  // namespace
