#pragma once
// A label's text in the game's eight languages. When created (and enabled) it picks the
// language of the device, or the player's choice stored in "gameLanguage", and writes that
// language's text into the label on its object; a language without a text (empty or blanks
// only) leaves the label's scene text in place, with one log line per text and language. A
// label that wakes after the game replaced its scene text (Default_String) keeps the game's.
// Any other device language keeps the scene value of currentLanguage (English by default).
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/EnumNames.h"
#include "platform/storage/SettingKey.h"

class RichText;
class Text;

class LocalizeString : public CloneableComponent<LocalizeString> {
 public:
#define LOCALIZESTRING_CURRENT_LANGUAGE_MEMBERS(X) \
  X(ENGLISH) X(RUSSIA) X(KOREA) X(JAPAN) X(SPAIN) X(GERMANY) X(CHINESE_SIMPLIFIED) X(CHINESE_TRADITIONAL)
  BRIMFOLD_CLASS_ENUM(CURRENT_LANGUAGE, int32_t, LOCALIZESTRING_CURRENT_LANGUAGE_MEMBERS, LanguageNames)
  enum class STATUS : int32_t { ENABLED = 0, DISABLED = 1 };
  enum class TEXT_TYPE : int32_t { RICH = 0, PLAIN = 1 };

  // The player's language over the device's: a CURRENT_LANGUAGE name, or empty for the device's.
  static inline const SettingKey<std::string> kGameLanguage{"gameLanguage", SettingStore::Plain, ""};

  STATUS status = STATUS::ENABLED;
  TEXT_TYPE textType = TEXT_TYPE::RICH;
  CURRENT_LANGUAGE currentLanguage = CURRENT_LANGUAGE::ENGLISH;
  std::string English, Russia, Korea, Japan, Spain, Germany, Chinese_Simple, Chinese_Traditional;
  std::string Default_String;
  RichText* lbl = nullptr;
  Text* plain = nullptr;

  void Awake() override;
  void GetTextType();
  void GetCountry();
  void ApplyText();
  // Editor-time: keeps the label's own text as Default_String, then applies.
  void ChangeTheme_Editor();

  std::string& TextOf(CURRENT_LANGUAGE language);
  // The player's stored choice, else the device's language; nothing for a language the game lacks.
  static std::optional<CURRENT_LANGUAGE> ChosenLanguage();
  // Empty or white space only: such a text leaves the scene's in place.
  static bool IsBlank(const std::string& s);
  // The field names of the eight texts, in CURRENT_LANGUAGE order ("English", "Russia", …).
  static const std::array<const char*, 8>& TextFieldNames();

  void DescribeForDriver(std::map<std::string, FieldValue>& out) const override;

 private:
  std::string key() const;
  const std::string* LabelText() const;  // the text of the label of kind textType
};
