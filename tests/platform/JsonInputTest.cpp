/*
 * Holds JSON parsing to a limit of 64 nested levels and checks that the game's readers refuse a
 * deeper document, each in its own way: an exception, an empty result or a log entry. The first
 * test probes the limit itself. The second feeds one very deep value to readers that take text
 * directly, then plants it in stored settings for the services to find.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/core/DataNode.h"
#include "platform/core/JsonInput.h"
#include "platform/core/Log.h"
#include "platform/services/AnalyticsBatch.h"
#include "platform/services/DesktopNotifications.h"
#include "platform/services/LocalGameServices.h"
#include "platform/services/RemoteConfig.h"
#include "platform/storage/AnalyticsEvent.h"
#include "platform/storage/SettingKey.h"
#include "support/HeadlessFixture.h"

namespace {
// Nested(2) gives [[1]]. Brackets within inside add their own levels on top.
std::string Nested(size_t levels, const std::string& inside = "1") {
  return std::string(levels, '[') + inside + std::string(levels, ']');
}
// Deep enough that walking it recursively runs out of stack.
const std::string kDeep = Nested(1'000'000);

class JsonInputTest : public HeadlessFixture {};
}  // namespace

TEST(JsonInput, NestingStopsAtTheLimitAndTheReasonIsGiven) {
  std::string why;
  EXPECT_EQ(JsonInput::Parse(Nested(64), &why).dump(), Nested(64));
  // Objects and arrays count alike: one outer object, 62 arrays and one inner object make exactly
  // 64.
  const std::string objects = R"({"a":)" + Nested(62, R"({"b":2})") + "}";
  EXPECT_FALSE(JsonInput::Parse(objects).is_discarded());
  const std::pair<std::string, std::string> refused[] = {
      {Nested(65), "nests deeper than 64 levels"},
      {Nested(65, ""), "nests deeper than 64 levels"},
      {R"({"a":)" + kDeep + "}", "nests deeper than 64 levels"},
      {"{\"a\":", "not valid JSON"},
      {"", "not valid JSON"},
  };
  for (const auto& [text, reason] : refused) {
    why.clear();
    EXPECT_TRUE(JsonInput::Parse(text, &why).is_discarded()) << text.substr(0, 40);
    EXPECT_EQ(why, reason) << text.substr(0, 40);
    EXPECT_TRUE(JsonInput::ParseOrdered(text).is_discarded()) << text.substr(0, 40);
  }
}

// What the game reads from files, downloads and its own settings, written by a hostile hand.
TEST_F(JsonInputTest, EveryReaderRefusesADocumentNestedTooDeep) {
  const std::string deepObject = R"({"CgkI":{"p1":)" + kDeep + "}}";
  try {
    DataNode::Parse(deepObject, "scene.json");
    ADD_FAILURE() << "a deep scene document was taken";
  } catch (const DataError& e) {
    EXPECT_STREQ(e.what(), "scene.json: nests deeper than 64 levels");
  }
  EXPECT_FALSE(AnalyticsParametersFromJson(R"({"level":)" + kDeep + "}"));
  std::string error;
  EXPECT_FALSE(AnalyticsBatch::FromJson(R"({"batch":"b","install":"i","events":[)" + kDeep + "]}", error));

  // Planted before the services are made, so they meet the bad values whether they read the store
  // when made or when asked.
  SettingKey<std::string>{"gameServicesScores", SettingStore::Plain, ""}.Set(deepObject);
  SettingKey<std::string>{"localNotifications", SettingStore::Plain, ""}.Set("[" + deepObject + "]");
  SettingKey<std::string>{"remoteConfigFetched", SettingStore::Plain, ""}.Set(
      R"({"address":"http://127.0.0.1:1/remote_config.json","time":"0","values":)" + deepObject + "}");
  EXPECT_TRUE(LocalGameServices("").Scores("CgkI").empty());
  EXPECT_TRUE(DesktopNotifications(false).Scheduled().empty());
  // Making the object is enough to read the stored values and log the refusal.
  RemoteConfig remote("");
  EXPECT_TRUE(Log::Contains("Remote configuration: the stored values are damaged and were passed over"));
}
