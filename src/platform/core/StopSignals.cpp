#include "platform/core/StopSignals.h"

#include <pthread.h>
#include <signal.h>

#include <atomic>

namespace {
std::atomic<bool> g_requested{false};
pthread_t g_mainThread;
std::atomic<bool> g_installed{false};

void OnStopSignal(int signal) {
  g_requested.store(true);
  // A signal may land on any thread; the main thread is told as well, so that a read it
  // blocks in returns.
  if (g_installed.load() && !pthread_equal(pthread_self(), g_mainThread)) pthread_kill(g_mainThread, signal);
}
}  // namespace

void StopSignals::Install() {
  g_mainThread = pthread_self();
  g_installed.store(true);
  struct sigaction action {};
  action.sa_handler = OnStopSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no SA_RESTART: a blocking read returns with EINTR
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

bool StopSignals::requested() { return g_requested.load(); }

void StopSignals::Reset() { g_requested.store(false); }
