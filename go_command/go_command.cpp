#include "go_command/go_command.h"

#include <algorithm>

#include "go_command/puzzle_state.h"
#include "puzzle/listing_words.h"
#include "puzzle/message.h"

bool RunGoCommand(const std::vector<TComponent>& components, TSolutionListing& listing,
                  int64_t listed_limit, const TStopSignal* stop) {
  listing.Clear();
  if (std::optional<TClueRefusal> refusal = LoadClues(components)) {
    listing.Append(refusal->Message.In(LocaleLanguage()));
    return true;
  }
  return ListSolutions(listing, listed_limit, stop).has_value();
}

std::optional<TClueRefusal> LoadClues(const std::vector<TComponent>& components) {
  ResetPuzzleState();
  return ReadClues(components);
}

std::optional<int64_t> ListSolutions(TSolutionListing& listing, int64_t listed_limit,
                                     const TStopSignal* stop) {
  SolutionCount = 0;
  if (!SolveFromRow(1, listing, listed_limit, stop)) return std::nullopt;
  AppendListingEnd(listing, TSearchOutcome{SolutionCount, std::min(SolutionCount, listed_limit),
                                           TSearchEnd::kComplete});
  return SolutionCount;
}

int64_t CountSolutions() {
  TLineList nothing_listed;  // a limit of 0 lists no line
  SolutionCount = 0;
  SolveFromRow(1, nothing_listed, 0);
  return SolutionCount;
}
