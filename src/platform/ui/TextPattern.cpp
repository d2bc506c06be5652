/*
 * Fills numbered places such as {0} in a pattern and does the reverse, recovering the arguments
 * from a finished text. Filling, splitting and listing all rely on PlaceAt, so they agree on what
 * counts as a place. Matching splits the pattern into tokens and searches them recursively with
 * backtracking, while Format translates first and fills afterwards.
 */
#include "platform/ui/TextPattern.h"

#include "platform/ui/UiState.h"

namespace {
// The place at `at` ("{12}"): its number and length, or a length of 0 when it is no place.
struct Place {
  size_t number = 0;
  size_t length = 0;
};

Place PlaceAt(std::string_view text, size_t at) {
  if (text[at] != '{') return {};
  size_t end = at + 1, number = 0;
  // Reads at most three digits, so {999} is the highest place and {1234} stays literal; this also
  // bounds the vector that Match sizes by the highest number.
  while (end < text.size() && text[end] >= '0' && text[end] <= '9' && end - at <= 3)
    number = number * 10 + static_cast<size_t>(text[end++] - '0');
  if (end == at + 1 || end >= text.size() || text[end] != '}') return {};
  return {number, end + 1 - at};
}

// A pattern as literal texts and places, in order.
struct Token {
  // A view into the pattern, which must outlive the tokens.
  std::string_view literal;
  std::optional<size_t> place;
};

std::vector<Token> Tokens(std::string_view pattern) {
  std::vector<Token> tokens;
  size_t literalStart = 0;
  for (size_t i = 0; i < pattern.size();) {
    const Place place = PlaceAt(pattern, i);
    if (!place.length) {
      ++i;
      continue;
    }
    if (i > literalStart) tokens.push_back({pattern.substr(literalStart, i - literalStart), std::nullopt});
    tokens.push_back({{}, place.number});
    i += place.length;
    literalStart = i;
  }
  if (literalStart < pattern.size()) tokens.push_back({pattern.substr(literalStart), std::nullopt});
  return tokens;
}

bool MatchFrom(const std::vector<Token>& tokens, size_t token, std::string_view text,
               std::vector<std::optional<std::string>>& args) {
  if (token == tokens.size()) return text.empty();
  const Token& t = tokens[token];
  if (!t.place) return text.starts_with(t.literal) && MatchFrom(tokens, token + 1, text.substr(t.literal.size()), args);
  std::optional<std::string>& arg = args[*t.place];
  // A place seen before must repeat its text: {0}-{0} matches a-a but not a-b.
  if (arg) return text.starts_with(*arg) && MatchFrom(tokens, token + 1, text.substr(arg->size()), args);
  // Tries the shortest text first and lengthens it when the rest fails: {0}-{1} on a-b-c gives a
  // and b-c.
  for (size_t length = 1; length <= text.size(); ++length) {
    arg = std::string(text.substr(0, length));
    if (MatchFrom(tokens, token + 1, text.substr(length), args)) return true;
  }
  // Unbinds the place so that a longer try for an earlier place starts it afresh.
  arg.reset();
  return false;
}
}  // namespace

void TextPattern::InstallTranslator(Translator translator) { UiState::Get().translator = std::move(translator); }

std::string TextPattern::Translate(const std::string& pattern) {
  const UiState* state = UiState::Current();
  return state && state->translator ? state->translator(pattern) : pattern;
}

std::string TextPattern::Format(const std::string& pattern, std::initializer_list<std::string> args) {
  return Fill(Translate(pattern), std::span<const std::string>(args.begin(), args.size()));
}

std::string TextPattern::Fill(std::string_view pattern, std::span<const std::string> args) {
  std::string out;
  out.reserve(pattern.size());
  for (size_t i = 0; i < pattern.size();) {
    const Place place = PlaceAt(pattern, i);
    // Arguments are copied to the output and not scanned again, so braces inside them stay
    // literal.
    if (place.length && place.number < args.size()) {
      out += args[place.number];
      i += place.length;
    } else {
      out += pattern[i++];
    }
  }
  return out;
}

std::set<size_t> TextPattern::Places(std::string_view pattern) {
  std::set<size_t> places;
  for (size_t i = 0; i < pattern.size(); ++i)
    if (const Place place = PlaceAt(pattern, i); place.length) places.insert(place.number);
  return places;
}

std::optional<std::vector<std::string>> TextPattern::Match(std::string_view pattern, std::string_view text) {
  const std::set<size_t> places = Places(pattern);
  if (places.empty()) return std::nullopt;
  // Indexed by place number, so a pattern with only {2} yields three entries, the first two empty.
  std::vector<std::optional<std::string>> args(*places.rbegin() + 1);
  if (!MatchFrom(Tokens(pattern), 0, text, args)) return std::nullopt;
  std::vector<std::string> out;
  for (auto& arg : args) out.push_back(arg.value_or(""));
  return out;
}
