#include "cli/processor_split.h"

#include <pthread.h>

TProcessorSplit::TProcessorSplit() {
  const int here = sched_getcpu();
  if (here < 0 || pthread_getaffinity_np(pthread_self(), sizeof before_, &before_) != 0) return;
  if (!CPU_ISSET(here, &before_) || CPU_COUNT(&before_) < 2) return;
  others_ = before_;
  CPU_CLR(here, &others_);
  cpu_set_t only_here;
  CPU_ZERO(&only_here);
  CPU_SET(here, &only_here);
  split_ = pthread_setaffinity_np(pthread_self(), sizeof only_here, &only_here) == 0;
}

TProcessorSplit::~TProcessorSplit() {
  if (split_) static_cast<void>(pthread_setaffinity_np(pthread_self(), sizeof before_, &before_));
}

void TProcessorSplit::KeepOff(std::thread& thread) const {
  // Where it cannot be kept off, the thread runs wherever the scheduler puts it, as before.
  if (split_)
    static_cast<void>(pthread_setaffinity_np(thread.native_handle(), sizeof others_, &others_));
}
