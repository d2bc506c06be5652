/*
 * Covers typed reading of a JSON tree in which every node knows its path from the root. A failed
 * read can therefore name the file and the full field, such as themes[0].top, and the messages are
 * compared whole. Unparsable text and an unreadable file raise the same error type.
 */
#include <gtest/gtest.h>

#include "platform/core/DataNode.h"

namespace {
// Takes the read as a function so that each case can walk down from the root and fail at any step,
// indexing included.
std::string ErrorOf(const DataNode& root, const std::function<void(const DataNode&)>& read) {
  try {
    read(root);
  } catch (const DataError& e) {
    return e.what();
  }
  return "";
}
}  // namespace

TEST(DataNodeTest, ReadsTablesAndNamesTheFieldOfEveryBadValue) {
  const DataNode root = DataNode::Parse(
      R"({"themes":[{"name":"Mint","top":"#A0F0C8","mid":[0.5,0.5,0.5],"count":3,"origin":[0,0,-9]}]})", "themes.json");
  const DataNode theme = root["themes"][0];
  EXPECT_EQ(theme["name"].AsString(), "Mint");
  // The green byte F0 is 240, scaled to 0..1 by 255.
  EXPECT_FLOAT_EQ(theme["top"].AsColor().g, 240.0f / 255);
  // A list of three numbers leaves out alpha, which then defaults to 1.
  EXPECT_FLOAT_EQ(theme["mid"].AsColor().a, 1.0f);
  EXPECT_EQ(theme["origin"].AsVector3(), Vector3(0, 0, -9));
  // The theme has no speed, so the fallback comes back instead of an error.
  EXPECT_EQ(theme.NumberOr("speed", 2.5), 2.5);

  const std::pair<std::function<void(const DataNode&)>, const char*> cases[] = {
      {[](const DataNode& r) { r["themes"][1]; }, "themes.json: field 'themes[1]' is missing"},
      {[](const DataNode& r) { r["themes"][0]["bottom"]; }, "themes.json: field 'themes[0].bottom' is missing"},
      {[](const DataNode& r) { r["themes"][0]["name"].AsColor(); },
       "themes.json: field 'themes[0].name' must be a colour (\"#RRGGBB\" or [r, g, b, a])"},
      {[](const DataNode& r) { r["themes"][0]["top"].AsInt(); },
       "themes.json: field 'themes[0].top' must be a whole number"},
      {[](const DataNode& r) { r["themes"][0]["origin"].AsVector2(); },
       "themes.json: field 'themes[0].origin' must be a list [x, y]"},
  };
  for (const auto& [read, message] : cases) EXPECT_EQ(ErrorOf(root, read), message);
  EXPECT_THROW(DataNode::Parse("{oops", "bad.json"), DataError);
  EXPECT_THROW(DataNode::LoadFile("/no/such/file.json"), DataError);
}
