#pragma once
// Texts the game composes at run time, in the player's language: a pattern with numbered
// places, whose English form is the key of its translations in the string table.
//
//   label->SetText(LocalText::Format("LEVEL {0}", level));      // "LEVEL 12", "УРОВЕНЬ 12"
//   label->SetText(LocalText::Format("{0} LEFT", videosLeft));   // "3 LEFT", "残り3回"
//
// Numbers stay digits in every language. A pattern without a translation reads in English;
// a place without an argument stays as written. Log lines and event names are not texts.
#include <concepts>
#include <string>
#include <string_view>

#include "platform/ui/TextPattern.h"

class LocalText {
 public:
  template <class... Args>
  static std::string Format(const std::string& pattern, const Args&... args) {
    return TextPattern::Format(pattern, {Argument(args)...});
  }

 private:
  static std::string Argument(std::string_view text) { return std::string(text); }
  static std::string Argument(const char* text) { return text; }
  static std::string Argument(const std::string& text) { return text; }
  static std::string Argument(std::integral auto number) { return std::to_string(number); }
};
