/*
 * Collects actions under a mutex and runs them, in order of posting, on the thread that calls
 * Drain.
 */
#include "platform/core/MainThreadQueue.h"

#include <mutex>
#include <vector>

namespace {
std::mutex& QueueMutex() {
  static std::mutex m;
  return m;
}
std::vector<MainThreadQueue::Action>& Queue() {
  static std::vector<MainThreadQueue::Action> q;
  return q;
}
}  // namespace

void MainThreadQueue::Post(Action action) {
  std::lock_guard lock(QueueMutex());
  Queue().push_back(std::move(action));
}

void MainThreadQueue::Drain() {
  std::vector<Action> batch;
  {
    std::lock_guard lock(QueueMutex());
    batch.swap(Queue());
  }
  // Runs with the mutex released, so an action may Post; what it posts waits for the next Drain.
  for (auto& a : batch) a();
}

void MainThreadQueue::Clear() {
  // Declared outside the lock's scope so the actions are destroyed after it is released.
  std::vector<Action> dropped;
  {
    std::lock_guard lock(QueueMutex());
    dropped.swap(Queue());
  }
}

size_t MainThreadQueue::pending() {
  std::lock_guard lock(QueueMutex());
  return Queue().size();
}
