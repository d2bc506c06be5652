#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/BalanceReport.h"
#include "platform/core/BuildConfig.h"

namespace {
AutoPlayer::LevelReport Row(int level, double seconds, bool completed) {
  AutoPlayer::LevelReport r;
  r.level = level;
  r.seconds = seconds;
  r.completed = completed;
  return r;
}

// The pace column of the table row of `level`.
std::string Pace(const std::string& table, int level) {
  std::istringstream in(table);
  for (std::string line; std::getline(in, line);)
    if (line.rfind("| " + std::to_string(level) + " |", 0) == 0) {
      const size_t end = line.rfind(" |");
      const size_t start = line.rfind("| ", end - 1) + 2;
      return line.substr(start, end - start);
    }
  return "(no row)";
}

class BalancePace : public ::testing::Test {
 protected:
  void TearDown() override { BuildConfig::Unload(); }
};

// Levels the bot needs longer for than the configured threshold are marked "long"; without a
// threshold in the configuration it is five minutes, and a threshold that is no number of
// seconds is refused naming the field.
TEST_F(BalancePace, LevelsOverTheConfiguredThresholdAreMarkedLong) {
  const std::vector<AutoPlayer::LevelReport> rows = {Row(1, 120, true), Row(2, 310, true), Row(3, 600, false)};
  const struct {
    const char* config;
    const char* pace1;
    const char* pace2;
  } cases[] = {
      {R"({})", "", "long"},
      {R"({"balance":{"longLevelSeconds":100}})", "long", "long"},
      {R"({"balance":{"longLevelSeconds":400}})", "", ""},
  };
  for (const auto& c : cases) {
    BuildConfig::LoadText(c.config, "build.json");
    const std::string table = BalanceReport::Markdown(rows);
    EXPECT_EQ(Pace(table, 1), c.pace1) << c.config;
    EXPECT_EQ(Pace(table, 2), c.pace2) << c.config;
    EXPECT_EQ(Pace(table, 3), "long") << c.config;
  }
  for (const char* bad : {R"({"balance":{"longLevelSeconds":0}})", R"({"balance":{"longLevelSeconds":"soon"}})"}) {
    BuildConfig::LoadText(bad, "build.json");
    try {
      BalanceReport::LongSeconds();
      ADD_FAILURE() << bad;
    } catch (const ConfigError& e) {
      EXPECT_NE(std::string(e.what()).find("balance.longLevelSeconds"), std::string::npos) << e.what();
    }
  }
}
}  // namespace
