/*
 * Tests typed setting declarations that tie together a key, a store, a default and optional
 * bounds. The keys are declared once as constants and then written and read through the running
 * engine, with a restart in between to show what reached the disk. A last test goes through the
 * list of declarations and needs no engine.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/core/Log.h"
#include "platform/storage/SettingKey.h"
#include "support/HeadlessFixture.h"

namespace {
const SettingKey<int32_t> kLives{"testLives", SettingStore::Plain, 3};
const SettingKey<float> kCoins{"testCoins", SettingStore::Encrypted, 0.5f};
const SettingKey<std::string> kName{"testName", SettingStore::Plain, "anon"};
const SettingKey<int32_t> kProgress{"testProgress", SettingStore::Encrypted, 1, SettingKey<int32_t>::Bounds{1, 90}};
// The braces mark a family of keys: At(3) puts its argument in their place and gives "testLock3".
const SettingKey<int32_t> kLock{"testLock{}", SettingStore::Encrypted, 0};

class SettingKeyTest : public HeadlessFixture {
 protected:
  void Restart() { StartEngine(); }
};
}  // namespace

TEST_F(SettingKeyTest, DeclaredDefaultsUntilWrittenThenTheStoredValueAcrossARestart) {
  EXPECT_EQ(kLives.Get(), 3);
  EXPECT_FLOAT_EQ(kCoins.Get(), 0.5f);
  EXPECT_EQ(kName.Get(), "anon");
  EXPECT_FALSE(kLives.Exists());
  EXPECT_EQ(kLives.GetOr(7), 7);

  kLives.Set(5);
  kCoins.Set(12.25f);
  kName.Set("Kel");
  Frames(1);
  Restart();
  EXPECT_EQ(kLives.Get(), 5);
  EXPECT_FLOAT_EQ(kCoins.Get(), 12.25f);
  EXPECT_EQ(kName.Get(), "Kel");
  // Each declaration writes to its own store only.
  EXPECT_TRUE(SecureSettings::HasKey("testCoins"));
  EXPECT_FALSE(StoredSettings::HasKey("testCoins"));
  EXPECT_TRUE(StoredSettings::HasKey("testLives"));

  kLives.Delete();
  EXPECT_EQ(kLives.Get(), 3);
}

TEST_F(SettingKeyTest, OutOfRangeStoredValuesReadClampedWithALogLine) {
  struct Case {
    // The first value is written as a subtraction because 2147483648 does not fit an int. The rest
    // lie on and around the bounds 1 and 90.
    int32_t stored, read;
  } cases[] = {{-2147483647 - 1, 1}, {0, 1}, {-5, 1}, {1, 1}, {37, 37}, {90, 90}, {91, 90}};
  for (const Case& c : cases) {
    Log::Clear();
    kProgress.Set(c.stored);
    EXPECT_EQ(kProgress.Get(), c.read) << c.stored;
    EXPECT_EQ(Log::Count("Stored testProgress"), c.stored == c.read ? 0u : 1u) << c.stored;
  }
}

TEST_F(SettingKeyTest, FamilyMembersHaveTheirOwnKeys) {
  kLock.At(3).Set(1);
  EXPECT_EQ(kLock.At(3).key(), "testLock3");
  EXPECT_EQ(kLock.At(3).Get(), 1);
  EXPECT_EQ(kLock.At(4).Get(), 0);
  EXPECT_TRUE(SecureSettings::HasKey("testLock3"));
}

TEST(SettingKeys, NoTwoDeclarationsShareAKey) {
  std::set<std::string> seen;
  // Inserting a pattern that is already in the set returns false in second, which names the
  // duplicate.
  for (const SettingKeyInfo& info : SettingKeys::All()) EXPECT_TRUE(seen.insert(info.pattern).second) << info.pattern;
  EXPECT_GE(SettingKeys::All().size(), 5u);
}
