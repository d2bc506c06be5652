#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "support/ChildProcess.h"
#include "support/TempDir.h"

namespace {
using nlohmann::json;

// The bot plays each of the first ten pictures on its own, headless, from a fresh install:
// it must finish the picture within the ten simulated minutes a level is given. One case
// per level, so the runner spreads them over the cores.
class AutoplayLevels : public ::testing::TestWithParam<int> {};

TEST_P(AutoplayLevels, TheBotFinishesTheLevelWithinTenSimulatedMinutes) {
  TempDir dir;
  const int level = GetParam();
  const std::string out = RunCommand(std::string(BRIMFOLD_BINARY) + " --headless --level " + std::to_string(level) +
                                     " --autoplay 1 --data-dir " + dir.str() + "/data 2>/dev/null");
  const json j = json::parse(out, nullptr, false);
  ASSERT_FALSE(j.is_discarded()) << out;
  EXPECT_EQ(j["level"], level);
  EXPECT_EQ(j["world"], "NORMAL");
  EXPECT_TRUE(j["completed"].get<bool>()) << out;
  EXPECT_EQ(j["holesLeft"], 0) << out;
  EXPECT_LE(j["seconds"].get<double>(), 600.0) << out;
}

INSTANTIATE_TEST_SUITE_P(FirstTen, AutoplayLevels, ::testing::Range(1, 11),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return "Level" + std::to_string(info.param);
                         });
}  // namespace
