// The studio server under the load of a released game: 200 game clients each posting 100
// event batches (one answer in twenty is lost on the way and the client sends the batch again,
// to any server), while 200 more register their players and post scores, each also trying once
// to post for another player. Once on one server over SQLite, once on four server processes
// sharing one PostgreSQL (a throwaway one, on a socket in a temporary folder). Afterwards the
// database must hold every event exactly once, every player's best as the highest score posted,
// and no score posted for another player. Reports events stored per second.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <random>
#include <thread>
#include <vector>

#include "StudioBenchSupport.h"
#include "platform/storage/SqlDatabase.h"

namespace {
using namespace studio_bench;
using nlohmann::json;
using Clock = std::chrono::steady_clock;

constexpr int kEventClients = 200;
constexpr int kBatches = 100;
constexpr int kEventsPerBatch = 10;
constexpr int kScoreClients = 200;
constexpr int kScoresEach = 20;

struct Servers {
  std::vector<std::unique_ptr<ServerProcess>> processes;
  int Port(std::mt19937& random) { return processes[random() % processes.size()]->port; }
};

// Sends until the server answers something other than 503 (busy, or its database away).
Answer Deliver(Servers& servers, std::mt19937& random, const std::string& from, const std::string& path,
               const std::string& body, std::atomic<int>& retries) {
  for (;;) {
    const Answer a = Exchange(servers.Port(random), from, "POST", path, body);
    if (a.status != 503 && a.status != 0) return a;
    ++retries;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

std::string Batch(int client, int n) {
  json events = json::array();
  for (int i = 1; i <= kEventsPerBatch; ++i)
    events.push_back({{"seq", n * kEventsPerBatch + i}, {"service", "appAnalytics"}, {"name", "levelComplete"},
                      {"time", 1767139200000 + n}, {"parameters", {{"levelID", n}}}});
  const std::string install = "install" + std::to_string(client);
  return json{{"batch", install + ":" + std::to_string(n)}, {"install", install}, {"events", events}}.dump();
}

void PostEvents(Servers& servers, int client, std::atomic<int>& retries, std::atomic<int>& lost) {
  std::mt19937 random(static_cast<unsigned>(client));
  const std::string from = ClientAddress(client);
  for (int n = 0; n < kBatches; ++n) {
    const std::string body = Batch(client, n);
    if (random() % 20 == 0) {  // the answer is lost: the game sends the batch again
      Exchange(servers.Port(random), from, "POST", "/analytics/events", body, true);
      ++lost;
    }
    Deliver(servers, random, from, "/analytics/events", body, retries);
  }
}

struct ScoreResults {
  std::mutex mutex;
  std::map<std::string, int64_t> best;  // per player, of the posts answered 200
  std::atomic<int> foreignAccepted{0};
  std::atomic<int> refused{0};
};

void PostScores(Servers& servers, int client, std::atomic<int>& retries, ScoreResults& results) {
  std::mt19937 random(static_cast<unsigned>(10000 + client));
  const std::string from = ClientAddress(kEventClients + client), player = "player" + std::to_string(client);
  const Answer reg = Deliver(servers, random, from, "/leaderboard/register", json{{"player", player}}.dump(), retries);
  const std::string token = json::parse(reg.body, nullptr, false).value("token", "");
  int64_t best = -1;
  for (int i = 0; i < kScoresEach; ++i) {
    const int64_t score = random() % 100000;
    const json post = {{"leaderboard", "levels"}, {"player", player}, {"name", "Player " + std::to_string(client)},
                       {"score", score}, {"token", token}};
    if (Deliver(servers, random, from, "/leaderboard/scores", post.dump(), retries).status == 200)
      best = std::max(best, score);
    else
      ++results.refused;
  }
  // Once as someone else, with this player's own token.
  const json foreign = {{"leaderboard", "levels"}, {"player", "player" + std::to_string((client + 1) % kScoreClients)},
                        {"name", "Cheat"}, {"score", 1000000}, {"token", token}};
  if (Deliver(servers, random, from, "/leaderboard/scores", foreign.dump(), retries).status == 200)
    ++results.foreignAccepted;
  std::lock_guard lock(results.mutex);
  results.best[player] = best;
}

int64_t One(SqlDatabase& db, const std::string& sql) {
  SqlDatabase::Rows rows;
  db.Transaction([&](SqlDatabase::Session& s) { return s.Exec(sql, {}, &rows); }, false);
  return rows.empty() ? -1 : std::stoll(rows[0][0]);
}

// What the database holds against what was sent; an error message, or empty.
std::string Check(SqlDatabase& db, ScoreResults& results) {
  const int64_t events = One(db, "SELECT COUNT(*) FROM analytics_events");
  if (events != int64_t{kEventClients} * kBatches * kEventsPerBatch)
    return "events stored: " + std::to_string(events);
  SqlDatabase::Rows rows;
  db.Transaction([&](SqlDatabase::Session& s) {
    return s.Exec("SELECT player, score FROM leaderboard_scores WHERE board = 'levels'", {}, &rows);
  }, false);
  if (results.foreignAccepted > 0) return "scores accepted for another player";
  for (const auto& r : rows)
    if (results.best[r[0]] != std::stoll(r[1])) return "best of " + r[0] + " is " + r[1];
  if (rows.size() != results.best.size()) return "players with scores: " + std::to_string(rows.size());
  return "";
}

void RunLoad(benchmark::State& state, bool postgres) {
  for (auto _ : state) {
    // The database gets a folder of its own: as root its server runs as another user.
    const std::string dir = MakeTempDir(), pgDir = postgres ? MakeTempDir() : "";
    const std::string script = "bash " BRIMFOLD_SOURCE_DIR "/scripts/throwaway-postgres.sh ";
    const std::string url = postgres ? Shell(script + "start " + pgDir) : "";
    std::string failure;
    {
      Servers servers;
      const int count = postgres ? 4 : 1;
      for (int i = 0; i < count; ++i) {
        std::vector<std::string> extra;
        if (postgres) extra = {"--database", url, "--database-pool", "8"};
        servers.processes.push_back(std::make_unique<ServerProcess>(dir, extra));
      }
      std::atomic<int> retries{0}, lost{0};
      ScoreResults scores;
      const auto start = Clock::now();
      std::vector<std::thread> clients;
      for (int c = 0; c < kEventClients; ++c) clients.emplace_back(PostEvents, std::ref(servers), c, std::ref(retries), std::ref(lost));
      for (int c = 0; c < kScoreClients; ++c) clients.emplace_back(PostScores, std::ref(servers), c, std::ref(retries), std::ref(scores));
      for (auto& t : clients) t.join();
      const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
      auto db = SqlDatabase::Open(postgres ? url : dir + "/analytics.db", 1);
      failure = Check(*db, scores);
      state.counters["events_per_s"] = kEventClients * kBatches * kEventsPerBatch / seconds;
      state.counters["batches_per_s"] = kEventClients * kBatches / seconds;
      state.counters["answers_lost"] = lost.load();
      state.counters["busy_retries"] = retries.load();
      state.counters["scores_refused"] = scores.refused.load();
      state.counters["seconds"] = seconds;
    }
    if (postgres) Shell(script + "remove " + pgDir);
    std::filesystem::remove_all(dir);
    if (!failure.empty()) state.SkipWithError(failure.c_str());
  }
}

void BM_StudioLoad_SqliteOneServer(benchmark::State& state) { RunLoad(state, false); }
void BM_StudioLoad_PostgresFourServers(benchmark::State& state) { RunLoad(state, true); }
BENCHMARK(BM_StudioLoad_SqliteOneServer)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(BM_StudioLoad_PostgresFourServers)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
}  // namespace

BENCHMARK_MAIN();
