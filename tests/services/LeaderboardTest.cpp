/*
 * Covers the leaderboard from the game's component down to the server's tables. The first fixture
 * launches the component over a recording service and counts sign-ins and posted scores. The
 * second runs a real HTTP server over a scratch database, once for each engine named at the end,
 * and reaches it through the desktop game services, through raw posts or by calling the server
 * object directly. Network answers arrive later, so tests that use the desktop services wait for
 * them and run frames before checking.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/services/GameServices.h"
#include "platform/services/HttpClient.h"
#include "platform/services/LeaderboardServer.h"
#include "platform/services/LocalGameServices.h"
#include "platform/services/NetworkStatus.h"
#include "platform/services/RecordingGameServices.h"
#include "platform/services/StudioServer.h"
#include "platform/storage/SecureSettings.h"
#include "platform/storage/SqlDatabase.h"
#include "platform/storage/StoredSettings.h"
#include "platform/storage/StudioStore.h"
#include "scene/AnalyticsObjects.h"
#include "services/Custom_LeaderBoard.h"
#include "support/HeadlessFixture.h"
#include "support/LoopbackClients.h"
#include "support/ScratchDatabase.h"

namespace {
using nlohmann::json;
using Reported = std::vector<std::pair<std::string, int64_t>>;
using LB = Custom_LeaderBoard;
// Must equal the board the component opens, because a test compares it with the leaderboard shown.
const std::string kBoard = "CgkIqaqaqaqaqaEAIQ";

// The leaderboard component over a recording game-services platform.
class LeaderboardTest : public HeadlessFixture {
 protected:
  // The service is installed and the network state pinned before the scene loads, so the component
  // finds both when it starts. Each launch installs a new recorder, so its counts begin at zero.
  // The raw pointer is only good until the next launch replaces the service.
  void Launch(bool online, bool signInSucceeds = true) {
    StartEngine();
    auto service = std::make_unique<RecordingGameServices>();
    services = service.get();
    services->signInSucceeds = signInSucceeds;
    GameServices::Install(std::move(service));
    NetworkStatus::Pin(online);
    scene().BeginLoad();
    AnalyticsObjects::Build(scene());
    scene().CreateObject("Custom_LeaderBoard").AddComponent<LB>();
    scene().EndLoad();
  }

  RecordingGameServices* services = nullptr;
};
}  // namespace

TEST_F(LeaderboardTest, APlayerWhoNeverSignedInIsAskedWhenOpeningTheLeaderboard) {
  Launch(true);
  Advance(1);
  EXPECT_EQ(services->activations, 1);
  EXPECT_EQ(services->signIns, 0);
  LB::_instance->PostScore(kBoard, 4);
  EXPECT_TRUE(services->reported.empty()) << "signed out: nothing is sent";
  EXPECT_EQ(services->signIns, 0) << "and no sign-in is tried";

  // The first call only signs in and stores status 1. It takes a second call to open the board,
  // and from then on scores are sent as well.
  LB::_instance->ShowLeaderBoard();
  EXPECT_EQ(services->signIns, 1);
  EXPECT_FALSE(GameServices::shownLeaderboard()) << "no screen follows a sign-in";
  EXPECT_TRUE(Log::Contains("Login sucess"));
  EXPECT_EQ(LB::kLoginStatus.Get(), 1);

  LB::_instance->ShowLeaderBoard();
  EXPECT_EQ(GameServices::shownLeaderboard(), kBoard);
  LB::_instance->PostScore(kBoard, 4);
  EXPECT_EQ(services->reported, (Reported{{kBoard, 4}}));
}

TEST_F(LeaderboardTest, ASignedInPlayerSignsInAgainHalfASecondAfterStartWhenOnline) {
  // The stored status, not a live session, is what makes the next start sign in by itself. The
  // checks at 0.4 and 0.6 seconds bracket the half-second delay.
  LB::kLoginStatus.Set(1);
  Launch(true);
  Advance(0.4);
  EXPECT_EQ(services->signIns, 0);
  Advance(0.2);
  EXPECT_EQ(services->signIns, 1);
  EXPECT_TRUE(LB::isAndroidLoggedIN);

  // The status is still 1 from the first launch, so being offline is the only thing that holds the
  // sign-in back.
  Launch(false);
  Advance(1);
  EXPECT_EQ(services->signIns, 0) << "no network, no sign-in";
  // The flag is set by hand so that a missing login cannot be the reason the score is dropped.
  LB::isAndroidLoggedIN = true;
  LB::_instance->PostScore(kBoard, 7);
  EXPECT_TRUE(services->reported.empty()) << "no network, no score";

  Log::Clear();
  Launch(true, false);
  Advance(1);
  EXPECT_TRUE(Log::Contains("Login failed"));
  EXPECT_FALSE(LB::isAndroidLoggedIN);
  EXPECT_EQ(LB::kLoginStatus.Get(), 1) << "a failed sign-in keeps the status";
}

// The desktop platform against the studio server's leaderboards, over real HTTP, on each of the
// store's databases.
class LeaderboardServerTest : public HeadlessFixture, public testing::WithParamInterface<std::string> {
 protected:
  // The order matters: the store opens the database, the boards work on the store, and the routes
  // are added before the server starts to listen. Port 0 lets the system pick a free port, so the
  // address must be asked from the server. The 5 is the number of posts a player may make in a
  // minute.
  void SetUp() override {
    HeadlessFixture::SetUp();
    REQUIRE_DATABASE(scratch);
    file = (std::filesystem::path(dataDir.str()) / LeaderboardServer::kFileName).string();
    store = std::make_unique<StudioStore>(SqlDatabase::Open(scratch.target(), 2));
    boards = std::make_unique<LeaderboardServer>(*store, 5);
    boards->AddRoutes(server);
    server.Start(0);
  }
  void TearDown() override {
    // The server stops first, so no request can reach the boards while the rest of the fixture is
    // taken down.
    server.Stop();
    HeadlessFixture::TearDown();
  }
  // Waits for the HTTP requests under way, then runs frames so that their callbacks are called. A
  // callback that starts another request needs a further Deliver.
  void Deliver() {
    ASSERT_TRUE(HttpClient::WaitIdle());
    Frames(2);
  }
  HttpClient::Response Post(const std::string& path, const std::string& body) {
    return Fetch(server.baseAddress() + path, &body);
  }

  // Registers `player`; its token.
  std::string Register(const std::string& player) {
    const auto answer = Post(LeaderboardServer::kRegisterPath, json{{"player", player}}.dump());
    // A googletest ASSERT cannot be used in a function that returns a value, so a failed
    // registration is only recorded and the test goes on.
    EXPECT_EQ(answer.status, 200) << answer.body;
    return LeaderboardServer::ParseToken(answer.body).value_or("");
  }

  // Members are destroyed in reverse order: the server goes before the boards, the boards before
  // the store, and the scratch database last. Keep that order when adding members.
  ScratchDatabase scratch{GetParam()};
  std::string file;
  std::unique_ptr<StudioStore> store;
  std::unique_ptr<LeaderboardServer> boards;
  StudioServer server;
};

TEST_P(LeaderboardServerTest, ScoresGoToTheLocalTableAndTheServerWhichKeepsEachPlayersBest) {
  const std::string token = Register("other");
  ASSERT_TRUE(Post(LeaderboardServer::kScoresPath,
                   json{{"leaderboard", "levels"}, {"player", "other"}, {"name", "Mira"}, {"score", 9}, {"token", token}}
                       .dump())
                  .ok);
  LocalGameServices local(server.baseAddress());
  bool reported = false;
  local.ReportScore("levels", 3, [&](bool ok) { reported = ok; });
  EXPECT_FALSE(reported) << "signed out";

  bool signedIn = false;
  local.Authenticate([&](bool ok) { signedIn = ok; });
  // No Deliver comes before this check, so the desktop sign-in has to call back before
  // Authenticate returns.
  ASSERT_TRUE(signedIn);
  const std::string me = local.PlayerName();
  EXPECT_EQ(me.rfind("Player ", 0), 0u);

  local.ReportScore("levels", 5, [&](bool ok) { reported = ok; });
  Deliver();  // the install's first contact: it registers its player
  Deliver();
  EXPECT_TRUE(reported);
  // The lower score is sent after the 5 was accepted, so a server that kept the latest score
  // instead of the best would show 3 below.
  local.ReportScore("levels", 3, [](bool) {});
  Deliver();
  Deliver();  // the list fetched after the post

  // The list is sorted from the highest score down, which puts Mira's 9 ahead of this player's 5.
  const auto scores = local.Scores("levels");
  ASSERT_EQ(scores.size(), 2u);
  EXPECT_EQ(scores[0].name, "Mira");
  EXPECT_EQ(scores[1].name, me);
  EXPECT_EQ(scores[1].score, 5) << "the best score stays";
  EXPECT_TRUE(local.Scores("other board").empty());

  // The token the install got at its first post is in the encrypted settings, not the plain ones.
  EXPECT_FALSE(SecureSettings::GetString("gameServicesToken", "").empty());
  EXPECT_FALSE(StoredSettings::HasKey("gameServicesToken"));
}

TEST_P(LeaderboardServerTest, PlayersPostOnlyAsThemselvesAndNotTooOften) {
  const std::string mine = Register("me"), theirs = Register("them");
  EXPECT_EQ(Post(LeaderboardServer::kRegisterPath, R"({"player":"me"})").status, 409) << "taken";
  const auto post = [&](const std::string& player, const std::string& name, const json& token) {
    json body = {{"leaderboard", "levels"}, {"player", player}, {"name", name}, {"score", 10}};
    // A null token leaves the key out of the body altogether instead of sending a null value.
    if (!token.is_null()) body["token"] = token;
    return Post(LeaderboardServer::kScoresPath, body.dump()).status;
  };
  struct Case {
    const char* what;
    std::string player, name;
    json token;
    long status;
  };
  // A post whose token does not prove the player gets 401, while a malformed name or player id
  // gets 400 even with a valid token. The last row shows that letters outside ASCII are allowed in
  // a name.
  const Case cases[] = {
      {"no token", "me", "Me", nullptr, 401},
      {"a wrong token", "me", "Me", std::string(64, '0'), 401},
      {"another player's token", "me", "Me", theirs, 401},
      {"a player never registered", "ghost", "Ghost", mine, 401},
      {"a name of markup", "me", "<b>Me</b>", mine, 400},
      {"a name with a control character", "me", "M\ne", mine, 400},
      {"a name too long", "me", std::string(33, 'm'), mine, 400},
      {"a player id of other characters", "m e", "Me", mine, 400},
      {"one's own token", "me", "Mé Ø", mine, 200},
  };
  for (const Case& c : cases) EXPECT_EQ(post(c.player, c.name, c.token), c.status) << c.what;
  const auto top = LeaderboardServer::ParseTop(boards->Top(R"({"leaderboard":"levels"})").body);
  ASSERT_TRUE(top);
  ASSERT_EQ(top->size(), 1u) << "nothing refused was kept";
  EXPECT_EQ((*top)[0].name, "Mé Ø");

  // The accepted post from the table was the first, so these four make five and the next one gets
  // 429. The six refused posts under the same player did not use up the allowance, or the limit
  // would have come sooner.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(post("me", "Me", mine), 200);
  EXPECT_EQ(post("me", "Me", mine), 429) << "five posts a minute";
  EXPECT_EQ(post("them", "Them", theirs), 200) << "each player counts alone";
}

TEST_P(LeaderboardServerTest, AnOldLeaderboardsFileMovesIntoTheStore) {
  std::ofstream(file) << R"({"levels":[{"player":"a","name":"Ann","score":4},{"player":"b","name":"Bo","score":9}]})";
  // The import renames the file after reading it, so a second import finds nothing at the old path
  // and still returns true.
  ASSERT_TRUE(boards->ImportFile(file));
  EXPECT_FALSE(std::filesystem::exists(file));
  EXPECT_TRUE(std::filesystem::exists(file + ".imported"));
  const auto top = LeaderboardServer::ParseTop(boards->Top(R"({"leaderboard":"levels"})").body);
  ASSERT_TRUE(top);
  ASSERT_EQ(top->size(), 2u);
  EXPECT_EQ((*top)[0].name, "Bo");
  EXPECT_TRUE(boards->ImportFile(file)) << "no file: nothing to do";
}

TEST_P(LeaderboardServerTest, AServerThatIsNotThereLeavesTheLocalTable) {
  // The address is copied while the server runs, then the server stops, so the client has a
  // well-formed address where nobody answers.
  const std::string address = server.baseAddress();
  server.Stop();
  LocalGameServices local(address);
  local.Authenticate([](bool) {});
  // Starts as true, so the check below passes only if the callback really ran with false.
  bool reported = true;
  local.ReportScore("levels", 8, [&](bool ok) { reported = ok; });
  Deliver();
  EXPECT_FALSE(reported);
  const auto scores = local.Scores("levels");
  ASSERT_EQ(scores.size(), 1u);
  EXPECT_EQ(scores[0].score, 8);
}

TEST_P(LeaderboardServerTest, MalformedScoresAreRefusedAndChangeNothing) {
  // In turn the bodies are not JSON, lack the score, give it as text, give it as a fraction, leave
  // the board name empty and use a 65-character player id. None has a token, yet the answer is 400
  // and not 401, so the form is checked before the token.
  const std::vector<std::string> bodies = {
      "not json",
      R"({"leaderboard":"levels","player":"p","name":"n"})",
      R"({"leaderboard":"levels","player":"p","name":"n","score":"12"})",
      R"({"leaderboard":"levels","player":"p","name":"n","score":1.5})",
      R"({"leaderboard":"","player":"p","name":"n","score":1})",
      R"({"leaderboard":"levels","player":")" + std::string(65, 'x') + R"(","name":"n","score":1})",
  };
  for (const std::string& body : bodies) EXPECT_EQ(boards->ReceiveScore(body).status, 400) << body;
  EXPECT_EQ(boards->Top("[]").status, 400);
  const auto top = LeaderboardServer::ParseTop(boards->Top(R"({"leaderboard":"levels"})").body);
  ASSERT_TRUE(top);
  EXPECT_TRUE(top->empty());
}

// The parameter becomes the end of each test's name. Googletest allows only letters, digits and
// underscores there, so a new engine name has to keep to them.
INSTANTIATE_TEST_SUITE_P(Engines, LeaderboardServerTest, testing::Values("sqlite", "postgresql"),
                         [](const auto& info) { return info.param; });
