/*
 * Covers loading a JSON build configuration from text or disk and reading its fields by dotted
 * path. The loaded values are held class-wide, so a test that loads them ends with Unload and the
 * next one starts empty. Errors are compared as whole messages, with file name and field path.
 */
#include <gtest/gtest.h>

#include "platform/core/BuildConfig.h"

namespace {
// An empty result means the load succeeded, and the configuration then stays loaded for the caller
// to read.
std::string ErrorOf(const std::string& text) {
  try {
    BuildConfig::LoadText(text, "build.json");
  } catch (const ConfigError& e) {
    return e.what();
  }
  return "";
}
}  // namespace

TEST(BuildConfigTest, BadFilesNameTheFile) {
  for (const char* text : {"not json", "[1, 2]"})
    EXPECT_EQ(ErrorOf(text), "build.json: not a valid JSON object") << text;
  EXPECT_FALSE(BuildConfig::IsLoaded());
}

TEST(BuildConfigTest, ReadsNestedFieldsAndReportsWrongTypes) {
  ASSERT_EQ(ErrorOf(R"({"storeKeys":["Abcdefg1","Abcdefg2","Abcdefg3","Abcdefg4","Abcdefg5"],
                        "services":{"tuningServer":"http://127.0.0.1:8787","port":8787}})"),
            "");
  EXPECT_EQ(BuildConfig::String("services.tuningServer"), "http://127.0.0.1:8787");
  EXPECT_EQ(BuildConfig::StringList("storeKeys")[4], "Abcdefg5");
  EXPECT_EQ(BuildConfig::StringOr("services.remoteConfig", "none"), "none");
  // The port is a JSON number, and String throws rather than turning it into text.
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
