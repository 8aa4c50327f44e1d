#include "go_command/left_running.h"

#include <atomic>
#include <utility>

namespace {

std::atomic<int> left_running{0};

}  // namespace

void LeaveRunning(std::thread thread) {
  ++left_running;
  std::thread([thread = std::move(thread)]() mutable {
    thread.join();
    --left_running;
  }).detach();
}

bool SearchesLeftRunning() {
  return left_running.load() > 0;
}
