/*
 * Turns the system's preferred locales into one of the game's languages. Get answers with the
 * pinned language if there is one; otherwise it passes SDL's list through FromLocale, in order of
 * preference, until an entry is recognised. The pin lives in ServiceState, so reading or setting
 * it needs that state to exist.
 */
#include "platform/services/SystemLanguage.h"

#include <SDL2/SDL.h>

#include <cctype>

#include "platform/services/ServiceState.h"

namespace {

std::string Lower(std::string s) {
  // tolower is undefined for negative values, which a plain char can hold for non-ASCII bytes.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}
}  // namespace

Language SystemLanguage::FromLocale(const std::string& language, const std::string& country) {
  std::string tag = Lower(language);
  // Drops an encoding or modifier: "en_US.UTF-8" becomes "en_us".
  if (const size_t dot = tag.find_first_of(".@"); dot != std::string::npos) tag.resize(dot);
  for (char& c : tag)
    if (c == '-') c = '_';
  const std::string lang = tag.substr(0, tag.find('_'));
  // The added underscore lets the last part match like the others: "zh-Hant-TW" gives "_hant_tw_",
  // where both "_hant_" and "_tw_" are found.
  const std::string rest = tag.size() > lang.size() ? tag.substr(lang.size()) + "_" : "";
  const std::string region = Lower(country);
  if (lang.empty() || lang == "c" || lang == "posix") return Language::Unknown;
  if (lang == "en") return Language::English;
  if (lang == "ru") return Language::Russian;
  if (lang == "ko") return Language::Korean;
  if (lang == "ja") return Language::Japanese;
  if (lang == "es") return Language::Spanish;
  if (lang == "de") return Language::German;
  if (lang == "fr") return Language::French;
  if (lang == "it") return Language::Italian;
  if (lang == "pt") return Language::Portuguese;
  if (lang == "tr") return Language::Turkish;
  if (lang == "zh") {
    const bool traditional = rest.find("_hant_") != std::string::npos || rest.find("_tw_") != std::string::npos ||
                             rest.find("_hk_") != std::string::npos || rest.find("_mo_") != std::string::npos ||
                             region == "tw" || region == "hk" || region == "mo";
    const bool simplified = rest.find("_hans_") != std::string::npos;
    // An explicit Hans script outweighs the region, so "zh-Hans-HK" is simplified. Plain "zh" is
    // simplified too, but with country "TW" it is traditional.
    return traditional && !simplified ? Language::ChineseTraditional : Language::ChineseSimplified;
  }
  return Language::Other;
}

Language SystemLanguage::Get() {
  if (const auto& pinned = ServiceState::Get().language) return *pinned;
  SDL_Locale* locales = SDL_GetPreferredLocales();
  Language found = Language::Unknown;
  // The list ends at an entry whose language is null, and a country may be null as well.
  for (SDL_Locale* l = locales; l && l->language; ++l) {
    found = FromLocale(l->language, l->country ? l->country : "");
    // Other also ends the search: with "sv" before "en" the result is Other, not English.
    if (found != Language::Unknown) break;
  }
  SDL_free(locales);
  return found;
}

const char* SystemLanguage::Name(Language l) {
  switch (l) {
    case Language::Unknown:
      return "Unknown";
    case Language::English:
      return "English";
    case Language::Russian:
      return "Russian";
    case Language::Korean:
      return "Korean";
    case Language::Japanese:
      return "Japanese";
    case Language::Spanish:
      return "Spanish";
    case Language::German:
      return "German";
    case Language::ChineseSimplified:
      return "ChineseSimplified";
    case Language::ChineseTraditional:
      return "ChineseTraditional";
    case Language::French:
      return "French";
    case Language::Italian:
      return "Italian";
    case Language::Portuguese:
      return "Portuguese";
    case Language::Turkish:
      return "Turkish";
    case Language::Other:
      return "Other";
  }
  // Reached only by a value outside the enumerators.
  return "Unknown";
}

// An empty optional lifts the pin, and Get asks the system again.
void SystemLanguage::SetOverride(std::optional<Language> l) { ServiceState::Get().language = l; }
