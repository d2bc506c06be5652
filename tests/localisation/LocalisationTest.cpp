/*
 * Checks how scene texts turn into the language of the start. A LocalizeString picks one of its
 * texts by the player's stored choice or else by the device language, and the label keeps its
 * scene text when there is none. StringTable reads translations from JSON, puts them on the
 * scene's labels and supplies the patterns that LocalText and TextPattern fill with arguments. The
 * language override is static and outlives a test, so each test that sets it clears it at its end.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "localisation/LocalText.h"
#include "localisation/LocalizeString.h"
#include "localisation/StringTable.h"
#include "platform/core/DataNode.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/services/SystemLanguage.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextPattern.h"
#include "support/HeadlessFixture.h"

using LANG = LocalizeString::CURRENT_LANGUAGE;
using STATUS = LocalizeString::STATUS;

namespace {
class LocalisationTest : public HeadlessFixture {
 protected:
  // A plain label "PLAY" with its texts, created on a device of `device` language.
  Text& MakeLabel(Language device, STATUS status = STATUS::ENABLED, const std::string& japanese = "プレイ") {
    // Language and texts are set before EndLoad because the component chooses while the scene
    // loads. The returned label already shows the result.
    SystemLanguage::SetOverride(device);
    scene().BeginLoad();
    GameObject& obj = scene().CreateObject("Play");
    Text& text = obj.AddComponent<Text>();
    text.text = "PLAY";
    auto& loc = obj.AddComponent<LocalizeString>();
    loc.status = status;
    loc.English = "PLAY";
    loc.Russia = "ИГРАТЬ";
    loc.Japan = japanese;
    scene().EndLoad();
    return text;
  }
};
}  // namespace

TEST_F(LocalisationTest, TheDeviceLanguagePicksTheTextAndOthersKeepTheSceneOne) {
  struct Case {
    Language device;
    STATUS status;
    std::string japanese;
    std::string shown;
    LANG language;
  };
  // A blank or missing text leaves PLAY on the label but still records the device's language.
  // French has no language of its own here and counts as ENGLISH, and a disabled component stays
  // at ENGLISH even on a Japanese device.
  for (const Case& c : {Case{Language::Japanese, STATUS::ENABLED, "プレイ", "プレイ", LANG::JAPAN},
                        Case{Language::Russian, STATUS::ENABLED, "プレイ", "ИГРАТЬ", LANG::RUSSIA},
                        Case{Language::French, STATUS::ENABLED, "プレイ", "PLAY", LANG::ENGLISH},
                        Case{Language::Japanese, STATUS::ENABLED, " \t ", "PLAY", LANG::JAPAN},    // blank: scene text
                        Case{Language::German, STATUS::ENABLED, "プレイ", "PLAY", LANG::GERMANY},  // none given
                        Case{Language::Japanese, STATUS::DISABLED, "プレイ", "PLAY", LANG::ENGLISH}}) {
    // A fresh engine keeps the labels of the case before out of this one.
    StartEngine();
    Text& label = MakeLabel(c.device, c.status, c.japanese);
    EXPECT_EQ(label.text, c.shown) << SystemLanguage::Name(c.device);
    EXPECT_EQ(label.GetComponent<LocalizeString>()->currentLanguage, c.language) << SystemLanguage::Name(c.device);
  }
  SystemLanguage::SetOverride(std::nullopt);
}

TEST_F(LocalisationTest, ThePlayersChoiceOutranksTheDevice) {
  // The choice must be stored before the label is made, since it is read during the load. It wins
  // although the label has a Japanese text too.
  LocalizeString::kGameLanguage.Set("RUSSIA");
  EXPECT_EQ(MakeLabel(Language::Japanese).text, "ИГРАТЬ");
  SystemLanguage::SetOverride(std::nullopt);
}

TEST_F(LocalisationTest, ThePlainLabelWinsWhenBothKindsAreThere) {
  SystemLanguage::SetOverride(Language::Russian);
  scene().BeginLoad();
  GameObject& obj = scene().CreateObject("Both");
  // The RichText is added first, so the plain label wins by its type and not by its order.
  auto& rich = obj.AddComponent<RichText>();
  rich.text = "PLAY";
  auto& plain = obj.AddComponent<Text>();
  plain.text = "PLAY";
  obj.AddComponent<LocalizeString>().Russia = "ИГРАТЬ";
  scene().EndLoad();
  EXPECT_EQ(plain.text, "ИГРАТЬ");
  EXPECT_EQ(rich.text, "PLAY");
  SystemLanguage::SetOverride(std::nullopt);
}

TEST_F(LocalisationTest, TheTableLocalisesLabelsThatReadWordsAndReportsEachMissingTextOnce) {
  const std::string path = dataDir.str() + "/strings.json";
  // LEVELS has only a Russian text, so two labels miss their Japanese one, yet the log gets a
  // single line for both.
  std::ofstream(path) << R"({"PLAY": {"Japan": "プレイ"}, "LEVELS": {"Russia": "УРОВНИ"}})";
  SystemLanguage::SetOverride(Language::Japanese);
  scene().BeginLoad();
  std::vector<Label*> labels;
  // A bare number and a sprite tag with a number hold no words, so these two labels get no
  // LocalizeString.
  for (const char* text : {"PLAY", "LEVELS", "LEVELS", "12", "<sprite=0> 40"}) {
    auto& t = scene().CreateObject(text).AddComponent<Text>();
    t.text = text;
    labels.push_back(&t);
  }
  auto& table = scene().CreateObject("StringTable").AddComponent<StringTable>();
  table.entries = StringTable::Load(path);
  // Localise needs the loaded entries and the finished labels, and it runs before EndLoad so that
  // the added components choose their text with the rest of the scene.
  table.Localise(scene());
  scene().EndLoad();
  EXPECT_EQ(labels[0]->text, "プレイ");
  EXPECT_EQ(labels[1]->text, "LEVELS");
  EXPECT_EQ(Log::Count("Localisation: no JAPAN text for \"LEVELS\"; the scene text stays"), 1u);
  EXPECT_FALSE(labels[3]->GetComponent<LocalizeString>());
  EXPECT_FALSE(labels[4]->GetComponent<LocalizeString>());
  SystemLanguage::SetOverride(std::nullopt);

  // French is not a language name the table accepts, and one such name makes the whole file fail.
  std::ofstream(path) << R"({"PLAY": {"French": "JOUER"}})";
  EXPECT_THROW(StringTable::Load(path), DataError);
}

TEST(TextPattern, PlacesTakeTheirArgumentsAndAPlaceWithoutOneStaysAsWritten) {
  struct Case {
    const char* pattern;
    std::vector<std::string> args;
    const char* text;
  };
  // Places go by number, so they may be swapped or repeated. {1} without an argument stays as
  // written, {x}, {} and the unclosed {0 are no places at all, and a spare argument is ignored.
  for (const Case& c :
       {Case{"LEVEL {0}", {"12"}, "LEVEL 12"}, Case{"{1} OF {0}", {"3", "5"}, "5 OF 3"}, Case{"{0}/{0}", {"7"}, "7/7"},
        Case{"LEVEL {0} {1}", {"2"}, "LEVEL 2 {1}"}, Case{"{x} {} {0", {"1"}, "{x} {} {0"}, Case{"USE", {"1"}, "USE"}})
    EXPECT_EQ(TextPattern::Fill(c.pattern, c.args), c.text) << c.pattern;

  // A scene's sample of a composed text gives back its arguments.
  using Args = std::optional<std::vector<std::string>>;
  EXPECT_EQ(TextPattern::Match("LEVEL {0}", "LEVEL 12"), Args({"12"}));
  EXPECT_EQ(TextPattern::Match("{0} LEFT", "3 LEFT"), Args({"3"}));
  // Both places carry number 0, but the text has 7 and 8 there, so no single argument fits.
  EXPECT_EQ(TextPattern::Match("{0}/{0}", "7/8"), std::nullopt);
  // The pattern has a space before its place, which LEVELS lacks.
  EXPECT_EQ(TextPattern::Match("LEVEL {0}", "LEVELS"), std::nullopt);
  EXPECT_EQ(TextPattern::Match("PLAY", "PLAY"), std::nullopt);  // no place: the entry's own text
}

TEST_F(LocalisationTest, ComposedTextsReadInTheLanguageOfTheStartAndOtherwiseInEnglish) {
  const std::string path = dataDir.str() + "/strings.json";
  // Inside the raw string \n is a JSON escape, so the parsed key holds a real line break and
  // equals the C++ text written with one.
  std::ofstream(path) << R"({"LEVEL {0}": {"Japan": "レベル {0}", "Korea": "레벨 {0}"},
                             "LEVEL {0}\nCompleted": {"Japan": "レベル {0}\nクリア"},
                             "{0} LEFT": {"Japan": "残り{0}回", "Korea": "{1}회 남음"}})";
  // Without a table every composed text reads in English.
  EXPECT_EQ(LocalText::Format("LEVEL {0}", 12), "LEVEL 12");
  struct Case {
    Language device;
    const char* level;
    const char* left;
    const char* completed;
  };
  for (const Case& c : {Case{Language::Japanese, "レベル 12", "残り3回", "レベル 1\nクリア"},
                        // A translation with other places than its key is dropped as the table is read.
                        Case{Language::Korean, "레벨 12", "3 LEFT", "LEVEL 1\nCompleted"},
                        Case{Language::French, "LEVEL 12", "3 LEFT", "LEVEL 1\nCompleted"}}) {
    SCOPED_TRACE(SystemLanguage::Name(c.device));
    StartEngine();
    SystemLanguage::SetOverride(c.device);
    scene().BeginLoad();
    auto& sample = scene().CreateObject("Header").AddComponent<Text>();
    sample.text = "LEVEL 1\nCompleted";  // the scene's sample of the text composed later
    GameObject& window = scene().CreateObject("Window");
    // The window is switched off so that its label starts only when SetActive(true) runs further
    // down.
    window.SetActive(false);
    auto& hidden = scene().CreateObject("Header", &window.transform()).AddComponent<Text>();
    hidden.text = sample.text;
    auto& table = scene().CreateObject("StringTable").AddComponent<StringTable>();
    table.entries = StringTable::Load(path);
    // The sample "LEVEL 1\nCompleted" matches its key with {0} = 1, and that 1 goes into the
    // translation: in Japanese the label reads レベル 1 above クリア.
    table.Localise(scene());
    scene().EndLoad();
    // The language is the one found at the start.
    SystemLanguage::SetOverride(Language::Russian);
    EXPECT_EQ(LocalText::Format("LEVEL {0}", 12), c.level);
    EXPECT_EQ(LocalText::Format("{0} LEFT", 3), c.left);
    EXPECT_EQ(TextPattern::Format("{0} LEFT", {"3"}), c.left);  // the engine's own overlays
    EXPECT_EQ(LocalText::Format("GONE {0}", 1), "GONE 1");      // no entry
    EXPECT_EQ(sample.text, c.completed);
    // A label first shown after the game composed its text keeps the composed one.
    hidden.SetText(LocalText::Format("LEVEL {0}\nCompleted", 12));
    const std::string composed = hidden.text;
    // This is the label's first start. It must not put the translated sample with its 1 back over
    // the text composed with 12.
    window.SetActive(true);
    EXPECT_EQ(hidden.text, composed);
    EXPECT_NE(composed.find("12"), std::string::npos);
    EXPECT_EQ(Log::Contains("Localisation: the Korea text of \"{0} LEFT\" has other places than the key"), true);
  }
  SystemLanguage::SetOverride(std::nullopt);
}

TEST(StringTableFile, EveryEntryHasAllSevenLanguages) {
  // An empty string stands for a language without a text; the index in the message tells which
  // one.
  for (const auto& [key, texts] : StringTable::Load(StringTable::DefaultPath()))
    for (size_t i = 0; i < texts.size(); ++i) EXPECT_FALSE(texts[i].empty()) << key << " " << i;
}
