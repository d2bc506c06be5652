#include "app/BalanceReport.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "app/AutoplaySession.h"
#include "level/Level_Creator.h"
#include "platform/core/BuildConfig.h"
#include "platform/render/ImageFile.h"
#include "platform/runtime/Engine.h"

namespace {
constexpr int kWidth = 960, kHeight = 540, kMargin = 40;
constexpr Color32 kBackground{0xF7, 0xF4, 0xEE, 0xFF};
constexpr Color32 kGrid{0xDD, 0xD8, 0xCE, 0xFF};
constexpr Color32 kAxis{0x3B, 0x3F, 0x5C, 0xFF};
constexpr Color32 kDone{0x37, 0xC8, 0x71, 0xFF};
constexpr Color32 kFailed{0xFF, 0x5A, 0x5F, 0xFF};
constexpr Color32 kLong{0xF5, 0xA6, 0x23, 0xFF};
// Where a player may give up: a level the bot needs longer than this for, unless the build
// configuration's "balance.longLevelSeconds" says otherwise.
constexpr double kDefaultLongSeconds = 300;

// from_chars stops at the first character it cannot use, so the end pointer is compared too: "12"
// passes, "12x" and an empty text fail, and a number too big for int sets the error code.
bool ParseInt(std::string_view s, int& out) {
  const auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  return !s.empty() && r.ec == std::errc{} && r.ptr == s.data() + s.size();
}

std::string Seconds(double s) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", s);
  return buf;
}

// The end coordinates are exclusive, and the loops are clipped to the image, so a rectangle
// reaching outside it draws just its visible part.
void FillRect(ImageFile& img, int x0, int y0, int x1, int y1, Color32 c) {
  for (int y = std::max(0, y0); y < std::min(img.height(), y1); ++y)
    for (int x = std::max(0, x0); x < std::min(img.width(), x1); ++x) img.SetPixel(x, y, c);
}

void WriteText(const std::string& path, const std::string& text) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  // The flush pushes buffered text out now, so a full disk is noticed here and not lost when the
  // stream is destroyed.
  if (!(f << text) || !f.flush()) throw std::runtime_error("cannot write " + path);
}
}  // namespace

// Splits at the first dash: "3-7" gives 3 and 7, and "5" gives 5 and 5. "-5" fails because the
// part before the dash is empty. `out` is left untouched on failure, and `why` may be null.
bool BalanceReport::ParseRange(const std::string& text, Range& out, std::string* why) {
  const size_t dash = text.find('-');
  Range r;
  const bool ok = dash == std::string::npos ? ParseInt(text, r.first) && (r.last = r.first, true)
                                            : ParseInt(std::string_view(text).substr(0, dash), r.first) &&
                                                  ParseInt(std::string_view(text).substr(dash + 1), r.last);
  if (!ok || r.first < 1 || r.last < r.first || r.last > 1000000) {
    if (why) *why = "--levels: expected A-B with 1 <= A <= B, got '" + text + "'";
    return false;
  }
  out = r;
  return true;
}

void BalanceReport::StartAt(int level) {
  if (Level_Creator* lc = Level_Creator::instance) {
    // The call is given a difference, not a level: with 4 reached and 10 asked for, it receives 6.
    lc->IncrementLevel(level - lc->progress.Reached(lc->worldtype));
    lc->startLevel = -1;
  }
}

std::vector<AutoPlayer::LevelReport> BalanceReport::Play(Engine& engine, int count, int32_t seed) {
  AutoplaySession session(engine, count, nullptr, {}, seed);
  while (!session.finished() && !engine.quitRequested()) engine.Step();
  return session.bot().levelReports();
}

std::string BalanceReport::Csv(const std::vector<AutoPlayer::LevelReport>& rows) {
  std::string out = "level,holes,seconds,touches,cubes_returned,completed\n";
  for (const auto& r : rows)
    out += std::to_string(r.level) + "," + std::to_string(r.holes) + "," + Seconds(r.seconds) + "," +
           std::to_string(r.touches) + "," + std::to_string(r.catchReturns) + "," + (r.completed ? "yes" : "no") + "\n";
  return out;
}

