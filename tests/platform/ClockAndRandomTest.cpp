/*
 * Covers dates stored as 64-bit tick values, the adjustable wall clock and the seeded random
 * stream. A stored date is written in one time zone and read back in another to show that it keeps
 * the instant and not the local hour. Time zone and clock offset are shared by the whole process,
 * so each test that changes them puts them back. The random tests need a live engine, which their
 * fixture holds for the length of the test.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "platform/core/DateTime.h"
#include "platform/core/Random.h"
#include "platform/runtime/Engine.h"

namespace {
// Runs the test body in a fixed time zone and restores the previous one.
class ZoneGuard {
 public:
  explicit ZoneGuard(const char* tz) {
    // The old text is copied before setenv runs, because setenv can invalidate the pointer that
    // getenv returned. The tzset call makes the C library take up the new zone.
    const char* old = std::getenv("TZ");
    had = old != nullptr;
    if (had) previous = old;
    setenv("TZ", tz, 1);
    tzset();
  }
  ~ZoneGuard() {
    // A variable that was unset is removed again, since an empty TZ is not the same as none.
    had ? setenv("TZ", previous.c_str(), 1) : unsetenv("TZ");
    tzset();
  }

 private:
  bool had = false;
  std::string previous;
};
}  // namespace

TEST(DateTimeTest, LocalBinaryFormMarksLocalAndHoldsUtcTicks) {
  ZoneGuard zone("UTC");
  const DateTime t = DateTime::FromCivil(2020, 1, 1, 0, 0, 0, DateTime::Kind::Local);
  EXPECT_EQ(t.Ticks(), 637134336000000000LL);
  const int64_t bin = t.ToBinary();
  // The top bit marks a local time and the lower bits hold the UTC ticks. As a signed number that
  // is 637134336000000000 - 2^63 = -8586237700854775808, the text expected below.
  EXPECT_EQ(bin, static_cast<int64_t>(637134336000000000ULL | 0x8000000000000000ULL));
  EXPECT_LT(bin, 0) << "the stored text begins with a minus sign";
  EXPECT_EQ(t.ToBinaryText(), "-8586237700854775808");
  EXPECT_EQ(DateTime::FromBinary(bin).Ticks(), t.Ticks());
}

TEST(DateTimeTest, StoredValueMeansTheSameInstantInAnotherZone) {
  int64_t stored;
  DateTime writtenUtc;
  {
    // The inner scope ends this guard before the New York one begins. Kolkata is 5:30 ahead of
    // UTC, so 09:30 there is stored as 04:00 UTC.
    ZoneGuard zone("Asia/Kolkata");
    const DateTime written = DateTime::FromCivil(2026, 12, 23, 9, 30, 0, DateTime::Kind::Local);
    stored = written.ToBinary();
    writtenUtc = written.ToUniversalTime();
    EXPECT_EQ(writtenUtc.Hour(), 4);
  }
  ZoneGuard zone("America/New_York");
  const DateTime read = DateTime::FromBinary(stored);
  EXPECT_EQ(read.GetKind(), DateTime::Kind::Local);
  EXPECT_EQ(read.Hour(), 23);  // 04:00 UTC is 23:00 of the day before in New York
  EXPECT_EQ(read.Day(), 22);
  EXPECT_EQ(read.ToUniversalTime().Ticks(), writtenUtc.Ticks());
}

TEST(DateTimeTest, ParsesOnlyWellFormedText) {
  const DateTime now = WallClock::Now();
  const auto back = DateTime::ParseBinaryText(now.ToBinaryText());
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(std::llabs((*back - now).ticks), 0);
  // The last entry does not fit in 64 bits. The others are empty, not numeric, followed by a
  // letter, a sign without digits, or led by a space.
  for (const char* bad : {"", "abc", "12x", "-", " 5", "99999999999999999999"})
    EXPECT_FALSE(DateTime::ParseBinaryText(bad).has_value()) << bad;
}

TEST(DateTimeTest, ClockOffsetMovesNowBothWays) {
  WallClock::SetOffsetSeconds(0);
  const DateTime before = WallClock::Now();
  WallClock::AdvanceSeconds(3600);
  EXPECT_NEAR((WallClock::Now() - before).TotalHours(), 1.0, 0.01);
  // Advances add up: 3600 - 7200 leaves the clock one hour behind the starting point.
  WallClock::AdvanceSeconds(-7200);
  EXPECT_NEAR((WallClock::Now() - before).TotalHours(), -1.0, 0.01);
  WallClock::SetOffsetSeconds(0);
}

TEST(DateTimeTest, CivilFieldsAcrossLeapDay) {
  // Three seconds after 23:59:58 is 00:00:01 on 1 March, day 31 + 29 + 1 = 61 of a leap year.
  const DateTime t = DateTime::FromCivil(2024, 2, 29, 23, 59, 58, DateTime::Kind::Utc).AddSeconds(3);
  EXPECT_EQ(t.ToString(), "2024-03-01 00:00:01");
  EXPECT_EQ(t.DayOfYear(), 61);
}

namespace {
// The generator belongs to the running engine.
class RandomTest : public ::testing::Test {
 protected:
  Engine engine{EngineOptions{.openSettings = false}};
};
}  // namespace

TEST_F(RandomTest, SavingAndRestoringStateLeavesTheStreamUndisturbed) {
  Random::InitState(42);
  std::vector<int> undisturbed;
  for (int i = 0; i < 20; ++i) undisturbed.push_back(Random::Range(0, 1000));

  Random::InitState(42);
  std::vector<int> seen;
  for (int i = 0; i < 10; ++i) seen.push_back(Random::Range(0, 1000));
  // Taken after ten draws, so once restored the next ten must equal draws 11 to 20 of the
  // undisturbed run, whatever was drawn in between.
  const Random::State saved = Random::GetState();
  Random::InitState(7);  // a level build seeding with its number
  for (int i = 0; i < 50; ++i) Random::value();
  Random::SetState(saved);
  for (int i = 0; i < 10; ++i) seen.push_back(Random::Range(0, 1000));
  EXPECT_EQ(seen, undisturbed);
}

TEST_F(RandomTest, SameSeedSameSequenceAndRangesKeepTheirBounds) {
  Random::InitState(5);
  const float a = Random::value();
  Random::InitState(5);
  EXPECT_EQ(Random::value(), a);
  bool sawMax = false;
  for (int i = 0; i < 5000; ++i) {
    const int v = Random::Range(6, 13);
    ASSERT_GE(v, 6);
    ASSERT_LT(v, 13) << "integer maximum is exclusive";
    // 12 is the highest value the range can give; over 5000 draws from seven values it is
    // practically certain to appear.
    sawMax |= v == 12;
    const float f = Random::Range(-1.0f, 1.0f);
    ASSERT_GE(f, -1.0f);
    ASSERT_LE(f, 1.0f);
  }
  EXPECT_TRUE(sawMax);
  // An empty or reversed range returns its first bound.
  EXPECT_EQ(Random::Range(3, 3), 3);
  EXPECT_EQ(Random::Range(5, 2), 5);
}
