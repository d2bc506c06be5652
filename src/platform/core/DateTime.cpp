/*
 * Keeps a moment as a count of 100-nanosecond ticks since the year 1, with a mark for UTC or local
 * time, and converts it to and from calendar dates and a 64-bit stored form. Calendar fields are
 * worked out from the ticks on each call, through a day count relative to 1970. The wall clock
 * adds one shared, adjustable offset to the system clock, and its local time and Unix readings go
 * through that same UTC reading.
 */
#include "platform/core/DateTime.h"

#include <atomic>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace {
constexpr int64_t kTicksPerSecond = TimeSpan::TicksPerSecond;
constexpr int64_t kTicksPerDay = kTicksPerSecond * 86400;
// Ticks from 0001-01-01 to 1970-01-01.
constexpr int64_t kUnixEpochTicks = 621355968000000000LL;
// In the stored form the top bit marks local time, and the low 62 bits hold the ticks.
constexpr uint64_t kLocalMask = 0x8000000000000000ULL;
constexpr uint64_t kTicksMask = 0x3FFFFFFFFFFFFFFFULL;

// Added to the system clock on each reading; atomic because it is shared.
std::atomic<int64_t> g_offsetTicks{0};
// 10000-01-01 00:00:00 UTC: the first moment past the calendar's range.
constexpr double kLastUnixSecond = 253402300800.0;

// Days since 1970-01-01 for a proleptic Gregorian date (H. Hinnant's algorithm).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
  // January and February count as the end of the year before, which puts the leap day last in the
  // counted year.
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  // Day of the year counted from 1 March: April is month 1 and gives (153 + 2) / 5 = 31, the days
  // of March.
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // A 400-year era has 146097 days, and 719468 days lie between 0000-03-01 and 1970-01-01. For
  // 1970-01-01 the era is 4 and doe is 135080, which gives 584388 + 135080 - 719468 = 0.
  return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

struct Civil {
  int year;
  unsigned month, day;
};
// The inverse of DaysFromCivil. Day 0 gives era 4, year 369 of the era, day 306 and month index
// 10, which is January; the year then goes up from 1969 to 1970.
Civil CivilFromDays(int64_t z) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t y = static_cast<int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  return {static_cast<int>(y + (m <= 2)), m, d};
}

// Plain division rounds toward zero and would put the last moment of 1969 on day 0; here -1
// divided by 10 gives -1.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }
Civil CivilOf(int64_t ticks) { return CivilFromDays(FloorDiv(ticks - kUnixEpochTicks, kTicksPerDay)); }
// No epoch is subtracted, because 1970 began a whole number of days after the year 1.
int64_t TickOfDay(int64_t ticks) { return ticks - FloorDiv(ticks, kTicksPerDay) * kTicksPerDay; }
}  // namespace

DateTime DateTime::FromCivil(int year, int month, int day, int hour, int minute, int second, Kind kind) {
  const int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
  const int64_t secs = days * 86400 + hour * 3600 + minute * 60 + second;
  return {kUnixEpochTicks + secs * kTicksPerSecond, kind};
}

DateTime DateTime::ToUniversalTime() const {
  if (kind == Kind::Utc) return *this;
  // Local → UTC: the offset in force at the approximate instant, refined once.
  const int64_t localSecs = FloorDiv(ticks - kUnixEpochTicks, kTicksPerSecond);
  int64_t off = WallClock::LocalOffsetSecondsAt(localSecs);
  // With an offset of two hours the first lookup asks about a moment two hours late; this one asks
  // near the real instant, which matters close to a daylight-saving change.
  off = WallClock::LocalOffsetSecondsAt(localSecs - off);
  return {ticks - off * kTicksPerSecond, Kind::Utc};
}

DateTime DateTime::ToLocalTime() const {
  if (kind == Kind::Local) return *this;
  const int64_t secs = FloorDiv(ticks - kUnixEpochTicks, kTicksPerSecond);
  return {ticks + WallClock::LocalOffsetSecondsAt(secs) * kTicksPerSecond, Kind::Local};
}

int64_t DateTime::ToBinary() const {
  if (kind == Kind::Utc) return static_cast<int64_t>(static_cast<uint64_t>(ticks) | 0x4000000000000000ULL);
  // Local times are stored as UTC ticks, so a reader in another time zone gets the same instant in
  // its own local time.
  const uint64_t utc = static_cast<uint64_t>(ToUniversalTime().ticks) & kTicksMask;
  return static_cast<int64_t>(utc | kLocalMask);
}

