/*
 * Checks the counter that measures how deep a JSON text nests, and that the analytics collector
 * turns away a batch that nests too deep.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/services/AnalyticsCollector.h"
#include "platform/services/JsonNesting.h"
#include "platform/storage/SqlDatabase.h"
#include "platform/storage/StudioStore.h"
#include "support/TempDir.h"

TEST(JsonNesting, CountsOnlyTheBracketsOutsideStrings) {
  struct Case {
    std::string text;
    size_t limit;
    bool within;
  };
  // The first text opens an object, an array and another object, so it fits a limit of 3 but not
  // 2.
  const Case cases[] = {
      {R"({"a":[1,{"b":2}]})", 3, true},
      {R"({"a":[1,{"b":2}]})", 2, false},
      {R"({"a":"[[[[[[\"[[["})", 1, true},  // brackets and an escaped quote in a string
      {"]]]]{}", 1, true},                   // closing more than was opened does not go below zero
      {std::string(100000, '['), JsonNesting::kMaxDepth, false},
  };
  for (const Case& c : cases) EXPECT_EQ(JsonNesting::Within(c.text, c.limit), c.within) << c.text.substr(0, 40);
}

TEST(JsonNesting, TheCollectorRefusesADeepBodyUnparsed) {
  TempDir dir;
  StudioStore store(SqlDatabase::Open((dir.path() / "analytics.db").string(), 1));
  AnalyticsCollector collector(store);
  // A megabyte of opening brackets is not valid JSON either, so the reply's wording shows which
  // check refused it.
  const auto reply = collector.Receive(std::string(1 << 20, '['));
  EXPECT_EQ(reply.status, 400);
  EXPECT_EQ(reply.body, "the batch nests too deeply");
}
