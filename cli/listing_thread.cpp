#include "cli/listing_thread.h"

#include <pthread.h>
#include <sched.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <system_error>
#include <utility>

#include "cli/packed_cells.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// How long the thread waits awake for the next batch before it sleeps.
constexpr std::chrono::microseconds kAwake{200};

// Tells the processor that this is a wait, where it has a way to.
void Pause() {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_ia32_pause();
#endif
}

// Keeps the thread off the processor the search runs on, where the process may run elsewhere.
// Left to itself, the scheduler often starts the thread beside the search and wakes it there
// again after each wait, the two then taking turns on one processor while another stays idle:
// in about half of the runs on two processors, the listing took as long as on one. The search's
// own thread stays free to move: a race it starts makes threads that take its processors.
void KeepOffTheSearch(std::thread& thread) {
  cpu_set_t allowed;
  const int search_cpu = sched_getcpu();
  if (search_cpu < 0 || sched_getaffinity(0, sizeof allowed, &allowed) != 0) return;
  if (!CPU_ISSET(search_cpu, &allowed) || CPU_COUNT(&allowed) < 2) return;
  CPU_CLR(search_cpu, &allowed);
  // Without it the thread only runs where the scheduler puts it, as before.
  static_cast<void>(pthread_setaffinity_np(thread.native_handle(), sizeof allowed, &allowed));
}

// A solution's packed cells take whole slots of this many bytes in a batch.
constexpr std::size_t kSlotBytes = 16;

// Copies `bytes` (whole slots) from `from` into a batch at `to` (aligned to a slot) past the
// caches: the thread that reads the batch has the lines it read last time in its own cache, and
// ordinary stores would fetch each of them back across the processors first (writing the
// batches so made the search about 1.2 times slower than with no thread reading them).
void StoreUncached(const uint8_t* from, std::size_t bytes, uint8_t* to) {
#if defined(__SSE2__)
  static_assert(__STDCPP_DEFAULT_NEW_ALIGNMENT__ >= kSlotBytes);
  for (std::size_t at = 0; at < bytes; at += kSlotBytes) {
    const __m128i slot = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + at));
    _mm_stream_si128(reinterpret_cast<__m128i*>(to + at), slot);
  }
#else
  std::memcpy(to, from, bytes);
#endif
}

// Makes what StoreUncached stored visible to the thread before the batch is handed on.
void EndUncached() {
#if defined(__SSE2__)
  _mm_sfence();
#endif
}

}  // namespace

TListingThread::~TListingThread() {
  try {
    Finish();
  } catch (...) {
    // Left by a search that threw first: its exception is the one that goes on.
  }
}

bool TListingThread::Take(const TGrid& grid) {
  if (!started_) {  // read here, not thread_, which is beside what the thread changes
    if (!threaded_ || direct_ < kDirectSolutions) {
      ++direct_;
      return writer_.Take(grid);
    }
    Start(grid);
    if (!started_) return writer_.Take(grid);
  }
  TBatch& batch = filling_;
  PackCells(grid.Cells(), cells_, packing_.data());
  StoreUncached(packing_.data(), packed_, &batch.cells[batch.count * packed_]);
  if (++batch.count == batch_size_) return HandOn(false);
  return !hand_on_.Due() || HandOn(true);
}

void TListingThread::Start(const TGrid& grid) {
  width_ = grid.Width();
  height_ = grid.Height();
  cells_ = static_cast<std::size_t>(width_ * height_);
  packed_ =
      std::max<std::size_t>(1, (PackedBytes(cells_) + kSlotBytes - 1) / kSlotBytes) * kSlotBytes;
  packing_.assign(packed_, 0);
  batch_size_ = std::max<std::size_t>(1, kBatchCells / std::max<std::size_t>(1, cells_));
  filling_ = {std::vector<uint8_t>(batch_size_ * packed_), 0};
  done_ = false;
  try {
    thread_ = std::thread([this] { Write(); });
    started_ = true;
    KeepOffTheSearch(thread_);
  } catch (const std::system_error&) {
    // No thread to be had: the rest is written here, as the first solutions were.
    threaded_ = false;
  }
}

bool TListingThread::HandOn(bool early) {
  EndUncached();
  std::unique_lock lock(mutex_);
  if (full_.size() >= kBatchesAhead)
    space_.wait(lock, [&] { return refused_ || full_.size() <= kBatchesAhead / 2; });
  if (refused_) return false;
  filling_.early = early;
  full_.push_back(std::move(filling_));
  if (free_.empty()) {
    filling_ = {std::vector<uint8_t>(batch_size_ * packed_), 0};
  } else {
    filling_ = std::move(free_.back());
    free_.pop_back();
  }
  pushed_.fetch_add(1, std::memory_order_release);
  if (asleep_) work_.notify_one();
  return true;
}

void TListingThread::Write() {
  TSolutionSink& writer = writer_;
  TGrid grid(width_, height_);  // made here, away from what the search's thread changes
  const std::size_t cell_count = cells_;
  const std::size_t slot = packed_;
  std::vector<uint8_t> cells(cell_count);
  std::unique_lock lock(mutex_);
  while (true) {
    if (full_.empty() && !done_) {
      // Waits for the search a while awake before it sleeps: a thread that sleeps between
      // batches is woken late on a busy machine, and the wake costs the search a system call.
      const std::size_t seen = pushed_.load(std::memory_order_relaxed);
      lock.unlock();
      const auto until = std::chrono::steady_clock::now() + kAwake;
      for (std::size_t spins = 1; pushed_.load(std::memory_order_acquire) == seen; ++spins) {
        if (spins % 256 == 0 && std::chrono::steady_clock::now() > until) break;
        Pause();
      }
      lock.lock();
      asleep_ = true;
      work_.wait(lock, [&] { return done_ || !full_.empty(); });
      asleep_ = false;
    }
    if (full_.empty()) return;
    TBatch batch = std::move(full_.front());
    full_.pop_front();
    bool refused = refused_;
    lock.unlock();
    try {
      for (std::size_t i = 0; i < batch.count && !refused; ++i) {
        UnpackCells(&batch.cells[i * slot], cell_count, cells.data());
        grid.SetCells(cells.data());
        refused = !writer.Take(grid);
      }
      if (batch.early && !refused && flush_) flush_();
    } catch (...) {
      refused = true;
      lock.lock();
      failure_ = std::current_exception();
      lock.unlock();
    }
    batch.count = 0;
    batch.early = false;
    lock.lock();
    refused_ = refused;
    free_.push_back(std::move(batch));
    if (refused || full_.size() == kBatchesAhead / 2) space_.notify_one();
  }
}

void TListingThread::Finish() {
  if (thread_.joinable()) {
    {
      EndUncached();
      const std::lock_guard lock(mutex_);
      if (filling_.count > 0 && !refused_) full_.push_back(std::move(filling_));
      filling_ = {};
      done_ = true;
      pushed_.fetch_add(1, std::memory_order_release);
      work_.notify_one();
    }
    thread_.join();
  }
  if (failure_) std::rethrow_exception(std::exchange(failure_, nullptr));
}
