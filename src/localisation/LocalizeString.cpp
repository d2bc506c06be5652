/*
 * Gives a label its text in the player's language. On waking, the component finds its label,
 * settles the language and writes the matching text, in that order, because the later steps read
 * textType and currentLanguage as the earlier ones left them. A blank text changes nothing on the
 * label and is only logged. The static language choice also serves StringTable, so composed texts
 * and labels follow the same rule.
 */
#include "localisation/LocalizeString.h"

#include <algorithm>

#include "localisation/StringTable.h"
#include "platform/core/Log.h"
#include "platform/services/SystemLanguage.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"

namespace {
using LANG = LocalizeString::CURRENT_LANGUAGE;

std::optional<LANG> FromDevice(Language l) {
  switch (l) {
    case Language::English:
      return LANG::ENGLISH;
    case Language::Russian:
      return LANG::RUSSIA;
    case Language::Korean:
      return LANG::KOREA;
    case Language::Japanese:
      return LANG::JAPAN;
    case Language::Spanish:
      return LANG::SPAIN;
    case Language::German:
      return LANG::GERMANY;
    case Language::ChineseSimplified:
      return LANG::CHINESE_SIMPLIFIED;
    case Language::ChineseTraditional:
      return LANG::CHINESE_TRADITIONAL;
    default:
      return std::nullopt;
  }
}

// Each missing text is reported once a scene, whatever number of labels carry it.
bool FirstReport(const std::string& key, LANG language) {
  // Without a table there is no record of earlier reports, so each miss counts as the first.
  auto* table = StringTable::instance;
  return !table || table->FirstReport(key, static_cast<int32_t>(language));
}
}  // namespace

bool LocalizeString::IsBlank(const std::string& s) {
  // The unsigned char matters: a byte of a multi-byte letter could be negative as a plain char,
  // which std::isspace does not accept. An empty string counts as blank.
  return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c); });
}

const std::array<const char*, 8>& LocalizeString::TextFieldNames() {
  // The order must match the enum and TextOf. StringTable::Load skips the first name and stores
  // the rest one place lower: "Korea" is 2 here and slot 1 there.
  static const std::array<const char*, 8> names = {"English", "Russia",  "Korea",          "Japan",
                                                   "Spain",   "Germany", "Chinese_Simple", "Chinese_Traditional"};
  return names;
}

std::string& LocalizeString::TextOf(CURRENT_LANGUAGE language) {
  std::string* texts[] = {&English, &Russia, &Korea, &Japan, &Spain, &Germany, &Chinese_Simple, &Chinese_Traditional};
  return *texts[static_cast<size_t>(language)];
}

void LocalizeString::Awake() {
  GetTextType();
  if (status != STATUS::ENABLED) return;
  GetCountry();
  // A label first shown after the game composed its text ("LEVEL 12\nCompleted" over the
  // scene's "LEVEL 1\nCompleted") keeps the game's text, which is in the player's language.
  if (!IsBlank(Default_String) && LabelText() && *LabelText() != Default_String) return;
  ApplyText();
}

const std::string* LocalizeString::LabelText() const {
  if (textType == TEXT_TYPE::PLAIN && plain) return &plain->text;
  if (textType == TEXT_TYPE::RICH && lbl) return &lbl->text;
  return nullptr;
}

void LocalizeString::GetTextType() {
  lbl = GetComponent<RichText>();
  plain = GetComponent<Text>();
  // An object with both kinds of label ends up PLAIN, as the second test overrides the first. With
  // neither, ApplyText has nothing to write to.
  if (lbl) textType = TEXT_TYPE::RICH;
  if (plain) textType = TEXT_TYPE::PLAIN;
}

std::optional<LocalizeString::CURRENT_LANGUAGE> LocalizeString::ChosenLanguage() {
  const std::string chosen = kGameLanguage.Get();
  const auto& names = LanguageNames();
  // A name's position is its enum value, so "KOREA", at 2, gives LANG::KOREA. An empty or unknown
  // stored name matches nothing and falls through to the device.
  if (const auto it = std::find(names.begin(), names.end(), chosen); it != names.end())
    return static_cast<CURRENT_LANGUAGE>(it - names.begin());
  return FromDevice(SystemLanguage::Get());
}

void LocalizeString::GetCountry() {
  if (const auto language = ChosenLanguage()) currentLanguage = *language;
}

// Names the text in the missing-text report: the English text, else the scene text, else the
// object's name.
std::string LocalizeString::key() const {
  if (!IsBlank(English)) return English;
  return IsBlank(Default_String) ? gameObject().name : Default_String;
}

void LocalizeString::ApplyText() {
  const std::string& text = TextOf(currentLanguage);
  if (IsBlank(text)) {
    if (FirstReport(key(), currentLanguage))
      Log::Info("Localisation: no " + LanguageNames()[static_cast<size_t>(currentLanguage)] + " text for \"" + key() +
                "\"; the scene text stays");
    return;
  }
  if (textType == TEXT_TYPE::PLAIN && plain)
    plain->SetText(text);
  else if (textType == TEXT_TYPE::RICH && lbl)
    lbl->SetText(text);
}

void LocalizeString::ChangeTheme_Editor() {
  GetTextType();
  // Taken only while Default_String is blank: after a first call the label may already show a
  // translation, which must not replace the scene text.
  if (IsBlank(Default_String) && lbl) Default_String = lbl->text;
  ApplyText();
}

void LocalizeString::DescribeForDriver(std::map<std::string, FieldValue>& out) const {
  out["LocalizeString.status"] = FieldValue(std::string(status == STATUS::ENABLED ? "ENABLED" : "DISABLED"));
  out["LocalizeString.currentLanguage"] = FieldValue(LanguageNames()[static_cast<size_t>(currentLanguage)]);
  out["LocalizeString.textType"] = FieldValue(static_cast<int64_t>(textType));
}
