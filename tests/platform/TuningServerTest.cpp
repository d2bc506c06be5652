/*
 * Checks that a TuningServer hands out one file under two names inside a fixed folder, and that
 * other names and places give 404. The file is then rewritten and removed while the server runs,
 * so the replies have to follow the disk without a restart.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/services/TuningServer.h"
#include "support/LoopbackClients.h"
#include "support/TempDir.h"

TEST(TuningServer, ServesTheFileUnderItsOwnAndTheGamesNameOnly) {
  TempDir dir;
  const auto file = dir.path() / "tuning.xml";
  std::ofstream(file) << "<CONSTATNS/>";
  TuningServer server(file.string(), "Game_XML_CONSTANTS_Android.xml");
  server.Start(0);
  ASSERT_GT(server.port(), 0);
  EXPECT_EQ(server.fileAddress(), server.baseAddress() + "/GameManager/XmlResponse/Game_XML_CONSTANTS_Android.xml");

  const std::string folder = server.baseAddress() + "/GameManager/XmlResponse/";
  const std::pair<std::string, long> cases[] = {{folder + "tuning.xml", 200},
                                                {folder + "Game_XML_CONSTANTS_Android.xml", 200},
                                                {folder + "Other_XML_CONSTANTS_Android.xml", 404},
                                                {server.baseAddress() + "/tuning.xml", 404}};
  for (const auto& [url, status] : cases) {
    const auto r = Fetch(url);
    EXPECT_EQ(r.status, status) << url;
    if (status == 200) {
      EXPECT_EQ(r.body, "<CONSTATNS/>");
    }
  }
  std::ofstream(file) << "<CONSTATNS><TEST_STATUS>1</TEST_STATUS></CONSTATNS>";
  EXPECT_EQ(Fetch(server.fileAddress()).body, "<CONSTATNS><TEST_STATUS>1</TEST_STATUS></CONSTATNS>");
  std::filesystem::remove(file);
  // The route still exists without its file, so this is 500 and not 404.
  EXPECT_EQ(Fetch(server.fileAddress()).status, 500);
  server.Stop();
  // The address was built before Stop and still names the old port, where no reply of any status
  // may come now.
  EXPECT_FALSE(Fetch(folder + "tuning.xml").ok);
}
