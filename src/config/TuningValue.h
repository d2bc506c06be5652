#pragma once
// Numbers the game takes from outside its code (the tuning file, the remote configuration, the
// scene) that stand for coins, prices and counts, or that it divides or waits by. A value out
// of its range is refused with one log line naming it, and the value held before is kept: a
// served price of -1000000 cannot pay a buyer, a rate that is not a number cannot reach the
// wallet, a wait of 0 or of years cannot stall or skip what waits by it.
#include <cstdint>
#include <string>

struct CONSTATNS;

class TuningValue {
 public:
  // An amount (coins, a price, a count, a rate or factor of one): a finite number, 0 or more.
  // A number as a log line shows it.
  static std::string Number(double value);
  static bool IsAmount(double value);
  // A divisor or a wait: a finite number above 0 and at most `most`.
  static bool IsSpan(double value, double most);

  // `value` when it is an amount, else `kept` (logged: `what` names the value).
  static float Amount(float value, float kept, const std::string& what);
  static int32_t Amount(int32_t value, int32_t kept, const std::string& what);
  // A wait that may be none: a finite number from 0 to `most`.
  static bool IsWait(double value, double most);
  // `value` when it is a wait up to `most`, else `kept` (logged).
  static float Wait(float value, float kept, double most, const std::string& what);
  // `value` when it is a span up to `most`, else `kept` (logged).
  static float Span(float value, float kept, double most, const std::string& what);

  // Every amount and span of `incoming` that is out of range takes its value in `kept` (an
  // entry of a list that `kept` lacks takes the entry's default); `source` names where
  // `incoming` came from in the log lines.
  static void KeepSound(CONSTATNS& incoming, const CONSTATNS& kept, const std::string& source);

  static constexpr double kMostSwipeSensitivity = 1e4;
};
