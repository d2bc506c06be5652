// The studio server under attack: 200 clients that are slow or never end (headers trickled a
// byte at a time, chunked bodies that never finish, bodies without a length, bodies far past
// the cap, deeply nested JSON, connections that say nothing), each from a loopback address of
// its own, for a bounded time, while one well-behaved game client keeps asking. Reports the
// share of the game's requests answered, its slowest answer and the server's peak memory;
// the server must stay under 100 MB and answer every normal request.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>
#include <vector>

#include "StudioBenchSupport.h"

namespace {
using namespace studio_bench;
using Clock = std::chrono::steady_clock;

constexpr int kAttackers = 200;
constexpr auto kAttackTime = std::chrono::seconds(12);

// One attacker: opens a connection, misbehaves on it in its own way until the server ends it
// or the attack is over, and starts again.
void Attack(int kind, int port, const std::string& from, const std::atomic<bool>& over) {
  const std::string chunk = "10000\r\n" + std::string(0x10000, 'x') + "\r\n";
  const std::string nested = "POST /analytics/events HTTP/1.1\r\nHost: x\r\nContent-Length: 1000000\r\n\r\n" +
                             std::string(1000000, '[');
  while (!over) {
    const int fd = Connect(port, from);
    if (fd < 0) {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      continue;
    }
    bool open = true;
    switch (kind) {
      case 0:  // slowloris: a header byte every 200 ms
        open = SendAll(fd, "POST /analytics/events HTTP/1.1\r\nX-Slow: ");
        while (open && !over) {
          open = SendAll(fd, "a");
          std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
        break;
      case 1:  // an endless chunked body
        open = SendAll(fd, "POST /analytics/events HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n");
        while (open && !over) open = SendAll(fd, chunk);
        break;
      case 2:  // a body without a length, endless
        open = SendAll(fd, "POST /analytics/events HTTP/1.1\r\nHost: x\r\n\r\n");
        while (open && !over) open = SendAll(fd, std::string(0x10000, '['));
        break;
      case 3:  // a length near the cap, sent a little at a time
        open = SendAll(fd, "POST /analytics/events HTTP/1.1\r\nHost: x\r\nContent-Length: 1040000\r\n\r\n");
        while (open && !over) {
          open = SendAll(fd, std::string(4096, '['));
          std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        break;
      case 4:  // a whole body of nested arrays every two seconds
        SendAll(fd, nested);
        std::this_thread::sleep_for(std::chrono::seconds(2));
        break;
      default:  // a connection that says nothing
        while (!over && recv(fd, nullptr, 0, MSG_DONTWAIT) != 0) std::this_thread::sleep_for(std::chrono::milliseconds(100));
        break;
    }
    close(fd);
  }
}

void BM_StudioServerUnderAttack(benchmark::State& state) {
  for (auto _ : state) {
    const std::string dir = MakeTempDir();
    {
      ServerProcess server(dir, {});
      std::atomic<bool> over{false};
      std::vector<std::thread> attackers;
      for (int i = 0; i < kAttackers; ++i)
        attackers.emplace_back(Attack, i % 6, server.port, ClientAddress(1000 + i), std::cref(over));
      std::this_thread::sleep_for(std::chrono::seconds(1));  // the attack is under way

      int asked = 0, answered = 0;
      double slowest = 0;
      const std::string batch =
          R"({"batch":"game:1-1","install":"game","events":[{"seq":1,"service":"appAnalytics","name":"Launch","time":1,"parameters":{}}]})";
      const auto end = Clock::now() + kAttackTime;
      while (Clock::now() < end) {
        const auto start = Clock::now();
        const bool get = asked % 2 == 0;
        const Answer a = get ? Exchange(server.port, "127.0.0.1", "GET", "/health", "")
                             : Exchange(server.port, "127.0.0.1", "POST", "/analytics/events", batch);
        ++asked;
        answered += a.status == 200;
        if (a.status != 200 && asked < 5) std::fprintf(stderr, "status %d %s\n", a.status, a.body.c_str());
        slowest = std::max(slowest, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
      }
      over = true;
      for (auto& t : attackers) t.join();
      state.counters["answered_pct"] = 100.0 * answered / std::max(asked, 1);
      state.counters["requests"] = asked;
      state.counters["slowest_ms"] = slowest;
      state.counters["peak_MB"] = server.PeakMegabytes();
      std::fprintf(stderr, "answered %d of %d, slowest %.0f ms, peak %.1f MB\n", answered, asked, slowest, server.PeakMegabytes());
      if (answered != asked || server.PeakMegabytes() >= 100) state.SkipWithError("the attack got through");
    }
    std::filesystem::remove_all(dir);
  }
}
BENCHMARK(BM_StudioServerUnderAttack)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
}  // namespace

BENCHMARK_MAIN();
