#include "cli/progress_line.h"

#include "cli/write_all.h"

namespace {

// The start of the line, and everything to its right cleared (ECMA-48 EL).
constexpr const char* kEraseLine = "\r\x1b[K";

}  // namespace

TProgressLine::TProgressLine(std::FILE* err, std::function<std::string()> text,
                             std::chrono::milliseconds after, std::chrono::milliseconds every)
    : err_(err), text_(std::move(text)) {
  thread_ = std::jthread([this, after, every] {
    std::unique_lock lock(mutex_);
    auto next = std::chrono::steady_clock::now() + after;
    while (!woken_.wait_until(lock, next, [this] { return stopped_; })) {
      // Drawn in one write, so that the terminal never shows half a line.
      drawn_ = WriteAll(err_, std::string(kEraseLine) + text_()) && std::fflush(err_) == 0;
      next += every;
    }
  });
}

TProgressLine::~TProgressLine() {
  Stop();
}

std::unique_lock<std::mutex> TProgressLine::Quiet() {
  std::unique_lock lock(mutex_);
  Erase();
  return lock;
}

void TProgressLine::Stop() {
  {
    std::lock_guard lock(mutex_);
    stopped_ = true;
    Erase();
  }
  woken_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void TProgressLine::Erase() {
  if (!drawn_) return;
  WriteAll(err_, kEraseLine);
  std::fflush(err_);
  drawn_ = false;
}