double BalanceReport::LongSeconds() {
  const std::string field = "balance.longLevelSeconds";
  const double s = BuildConfig::IsLoaded() ? BuildConfig::NumberOr(field, kDefaultLongSeconds) : kDefaultLongSeconds;
  if (!std::isfinite(s) || s <= 0) throw BuildConfig::FieldError(field, "must be a positive number of seconds");
  return s;
}

std::string BalanceReport::Markdown(const std::vector<AutoPlayer::LevelReport>& rows) {
  const double longer = LongSeconds();
  std::string out = "| level | holes | simulated seconds | touches | cubes returned | completed | pace |\n";
  out += "|---:|---:|---:|---:|---:|:---:|:---:|\n";
  for (const auto& r : rows)
    out += "| " + std::to_string(r.level) + " | " + std::to_string(r.holes) + " | " + Seconds(r.seconds) + " | " +
           std::to_string(r.touches) + " | " + std::to_string(r.catchReturns) + " | " + (r.completed ? "yes" : "no") +
           " | " + (r.seconds > longer ? "long" : "") + " |\n";
  out += "\n![difficulty curve](balance.png)\n";
  return out;
}

bool BalanceReport::WriteCurve(const std::vector<AutoPlayer::LevelReport>& rows, const std::string& path) {
  ImageFile img(kWidth, kHeight, std::vector<Color32>(static_cast<size_t>(kWidth) * kHeight, kBackground));
  const double longer = LongSeconds();
  double longest = std::max(60.0, longer);
  for (const auto& r : rows) longest = std::max(longest, r.seconds);
  const double top = std::ceil(longest / 60) * 60;
  const int plotH = kHeight - 2 * kMargin, plotW = kWidth - 2 * kMargin;
  // Rows count from the bottom line: y = kMargin is the axis.
  for (double s = 60; s <= top; s += 60) {
    const int y = kMargin + static_cast<int>(s / top * plotH);
    FillRect(img, kMargin, y, kWidth - kMargin, y + 1, kGrid);
  }
  if (!rows.empty()) {
    const int slot = plotW / static_cast<int>(rows.size());
    const int gap = std::max(1, slot / 5);
    for (size_t i = 0; i < rows.size(); ++i) {
      const int x = kMargin + static_cast<int>(i) * slot;
      const int h = std::max(2, static_cast<int>(rows[i].seconds / top * plotH));
      const Color32 c = !rows[i].completed ? kFailed : rows[i].seconds > longer ? kLong : kDone;
      FillRect(img, x + gap, kMargin, x + slot - gap, kMargin + h, c);
    }
  }
  const int longY = kMargin + static_cast<int>(longer / top * plotH);
  FillRect(img, kMargin, longY, kWidth - kMargin, longY + 2, kLong);
  FillRect(img, kMargin, kMargin - 3, kWidth - kMargin, kMargin, kAxis);
  FillRect(img, kMargin - 3, kMargin - 3, kMargin, kHeight - kMargin, kAxis);
  return img.WritePng(path);
}

void BalanceReport::Write(const std::vector<AutoPlayer::LevelReport>& rows, const std::string& folder) {
  namespace fs = std::filesystem;
  // The error code keeps create_directories from throwing; whether the folder exists afterwards is
  // what decides.
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (!fs::is_directory(folder, ec)) throw std::runtime_error("cannot make the report folder " + folder);
  WriteText((fs::path(folder) / "balance.csv").string(), Csv(rows));
  WriteText((fs::path(folder) / "balance.md").string(), Markdown(rows));
  const std::string png = (fs::path(folder) / "balance.png").string();
  if (!WriteCurve(rows, png)) throw std::runtime_error("cannot write " + png);
}
