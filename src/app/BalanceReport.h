#pragma once
// The balancing report: the autoplay bot plays a range of levels and the result is written
// as a table (level, holes, simulated seconds, touches, cubes returned, completed) in CSV and
// Markdown and as a difficulty curve picture, so a designer sees the curve without playing; the
// Markdown table marks the levels a player may find too long.
#include <string>
#include <vector>

#include "bot/AutoPlayer.h"

class Engine;

class BalanceReport {
 public:
  struct Range {
    int first = 1, last = 10;
  };
  // "A-B" (1 ≤ A ≤ B) or a single level "A"; false with the reason otherwise.
  static bool ParseRange(const std::string& text, Range& out, std::string* why);

  // After the scene is built, before its first frame: `level` becomes the reached level of the
  // world played, so the board built at start is that level and the game goes on from it as
  // it would for a player who got there.
  static void StartAt(int level);
  // Plays `count` levels from the one built at start, one after another, on the engine's
  // virtual clock, the bot's hand seeded with `seed`; returns the bot's reports.
  static std::vector<AutoPlayer::LevelReport> Play(Engine& engine, int count, int32_t seed = 1);

  // Writes balance.csv, balance.md and balance.png into `folder` (made if missing); throws
  // std::runtime_error naming the file that cannot be written.
  static void Write(const std::vector<AutoPlayer::LevelReport>& rows, const std::string& folder);

  static std::string Csv(const std::vector<AutoPlayer::LevelReport>& rows);
  // The table; a level whose bot time exceeds LongSeconds() is marked "long".
  static std::string Markdown(const std::vector<AutoPlayer::LevelReport>& rows);
  // The simulated seconds per level as bars (green: completed, amber: completed but long,
  // red: not), with a line every minute and an amber line at LongSeconds().
  static bool WriteCurve(const std::vector<AutoPlayer::LevelReport>& rows, const std::string& path);
  // The build configuration's "balance.longLevelSeconds" (default 300); throws ConfigError when
  // it is not a positive number.
  static double LongSeconds();
};
