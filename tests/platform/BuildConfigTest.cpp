#include <gtest/gtest.h>

#include "platform/core/BuildConfig.h"

namespace {
std::string ErrorOf(const std::string& text) {
  try {
    BuildConfig::LoadText(text, "build.json");
  } catch (const ConfigError& e) {
    return e.what();
  }
  return "";
}
}  // namespace

TEST(BuildConfigTest, BadFilesNameTheFileAndTheField) {
  const std::pair<const char*, const char*> cases[] = {
      {"not json", "build.json: not a valid JSON object"},
      {"{}", "build.json: field 'storeKeys' is missing"},
      {R"({"storeKeys":["a","b"]})", "build.json: field 'storeKeys' must be a list of five keys"},
      {R"({"storeKeys":["Abcdefg1","Abcdefg1","Abcdefg1","Abcdefg1","short"]})",
       "build.json: field 'storeKeys' must hold keys of 8 letters or digits"},
  };
  for (auto [text, message] : cases) EXPECT_EQ(ErrorOf(text), message) << text;
  EXPECT_FALSE(BuildConfig::IsLoaded());
}

TEST(BuildConfigTest, ReadsNestedFieldsAndReportsWrongTypes) {
  ASSERT_EQ(ErrorOf(R"({"storeKeys":["Abcdefg1","Abcdefg2","Abcdefg3","Abcdefg4","Abcdefg5"],
                        "services":{"tuningServer":"http://127.0.0.1:8787","port":8787}})"),
            "");
  EXPECT_EQ(BuildConfig::String("services.tuningServer"), "http://127.0.0.1:8787");
  EXPECT_EQ(BuildConfig::StoreKeys()[4], "Abcdefg5");
  EXPECT_EQ(BuildConfig::StringOr("services.remoteConfig", "none"), "none");
  EXPECT_THROW(BuildConfig::String("services.port"), ConfigError);
  try {
    BuildConfig::String("links.privacy");
  } catch (const ConfigError& e) {
    EXPECT_STREQ(e.what(), "build.json: field 'links.privacy' is missing");
  }
  BuildConfig::Override("services.tuningServer", "http://127.0.0.1:9000");
  EXPECT_EQ(BuildConfig::String("services.tuningServer"), "http://127.0.0.1:9000");
  BuildConfig::Unload();
}

TEST(BuildConfigTest, ShippedFileLoads) {
  BuildConfig::Load(std::string(BRIMFOLD_SOURCE_DIR) + "/assets/config/build.json");
  EXPECT_TRUE(BuildConfig::IsLoaded());
  BuildConfig::Unload();
}
