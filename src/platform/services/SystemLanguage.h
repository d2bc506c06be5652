#pragma once
// The language the player's system prefers, from its list of preferred locales (the first
// one that names a language). Chinese is told apart by script or region: Hant, TW, HK and
// MO read as traditional, everything else as simplified.
#include <optional>
#include <string>

enum class Language {
  Unknown,
  English,
  Russian,
  Korean,
  Japanese,
  Spanish,
  German,
  ChineseSimplified,
  ChineseTraditional,
  French,
  Italian,
  Portuguese,
  Turkish,
  Other
};

class SystemLanguage {
 public:
  static Language Get();
  // The language of one locale ("de", "zh_TW", "zh-Hant-HK", "pt_BR.UTF-8").
  static Language FromLocale(const std::string& language, const std::string& country = "");
  static const char* Name(Language l);
  // Tests and the QA driver pin the language; nullopt returns to the system's.
  static void SetOverride(std::optional<Language> l);
};
