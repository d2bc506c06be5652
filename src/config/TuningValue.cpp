/*
 * Checks numbers on their way into the tuning record and puts the kept value back, with a logged
 * warning, where one is refused. KeepSound covers the listed amounts, the swipe sensitivity and
 * the entries of the two lists; other fields pass through unchecked. Refusal works field by field,
 * so one bad number does not cost the rest of the record.
 */
#include "config/TuningValue.h"

#include <cmath>
#include <sstream>

#include "config/CONSTATNS.h"
#include "platform/core/Log.h"

std::string TuningValue::Number(double value) {
  // A stream's default precision is six significant digits, so 1234567 reads 1.23457e+06 in the
  // log.
  std::ostringstream text;
  text << value;
  return text.str();
}

namespace {
void Refused(const std::string& what, double value, const std::string& rule, double kept) {
  Log::Warning(what + " " + TuningValue::Number(value) + " is refused (" + rule + "); " + TuningValue::Number(kept) +
               " is kept");
}

constexpr const char* kAmountRule = "it must be a finite number, 0 or more";

// The record's amounts: coins, prices and the rates and factors that make them.
constexpr float CONSTATNS::*kAmounts[] = {
    &CONSTATNS::COIN_BASE,
    &CONSTATNS::COIN_MULTIPLIER,
    &CONSTATNS::COIN_POWER_FACTOR,
    &CONSTATNS::local_coin_factor,
    &CONSTATNS::OFFLINE_BASE,
    &CONSTATNS::OFFLINE_MULTIPLIER,
    &CONSTATNS::OFFLINE_POWER_FACTOR,
    &CONSTATNS::local_offline_factor,
    &CONSTATNS::CONTINUE_PERCENTAGE,
    &CONSTATNS::FREQUENCY_DURATION,
};
constexpr const char* kAmountNames[] = {
    "COIN_BASE",          "COIN_MULTIPLIER",      "COIN_POWER_FACTOR",    "local_coin_factor",   "OFFLINE_BASE",
    "OFFLINE_MULTIPLIER", "OFFLINE_POWER_FACTOR", "local_offline_factor", "CONTINUE_PERCENTAGE", "FREQUENCY_DURATION",
};
// This catches a missing entry but not a changed order: both arrays must list the same fields in
// the same sequence, or warnings name the wrong field.
static_assert(std::size(kAmounts) == std::size(kAmountNames));

template <typename Entry, typename Check>
void KeepEntries(std::vector<Entry>& incoming, const std::vector<Entry>& kept, const Check& check) {
  // Entries beyond the kept list are judged against a default-built one. With two kept characters,
  // a negative COIN_R in the third falls back to 0, the field's default. The incoming list keeps
  // its length.
  const Entry fallback{};
  for (size_t i = 0; i < incoming.size(); ++i) check(incoming[i], i < kept.size() ? kept[i] : fallback, i);
}
}  // namespace

bool TuningValue::IsAmount(double value) { return std::isfinite(value) && value >= 0; }

// Unlike an amount or a wait, a span refuses 0; the upper limit itself is accepted.
bool TuningValue::IsSpan(double value, double most) { return std::isfinite(value) && value > 0 && value <= most; }

// The kept value is returned as it stands, without being checked itself.
float TuningValue::Amount(float value, float kept, const std::string& what) {
  if (IsAmount(value)) return value;
  Refused(what, value, kAmountRule, kept);
  return kept;
}

int32_t TuningValue::Amount(int32_t value, int32_t kept, const std::string& what) {
  if (value >= 0) return value;
  Refused(what, value, kAmountRule, kept);
  return kept;
}

bool TuningValue::IsWait(double value, double most) { return IsAmount(value) && value <= most; }

float TuningValue::Wait(float value, float kept, double most, const std::string& what) {
  if (IsWait(value, most)) return value;
  Refused(what, value, "it must be a finite number from 0 to " + TuningValue::Number(most), kept);
  return kept;
}

float TuningValue::Span(float value, float kept, double most, const std::string& what) {
  if (IsSpan(value, most)) return value;
  Refused(what, value, "it must be a finite number above 0 and at most " + TuningValue::Number(most), kept);
  return kept;
}

// The two records must be separate objects: if both were the same one, a refused value would be
// replaced by itself.
void TuningValue::KeepSound(CONSTATNS& incoming, const CONSTATNS& kept, const std::string& source) {
  const std::string from = source + ": ";
  for (size_t i = 0; i < std::size(kAmounts); ++i)
    incoming.*kAmounts[i] = Amount(incoming.*kAmounts[i], kept.*kAmounts[i], from + kAmountNames[i]);
  incoming.SWIPE_SENSITIVITY =
      Span(incoming.SWIPE_SENSITIVITY, kept.SWIPE_SENSITIVITY, kMostSwipeSensitivity, from + "SWIPE_SENSITIVITY");
  KeepEntries(incoming.upgrades, kept.upgrades, [&](UPGRADES& u, const UPGRADES& k, size_t i) {
    const std::string entry = from + "upgrades[" + std::to_string(i) + "].";
    u.STARTING_COST = Amount(u.STARTING_COST, k.STARTING_COST, entry + "STARTING_COST");
    u.PRICE_MULTIPLIER = Amount(u.PRICE_MULTIPLIER, k.PRICE_MULTIPLIER, entry + "PRICE_MULTIPLIER");
    u.PRICE_POWER_FACTOR = Amount(u.PRICE_POWER_FACTOR, k.PRICE_POWER_FACTOR, entry + "PRICE_POWER_FACTOR");
  });
  KeepEntries(incoming.characters, kept.characters, [&](CHARACTERS& c, const CHARACTERS& k, size_t i) {
    const std::string entry = from + "characters[" + std::to_string(i) + "].";
    c.COIN_R = Amount(c.COIN_R, k.COIN_R, entry + "COIN_R");
    c.VIDEO_R = Amount(c.VIDEO_R, k.VIDEO_R, entry + "VIDEO_R");
  });
}
