/*
 * Loads build settings from text and compares the message StoreKeys gives for each kind of bad key
 * list, with one good list at the end.
 */
#include <gtest/gtest.h>

#include "app/StoreKeys.h"
#include "platform/core/BuildConfig.h"

namespace {
// Answers the error text, or an empty string when the keys are accepted. Unload runs after either
// outcome, so the settings of one case do not reach the next.
std::string ErrorOf(const std::string& text) {
  BuildConfig::LoadText(text, "build.json");
  std::string error;
  try {
    StoreKeys::FromBuildConfig();
  } catch (const ConfigError& e) {
    error = e.what();
  }
  BuildConfig::Unload();
  return error;
}
}  // namespace

TEST(StoreKeys, BadKeysNameTheFileAndTheField) {
  const std::pair<const char*, const char*> cases[] = {
      {"{}", "build.json: field 'storeKeys' is missing"},
      {R"({"storeKeys":"Abcdefg1"})", "build.json: field 'storeKeys' must be a list of five keys"},
      {R"({"storeKeys":["a","b"]})", "build.json: field 'storeKeys' must be a list of five keys"},
      {R"({"storeKeys":["Abcdefg1","Abcdefg1","Abcdefg1","Abcdefg1","short"]})",
       "build.json: field 'storeKeys' must hold keys of 8 letters or digits"},
      {R"({"storeKeys":["Abcdefg1","Abcdefg2","Abcdefg3","Abcdefg4","Abcdefg5"]})", ""},
  };
  for (auto [text, message] : cases) EXPECT_EQ(ErrorOf(text), message) << text;
}
