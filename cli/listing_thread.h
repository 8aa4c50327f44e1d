// A long listing put into words and written on a thread of its own while the search goes on
// finding the next solutions: the 10 x 10 search finds solutions about as fast as they can be
// written. The first solutions go to the writer at once, on the caller's thread, so a short
// listing starts no thread and is written as without this; after that the solutions' cells are
// handed on in batches, a few batches ahead at most, so memory stays small however long the
// listing is.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "cli/hand_on_clock.h"
#include "solver/search/solve.h"

class TListingThread final : public TSolutionSink {
 public:
  /// Gives the solutions to `writer` in order; nothing else may touch it until Finish. Worth it
  /// where a core is left for the thread: on one, the two would take turns. A batch handed on
  /// before it is full, because its solutions came slowly, is followed by `flush` on the thread,
  /// so that they reach the output at once.
  explicit TListingThread(TSolutionSink& writer, std::function<void()> flush = {})
      : writer_(writer), flush_(std::move(flush)) {}
  ~TListingThread() override;  // Finish(), without what it throws
  TListingThread(const TListingThread&) = delete;
  TListingThread& operator=(const TListingThread&) = delete;

  /// False once the writer has refused a solution: the search stops.
  bool Take(const TGrid& grid) override;

  /// Waits until every solution taken has gone to the writer, which is the caller's again;
  /// throws what the writer threw.
  void Finish();

  /// Whether the solutions past the first went on a thread of their own.
  bool Threaded() const { return started_; }

  /// Solutions the caller's thread writes before the rest go on a thread of their own.
  static constexpr std::size_t kDirectSolutions = 4096;
  /// A batch holds about this many cells (at least one solution), and at most this many
  /// batches wait for the thread, each solution's cells packed in 16 bytes or more: 330 KiB
  /// at 10 x 10 (2,621 solutions a batch), 260 KiB at 25 x 25 (419 solutions of 80 bytes).
  /// A search that has filled them all waits until half are written, and each thread wakes the
  /// other only when that one waits: a wake costs the waker a system call, and batches of
  /// 64 KiB made the listing 1.1 times slower.
  static constexpr std::size_t kBatchCells = std::size_t{1} << 18;
  static constexpr std::size_t kBatchesAhead = 8;

 private:
  // Solutions in order, each its cells packed (PackCells) in a slot of whole 16 bytes.
  struct TBatch {
    std::vector<uint8_t> cells;
    std::size_t count = 0;
    bool early = false;  // handed on before it was full: flushed once written
  };

  void Start(const TGrid& grid);
  bool HandOn(bool early);  // the batch being filled goes to the thread; false once refused
  void Write();             // the thread: writes batches until there are no more

  TSolutionSink& writer_;
  std::function<void()> flush_;
  // The caller's, on a cache line of its own: the thread reads nothing near what changes at
  // each solution.
  alignas(64) bool threaded_ = true;  // the thread may start (false: none could be had)
  bool started_ = false;              // the thread started
  std::size_t direct_ = 0;            // solutions written on the caller's thread
  int width_ = 0;                     // of the grid
  int height_ = 0;
  std::size_t cells_ = 0;         // of a solution
  std::vector<uint8_t> packing_;  // a solution's cells packed, before they go to the batch
  std::size_t packed_ = 0;        // bytes a solution takes in a batch: its slot
  std::size_t batch_size_ = 0;    // solutions in a batch
  TBatch filling_;                // the batch being filled
  THandOnClock hand_on_;          // when the batch goes on before it is full

  alignas(64) std::mutex mutex_;
  std::condition_variable work_;        // a batch to write, or the end
  std::condition_variable space_;       // room for batches, or the writer refused
  std::deque<TBatch> full_;             // handed on, oldest first
  std::vector<TBatch> free_;            // written, for the caller to fill again
  bool done_ = false;                   // no more batches come
  bool refused_ = false;                // the writer refused a solution
  bool asleep_ = false;                 // the thread waits on work_
  std::atomic<std::size_t> pushed_{0};  // batches handed on, and the end: what the thread waits for
  std::exception_ptr failure_;
  std::thread thread_;
};
