/*
 * Checks that tuning records survive the trip between memory and XML text. FullRecord fills a
 * CONSTATNS through its Schema, XMLOp writes and reads it as a file, and the result is compared
 * both as text and field by field. Other record tests feed RecordXml::Parse hand-written documents
 * with missing, unknown, nil or malformed content, and the last test checks the XmlText number and
 * boolean conversions by themselves. MemberCount ties the struct definitions to their field lists.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "config/CONSTATNS.h"
#include "config/XMLOp.h"
#include "platform/storage/RecordXml.h"
#include "platform/storage/XmlText.h"
#include "support/TextFiles.h"
#include "support/TempDir.h"

namespace {


// The number of data members of an aggregate: the longest brace list that initialises it.
struct AnyMember {
  template <class T>
  operator T() const;
};
template <class T, class... Given>
constexpr size_t MemberCount() {
  // Tries a brace list with one more AnyMember on every recursion and stops at the first length
  // that no longer compiles. For a struct of two members, lists of one and two pass, three fails,
  // and the answer is 2. The requires expression is never evaluated, so AnyMember's conversion
  // needs no body.
  if constexpr (requires { T{Given{}..., AnyMember{}}; })
    return MemberCount<T, Given..., AnyMember>();
  else
    return sizeof...(Given);
}

// Every field away from its default, so a reader that skips one shows.
CONSTATNS FullRecord() {
  CONSTATNS r;
  float f = 0.125f;
  // Walking the schema gives a new field its test value without an edit here. Floating values
  // start at 0.125 and rise by 1.5 (1.625, 3.125 and so on), so two swapped fields would show.
  for (const auto& field : CONSTATNS::Schema().fields()) {
    if (field.name == "upgrades" || field.name == "characters") continue;
    FieldValue v = field.get(r);
    if (v.asBool()) {
      v = FieldValue(false);
    } else if (v.asInt()) {
      v = FieldValue(static_cast<int64_t>(*v.asInt() + 7));
    } else {
      v = FieldValue(static_cast<double>(f));
      f += 1.5f;
    }
    EXPECT_EQ(field.set(r, v), "") << field.name;
  }
  // Set after the loop, which would otherwise overwrite it. 0.011 has no exact binary form, so it
  // tests the shortened decimal text.
  r.TIMESTEP = 0.011f;
  r.upgrades = {{0, "OFFLINE", 100, 1.5f, 1.25f}, {1, "COIN", 50.5f, 2, 1}, {2, "Ünïcødé ✓", 1e-7f, 3, 2}};
  r.characters = {{4, CHARACTER_UNLOCKTYPE::VIDEOS, 3, 250}, {9, CHARACTER_UNLOCKTYPE::DELETED, 0, 0.5f}};
  return r;
}
}  // namespace

// A member declared beside the field list instead of in it would never reach the file.
TEST(TuningRecordXml, EveryMemberOfTheRecordsHasItsElement) {
  EXPECT_EQ(CONSTATNS::Schema().fields().size(), MemberCount<CONSTATNS>());
  EXPECT_EQ(UPGRADES::Schema().fields().size(), MemberCount<UPGRADES>());
  EXPECT_EQ(CHARACTERS::Schema().fields().size(), MemberCount<CHARACTERS>());
  // Pins the total as well: a member added to both the struct and the field list still fails here
  // until the number is updated.
  EXPECT_EQ(MemberCount<CONSTATNS>(), 49u);
}

TEST(TuningRecordXml, FullRecordRoundTripsThroughAFile) {
  TempDir dir;
  const auto path = dir.path() / "record.xml";
  const CONSTATNS original = FullRecord();
  XMLOp::Serialize(original, path.string());
  const auto back = XMLOp::Deserialize<CONSTATNS>(path.string());
  ASSERT_TRUE(back.has_value());
  // Equal text alone would miss a field that the writer leaves out both times, hence the direct
  // checks that follow.
  EXPECT_EQ(RecordXml::ToString(*back), RecordXml::ToString(original));
  EXPECT_FALSE(back->COIN_BEIZER_ENABLED);
  // The default of 5 plus the 7 that FullRecord adds.
  EXPECT_EQ(back->MIN_LEVEL_FOR_AD, 12);
  EXPECT_FLOAT_EQ(back->TIMESTEP, 0.011f);
  ASSERT_EQ(back->upgrades.size(), 3u);
  EXPECT_EQ(back->upgrades[2].Name, "Ünïcødé ✓");
  EXPECT_EQ(back->upgrades[2].STARTING_COST, 1e-7f);
  ASSERT_EQ(back->characters.size(), 2u);
  EXPECT_EQ(back->characters[1].TYPE, CHARACTER_UNLOCKTYPE::DELETED);
  EXPECT_EQ(back->characters[0].VIDEO_R, 3);

  // The file itself: UTF-8 text, fields in declaration order, invariant numbers, names.
  const std::string text = ReadAll(path);
  // With position 0, rfind can match only at the very start, so nothing may precede the
  // declaration.
  EXPECT_EQ(text.rfind("<?xml version=\"1.0\" encoding=\"utf-8\"?>", 0), 0u);
  EXPECT_NE(text.find("<TIMESTEP>0.011</TIMESTEP>"), std::string::npos);
  EXPECT_NE(text.find("<COIN_BEIZER_ENABLED>false</COIN_BEIZER_ENABLED>"), std::string::npos);
  EXPECT_NE(text.find("<TYPE>VIDEOS</TYPE>"), std::string::npos);
  EXPECT_NE(text.find("<Name>\xC3\x9Cn\xC3\xAF"), std::string::npos);
  const XmlDocument doc = XmlDocument::LoadFile(path.string());
  std::vector<std::string> order;
  for (const XmlNode& e : doc.root().children()) order.push_back(e.name());
  std::vector<std::string> expected;
  for (const auto& field : CONSTATNS::Schema().fields()) expected.push_back(field.name);
  EXPECT_EQ(order, expected);
  EXPECT_EQ(order.size(), 49u);
  EXPECT_EQ(order.front(), "FUEL_BASE");
  EXPECT_EQ(order[36], "BANNER_ENABLED");
}

TEST(TuningRecordXml, MissingElementsTakeConstructorDefaultsAndStrangersAreIgnored) {
  // The spaces around 7.5 are trimmed, BANNER_ENABLED is matched in spite of its prefix and
  // foreign namespace, and OTHER inside the characters list adds no entry, which leaves one.
  const auto r = RecordXml::Parse<CONSTATNS>(R"(<?xml version="1.0"?>
    <CONSTATNS xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xmlns="urn:brimfold:tuning">
      <FUEL_BASE> 7.5 </FUEL_BASE>
      <NOT_A_FIELD>whatever</NOT_A_FIELD>
      <xsd:BANNER_ENABLED xmlns:xsd="urn:x">2</xsd:BANNER_ENABLED>
      <characters><CHARACTERS><TYPE>FREE</TYPE><SOMETHING/></CHARACTERS><OTHER/></characters>
    </CONSTATNS>)");
  ASSERT_TRUE(r.has_value());
  EXPECT_FLOAT_EQ(r->FUEL_BASE, 7.5f);
  EXPECT_EQ(r->BANNER_ENABLED, 2);
  EXPECT_EQ(r->MIN_LEVEL_FOR_AD, 5);
  EXPECT_FLOAT_EQ(r->FUEL_POWER_FACTOR, 1.3f);
  EXPECT_TRUE(r->COIN_BEIZER_ENABLED);
  EXPECT_TRUE(r->upgrades.empty());
  ASSERT_EQ(r->characters.size(), 1u);
  EXPECT_EQ(r->characters[0].TYPE, CHARACTER_UNLOCKTYPE::FREE);
  EXPECT_EQ(r->characters[0].COIN_R, 0);
}

// An xsi:nil root gives an empty optional, neither a record of defaults nor an error.
TEST(TuningRecordXml, NilRootHoldsNoRecord) {
  const auto r = RecordXml::Parse<CONSTATNS>(
      R"(<CONSTATNS xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xsi:nil="true" />)");
  EXPECT_FALSE(r.has_value());
}

TEST(TuningRecordXml, BadDocumentsAndValuesReachTheCallerWithTheirPlace) {
  struct Case {
    const char* text;
    const char* message;  // part of the error
  };
  // 2147483648 is one above the largest 32-bit signed integer. List positions count from 0: the
  // empty first UPGRADES is accepted, so the bad cost is reported at UPGRADES[1].
  const Case cases[] = {
      {"", "No document element found"},
      {"<CONSTATNS><FUEL_BASE>1</CONSTATNS>", "offset"},
      {"<html><body/></html>", "expected the root element <CONSTATNS>"},
      {"<CONSTATNS><FUEL_BASE>abc</FUEL_BASE></CONSTATNS>", "CONSTATNS/FUEL_BASE: 'abc' is not a number"},
      {"<CONSTATNS><FUEL_BASE>1,5</FUEL_BASE></CONSTATNS>", "'1,5' is not a number"},
      {"<CONSTATNS><MIN_LEVEL_FOR_AD>1.5</MIN_LEVEL_FOR_AD></CONSTATNS>", "'1.5' is not an integer"},
      {"<CONSTATNS><MIN_LEVEL_FOR_AD>2147483648</MIN_LEVEL_FOR_AD></CONSTATNS>", "is not an integer"},
      {"<CONSTATNS><COIN_BEIZER_ENABLED>yes</COIN_BEIZER_ENABLED></CONSTATNS>", "'yes' is not a boolean"},
      {"<CONSTATNS><upgrades><UPGRADES/><UPGRADES><STARTING_COST>x</STARTING_COST></UPGRADES></upgrades></CONSTATNS>",
       "CONSTATNS/upgrades/UPGRADES[1]/STARTING_COST: 'x'"},
      {"<CONSTATNS><characters><CHARACTERS><TYPE>GOLD</TYPE></CHARACTERS></characters></CONSTATNS>",
       "characters/CHARACTERS[0]/TYPE: 'GOLD' is not a member name"},
  };
  for (const Case& c : cases) {
    try {
      RecordXml::Parse<CONSTATNS>(c.text);
      // Reached only when Parse returns without throwing, so a document accepted by mistake fails
      // the test.
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const XmlError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.text << " -> " << e.what();
    }
  }
}

TEST(TuningRecordXml, FileFailuresReachTheCaller) {
  TempDir dir;
  EXPECT_THROW(XMLOp::Deserialize<CONSTATNS>((dir.path() / "absent.xml").string()), XmlError);
  EXPECT_THROW(XMLOp::Serialize(CONSTATNS{}, (dir.path() / "no/such/folder/x.xml").string()), XmlError);
  // A document type declaration is skipped, never expanded into the values.
  WriteAll(dir.path() / "doctype.xml",
           "<!DOCTYPE CONSTATNS [<!ENTITY big \"9\">]><CONSTATNS><HIT_FEEDBACK>&big;</HIT_FEEDBACK></CONSTATNS>");
  // With the declaration skipped, the entity is undefined, so the reference must end in XmlError
  // instead of giving HIT_FEEDBACK a 9.
  EXPECT_THROW(XMLOp::Deserialize<CONSTATNS>((dir.path() / "doctype.xml").string()), XmlError);
}

TEST(XmlText, NumbersAreCultureInvariantAndExact) {
  EXPECT_EQ(XmlText::Format(0.011f), "0.011");
  EXPECT_EQ(XmlText::Format(1.3f), "1.3");
  EXPECT_EQ(XmlText::Format(100.0f), "100");
  EXPECT_EQ(XmlText::Format(-0.5f), "-0.5");
  EXPECT_EQ(XmlText::Format(std::numeric_limits<float>::infinity()), "INF");
  EXPECT_EQ(XmlText::Format(static_cast<int32_t>(-42)), "-42");

  struct Case {
    const char* text;
    bool ok;
    float value;
  };
  // The whole text must be one number: blanks around it and a single sign pass, while a decimal
  // comma, hex, trailing letters or a second sign fail. Infinity is case-sensitive, with -INF
  // taken and inf refused.
  const Case floats[] = {{"0.011", true, 0.011f},
                         {" 12 ", true, 12},
                         {"+3", true, 3},
                         {"1e2", true, 100},
                         {"-INF", true, -std::numeric_limits<float>::infinity()},
                         {"1,5", false, 0},
                         {"0x10", false, 0},
                         {"inf", false, 0},
                         {"", false, 0},
                         {"1.5abc", false, 0},
                         {"++1", false, 0}};
  for (const Case& c : floats) {
    float v = -1;
    EXPECT_EQ(XmlText::Parse(c.text, v), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(v, c.value) << c.text;
    }
  }
  bool b = false;
  EXPECT_TRUE(XmlText::Parse(" 1 ", b) && b);
  EXPECT_FALSE(XmlText::Parse("True", b));
}