DateTime DateTime::FromBinary(int64_t data) {
  const uint64_t bits = static_cast<uint64_t>(data);
  const int64_t t = static_cast<int64_t>(bits & kTicksMask);
  if ((bits & kLocalMask) != 0) return DateTime{t, Kind::Utc}.ToLocalTime();
  return {t, Kind::Utc};
}

std::optional<DateTime> DateTime::ParseBinaryText(std::string_view text) {
  int64_t v = 0;
  const auto r = std::from_chars(text.data(), text.data() + text.size(), v);
  // The whole text must be one number, with no spaces or plus sign. A minus is expected: the local
  // mark is the sign bit.
  if (r.ec != std::errc{} || r.ptr != text.data() + text.size() || text.empty()) return std::nullopt;
  return FromBinary(v);
}

int DateTime::Year() const { return CivilOf(ticks).year; }
int DateTime::Month() const { return static_cast<int>(CivilOf(ticks).month); }
int DateTime::Day() const { return static_cast<int>(CivilOf(ticks).day); }
int DateTime::Hour() const { return static_cast<int>(TickOfDay(ticks) / (kTicksPerSecond * 3600)); }
int DateTime::Minute() const { return static_cast<int>(TickOfDay(ticks) / (kTicksPerSecond * 60) % 60); }
int DateTime::Second() const { return static_cast<int>(TickOfDay(ticks) / kTicksPerSecond % 60); }
int DateTime::DayOfYear() const {
  const Civil c = CivilOf(ticks);
  // Counts from 1, so 1 January gives 1.
  return static_cast<int>(DaysFromCivil(c.year, c.month, c.day) - DaysFromCivil(c.year, 1, 1)) + 1;
}

std::string DateTime::ToString() const {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", Year(), Month(), Day(), Hour(), Minute(), Second());
  return buf;
}

// Both sides go to UTC first, so a local time and a UTC time can be subtracted.
TimeSpan DateTime::operator-(const DateTime& o) const { return {ToUniversalTime().ticks - o.ToUniversalTime().ticks}; }

DateTime WallClock::UtcNow() {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  const int64_t ticks = std::chrono::duration_cast<std::chrono::nanoseconds>(now).count() / 100;
  return {kUnixEpochTicks + ticks + g_offsetTicks.load(), DateTime::Kind::Utc};
}

DateTime WallClock::Now() { return UtcNow().ToLocalTime(); }

// Floored, so a moment half a second before 1970 gives -1, not 0.
int64_t WallClock::UnixSeconds() { return FloorDiv(UtcNow().Ticks() - kUnixEpochTicks, kTicksPerSecond); }
int64_t WallClock::UnixMillis() { return FloorDiv(UtcNow().Ticks() - kUnixEpochTicks, kTicksPerSecond / 1000); }

bool WallClock::IsValidOffset(double seconds) {
  if (!std::isfinite(seconds)) return false;
  // Checked in seconds before any conversion to ticks, which could overflow.
  const double unclocked = static_cast<double>(UnixSeconds()) - OffsetSeconds();
  // The candidate replaces the present offset, so it is tested against the clock without one. The
  // result must lie from 1970 up to the end of year 9999.
  const double moved = unclocked + seconds;
  return moved >= 0 && moved < kLastUnixSecond;
}

bool WallClock::SetOffsetSeconds(double seconds) {
  // A refused value leaves the offset in force unchanged.
  if (!IsValidOffset(seconds)) return false;
  g_offsetTicks = TimeSpan::FromSeconds(seconds).ticks;
  return true;
}

bool WallClock::AdvanceSeconds(double seconds) {
  // The range check needs the total offset, while only the step is added below.
  if (!std::isfinite(seconds) || !IsValidOffset(OffsetSeconds() + seconds)) return false;
  g_offsetTicks += TimeSpan::FromSeconds(seconds).ticks;
  return true;
}
double WallClock::OffsetSeconds() { return TimeSpan{g_offsetTicks.load()}.TotalSeconds(); }

int64_t WallClock::LocalOffsetSecondsAt(int64_t unixSeconds) {
  const std::time_t t = static_cast<std::time_t>(unixSeconds);
  std::tm local{};
  // A moment the system cannot convert is treated as having no offset from UTC.
  if (localtime_r(&t, &local) == nullptr) return 0;
  // Seconds east of UTC at that moment, daylight saving included.
  return local.tm_gmtoff;
}
