/*
 * Starts the real game three times on one data folder, moving its clock with --clock-offset, and
 * compares the milestones each start sends. The starts must run in this order, as each depends on
 * what the earlier ones stored in the folder.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "support/ChildProcess.h"
#include "support/TempDir.h"

using nlohmann::json;

namespace {
// One start of the game on `dir`, 4 s long, answering the app-analytics events it sent (the
// milestones: "Launch" comes at 5 s).
std::vector<std::string> MilestonesOfAStart(const TempDir& dir, const std::string& options) {
  const std::string out = RunCommand(
      "printf '{\"cmd\":\"advance\",\"seconds\":4}\\n{\"cmd\":\"events\"}\\n{\"cmd\":\"quit\"}\\n' | " BRIMFOLD_BINARY
      " --headless --automation --data-dir " +
      dir.str() + " " + options + " 2>/dev/null");
  std::vector<std::string> names;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) {
    const json answer = json::parse(line);
    if (answer.contains("events"))
      for (const json& e : answer["events"])
        if (e["service"] == "appAnalytics") names.push_back(e["name"]);
  }
  return names;
}
}  // namespace

TEST(RetentionProgram, ASecondStartADayLaterSendsTheDayOneMilestone) {
  TempDir dir;
  EXPECT_EQ(MilestonesOfAStart(dir, ""), std::vector<std::string>{"fb_sessions_1"});
  // 86400 s is one day after the first start and brings day_1. 90000 s is 25 hours, still the same
  // day count, so nothing is sent again.
  EXPECT_EQ(MilestonesOfAStart(dir, "--clock-offset 86400"), std::vector<std::string>{"day_1"});
  EXPECT_EQ(MilestonesOfAStart(dir, "--clock-offset 90000"), std::vector<std::string>{});
}
