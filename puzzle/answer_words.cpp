#include "puzzle/answer_words.h"

#include <cstdio>

std::string_view StopReasonName(TStopReason reason) {
  switch (reason) {
    case TStopReason::kInterrupt:
      return "interrupt";
    case TStopReason::kTimeout:
      return "timeout";
    case TStopReason::kMax:
      return "max";
    case TStopReason::kSearchBudget:
      break;
  }
  return "search_budget";
}

std::string CheckStoppedLine(TStopReason reason, std::string_view seconds) {
  if (reason == TStopReason::kTimeout)
    return "stopped: the time budget of " + std::string(seconds) + " s ran out";
  return "stopped: interrupted";
}

std::string CellsUnfinishedLine(std::size_t differing, std::size_t cells) {
  return "cells that differ between solutions: at least " + std::to_string(differing) + " of " +
         std::to_string(cells) + " (not finished: more may differ)";
}

std::string AtLeastText(const TCount& count) {
  return "at least " + Decimal(count);
}

TMessage TimeoutMessage(std::string_view file, std::string_view seconds) {
  const std::string name(file);
  return {name + ": the time budget of " + std::string(seconds) + " s ran out",
          name + ": " + std::string(seconds) + "秒的时间限额已用完"};
}

TMessage NotStartedMessage(std::string_view file) {
  const std::string name(file);
  return {name + ": not started", name + ": 未开始"};
}

const TMessage kInterruptedMessage{"interrupted", "已中断"};

std::string ProgressText(std::size_t files_done, std::size_t files, const TCount& solutions,
                         double seconds) {
  char elapsed[32];
  std::snprintf(elapsed, sizeof elapsed, "%.1f s", seconds);
  return std::to_string(files_done) + " of " + std::to_string(files) +
         (files == 1 ? " file, " : " files, ") + Decimal(solutions) +
         (solutions == 1 ? " solution, " : " solutions, ") + elapsed;
}
