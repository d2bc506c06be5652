/*
 * Checks the start of a level from outside and the level catalogue from inside. The program tests
 * run the built binary through a shell, feed it automation commands and read one JSON answer a
 * line, or look only at the exit code for bad arguments. The catalogue tests load catalogue files
 * and compare the lists with a fresh scan of the picture folders, or with the warning or error
 * that a faulty list has to give.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>

#include "level/Level_Creator.h"
#include "platform/core/DataNode.h"
#include "platform/core/Log.h"
#include "platform/render/ImageFile.h"
#include "scene/CatalogueTable.h"
#include "support/HeadlessFixture.h"
#include "support/TempDir.h"

namespace {
using nlohmann::json;

// Runs the program headless with three commands and returns its answers in order: advance, get,
// quit. The values asked for are therefore in answers[1]. Each run has a data directory of its
// own, so progress saved by one can't reach another. exitCode is -1 when the pipe can't be opened.
std::vector<json> RunProgram(const std::string& args, int& exitCode) {
  TempDir dir;
  // printf turns each \n into a line end, which puts every command on its own line. The text is
  // its format string, so a percent sign added here would need doubling.
  const std::string cmd =
      "printf '{\"cmd\":\"advance\",\"seconds\":0.1}\\n{\"cmd\":\"get\",\"names\":[\"Level_Creator.requireCounter\","
      "\"Level_Creator.worldCurrentLevel\",\"Level_Creator.CurrentLevel\",\"Level_Creator.worldtype\"]}\\n"
      "{\"cmd\":\"quit\"}\\n' | " BRIMFOLD_BINARY " --headless --automation --data-dir " +
      dir.str() + " " + args + " 2>/dev/null";
  FILE* p = popen(cmd.c_str(), "r");
  std::vector<json> answers;
  // fgets stops at a line end or when the buffer is full, so an answer of 4096 characters or more
  // would arrive in pieces and fail to parse.
  std::array<char, 4096> buf{};
  while (p && fgets(buf.data(), buf.size(), p)) answers.push_back(json::parse(buf.data()));
  // pclose waits for the run to end. The shell reports the status of the last command in the
  // pipeline, which is the binary and not printf.
  exitCode = p ? WEXITSTATUS(pclose(p)) : -1;
  return answers;
}

// Counts the pixels that are not fully transparent, the number a board should require. The
// resource must be an existing picture, named without its extension.
int OpaquePixels(const std::string& resource) {
  const auto image = ImageFile::Load(std::string(BRIMFOLD_SOURCE_DIR) + "/assets/Resources/" + resource + ".png");
  int n = 0;
  for (const Color32& c : image->GetPixels32()) n += c.a != 0;
  return n;
}

TEST(StartLevelProgram, WorldAndLevelFlagsBuildThatBoard) {
  int rc = 0;
  // Level 13 is built from the first Christmas picture, while the level number itself stays 13.
  const auto answers = RunProgram("--world CHRISTMAS --level 13", rc);
  EXPECT_EQ(rc, 0);
  ASSERT_EQ(answers.size(), 3u);
  const json& v = answers[1]["values"];
  EXPECT_EQ(v["Level_Creator.worldtype"], "CHRISTMAS");
  EXPECT_EQ(v["Level_Creator.worldCurrentLevel"], 13);
  EXPECT_EQ(v["Level_Creator.CurrentLevel"], 1);  // choosing a level is not reaching it
  EXPECT_EQ(v["Level_Creator.requireCounter"], OpaquePixels("CHRISTMAS/1"));

  // Without flags, an empty data directory leads to the first normal picture.
  const auto plain = RunProgram("", rc);
  ASSERT_EQ(plain.size(), 3u);
  EXPECT_EQ(plain[1]["values"]["Level_Creator.requireCounter"], OpaquePixels("NORMAL/1"));
}

TEST(StartLevelProgram, BadWorldOrLevelIsABadArgument) {
  for (const char* args : {"--world SUMMER", "--level 0", "--level many"}) {
    // Redirections apply from left to right: error output goes into the pipe first, then standard
    // output is dropped, so only error text is read.
    const std::string cmd = std::string(BRIMFOLD_BINARY) + " " + args + " 2>&1 >/dev/null";
    FILE* p = popen(cmd.c_str(), "r");
    std::array<char, 512> buf{};
    // Reading to the end lets the program finish writing before pclose; the text itself doesn't
    // matter, only the exit code 2.
    while (fgets(buf.data(), buf.size(), p)) {
    }
    EXPECT_EQ(WEXITSTATUS(pclose(p)), 2) << args;
  }
}

// The shipped catalogue is prepared content: it must list exactly the pictures on disk,
// in level order, or a new picture would never be played.
class ShippedCatalogue : public HeadlessFixture {};

TEST_F(ShippedCatalogue, MatchesThePictureFolders) {
  scene().BeginLoad();
  Level_Creator& lc = scene().CreateObject("lc").AddComponent<Level_Creator>();
  // The catalogue is filled between BeginLoad and EndLoad, before the scene counts as loaded.
  CatalogueTable::Load(std::string(BRIMFOLD_SOURCE_DIR) + "/assets/Resources/catalogue.json", lc.catalogue);
  scene().EndLoad();
  EXPECT_FALSE(Log::Contains("pictures in finalWorldPathList"));
  // The catalogue keeps the normal world in its own lists and Christmas as its one extra world,
  // while the scan takes both as entries of one vector. So fresh[0] is compared with the
  // catalogue's own lists and fresh[1] with extraWorlds[0].
  std::vector<Level_Creator::EXTRAWORLD> fresh(2);
  fresh[0].folderName = "NORMAL";
  fresh[1].worldName = Level_Creator::_WORLDTYPE::CHRISTMAS;
  fresh[1].folderName = "CHRISTMAS";
  LevelCatalogue::ApplyWorldLevels(fresh, std::string(BRIMFOLD_SOURCE_DIR) + "/assets");
  EXPECT_EQ(lc.catalogue.finalPathList, fresh[0].finalWorldPathList);
  EXPECT_EQ(lc.catalogue.levelList, fresh[0].levelList);
  ASSERT_EQ(lc.catalogue.extraWorlds.size(), 1u);
  EXPECT_EQ(lc.catalogue.extraWorlds[0].finalWorldPathList, fresh[1].finalWorldPathList);
  EXPECT_EQ(lc.catalogue.extraWorlds[0].totalFiles, fresh[1].totalFiles);
}
// Four levels over three pictures are accepted because each index has a picture; the last 0 plays
// the first picture again. The difference in length is only worth a warning.
TEST_F(ShippedCatalogue, ListsOfDifferentLengthsLoadWithAWarningNamingTheWorld) {
  const std::string path = dataDir.str() + "/catalogue.json";
  std::ofstream(path) << R"({"worlds":[{"worldName":"NORMAL","folderName":"NORMAL","totalFiles":3,)"
                         R"("levelList":[0,1,2,0],"finalWorldPathList":["NORMAL/1","NORMAL/2","NORMAL/3"]}]})";
  LevelCatalogue catalogue;
  CatalogueTable::Load(path, catalogue);
  EXPECT_EQ(catalogue.levelList.size(), 4u);
  EXPECT_EQ(Log::Count("has 4 levels for 3 pictures"), 1u);
  EXPECT_TRUE(Log::Contains(path));
  EXPECT_TRUE(Log::Contains("levelList"));
}

TEST_F(ShippedCatalogue, BrokenCatalogueNamesTheFileAndField) {
  const std::string path = dataDir.str() + "/catalogue.json";
  struct Case {
    const char* text;
    const char* mentions;
  };
  // The second text is refused because its level list holds index 1 while there is a single path
  // at index 0. The first has an unknown world and the third lacks the worlds field.
  const Case cases[] = {
      {R"({"worlds":[{"worldName":"SUMMER","folderName":"S","totalFiles":0,"levelList":[],"finalWorldPathList":[]}]})",
       "worldName"},
      {R"({"worlds":[{"worldName":"NORMAL","folderName":"NORMAL","totalFiles":1,"levelList":[0,1],)"
       R"("finalWorldPathList":["NORMAL/1"]}]})",
       "levelList"},
      {R"({"world":[]})", "worlds"},
  };
  scene().BeginLoad();
  Level_Creator& lc = scene().CreateObject("lc").AddComponent<Level_Creator>();
  scene().EndLoad();
  for (const Case& c : cases) {
    // The temporary stream closes at the end of this statement, so the text is on disk when Load
    // opens the file.
    std::ofstream(path) << c.text;
    try {
      CatalogueTable::Load(path, lc.catalogue);
      ADD_FAILURE() << "accepted " << c.text;
    } catch (const DataError& e) {
      EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.mentions), std::string::npos) << e.what();
    }
  }
}
}  // namespace
