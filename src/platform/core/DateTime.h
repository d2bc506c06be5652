#pragma once
// Calendar date-time as a count of 100-nanosecond ticks since 0001-01-01 00:00:00, tagged
// as UTC or local. ToBinary/FromBinary give the 64-bit form the game stores as text: for a
// local value the top two bits are 10 and the low 62 bits hold the instant as UTC ticks, so
// a stored value read back elsewhere still means the same instant.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct TimeSpan {
  int64_t ticks = 0;
  static constexpr int64_t TicksPerSecond = 10'000'000;
  static constexpr TimeSpan FromSeconds(double s) { return {static_cast<int64_t>(s * TicksPerSecond)}; }
  constexpr double TotalSeconds() const { return static_cast<double>(ticks) / TicksPerSecond; }
  constexpr double TotalMinutes() const { return TotalSeconds() / 60.0; }
  constexpr double TotalHours() const { return TotalSeconds() / 3600.0; }
  constexpr double TotalDays() const { return TotalSeconds() / 86400.0; }
  constexpr auto operator<=>(const TimeSpan&) const = default;
};

class DateTime {
 public:
  enum class Kind { Utc, Local };

  DateTime() = default;
  DateTime(int64_t ticks, Kind kind) : ticks(ticks), kind(kind) {}
  static DateTime FromCivil(int year, int month, int day, int hour, int minute, int second, Kind kind);

  int64_t Ticks() const { return ticks; }
  Kind GetKind() const { return kind; }
  DateTime ToUniversalTime() const;
  DateTime ToLocalTime() const;

  int64_t ToBinary() const;
  static DateTime FromBinary(int64_t data);
  // Parses the decimal text of ToBinary; nothing for malformed text.
  static std::optional<DateTime> ParseBinaryText(std::string_view text);
  std::string ToBinaryText() const { return std::to_string(ToBinary()); }

  int Year() const;
  int Month() const;
  int Day() const;
  int Hour() const;
  int Minute() const;
  int Second() const;
  int DayOfYear() const;
  // "yyyy-MM-dd HH:mm:ss"
  std::string ToString() const;

  DateTime AddSeconds(double s) const { return {ticks + TimeSpan::FromSeconds(s).ticks, kind}; }
  DateTime AddHours(double h) const { return AddSeconds(h * 3600.0); }
  DateTime AddDays(double d) const { return AddSeconds(d * 86400.0); }
  // Difference of two instants (both are compared in UTC).
  TimeSpan operator-(const DateTime& o) const;
  bool operator<(const DateTime& o) const { return (*this - o).ticks < 0; }

 private:
  int64_t ticks = 0;
  Kind kind = Kind::Utc;
};

// The wall clock the game reads, with an offset that tests and the QA driver move. The offset
// keeps the clock between 1970-01-01 and 9999-12-31: moves that would leave that range, or
// that are not finite, are refused and change nothing.
class WallClock {
 public:
  static DateTime Now();  // local time
  static DateTime UtcNow();
  static int64_t UnixSeconds();  // of UtcNow()
  static int64_t UnixMillis();   // of UtcNow()
  // Whether an offset of `seconds` keeps the clock in range now.
  static bool IsValidOffset(double seconds);
  // False, leaving the offset as it was, when the move is refused.
  static bool SetOffsetSeconds(double seconds);
  static bool AdvanceSeconds(double seconds);
  static double OffsetSeconds();
  // Offset of local time from UTC at the given UTC instant, in seconds.
  static int64_t LocalOffsetSecondsAt(int64_t unixSeconds);
};
