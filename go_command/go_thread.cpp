#include "go_command/go_thread.h"

#include <string_view>
#include <utility>

#include "go_command/go_command.h"
#include "puzzle/listing.h"
#include "puzzle/listing_words.h"

namespace {

// The listing as one text, lines joined by '\n', ready to be put into the listing box in one
// go: adding a long listing to a QPlainTextEdit line by line is far slower.
class TTextListing final : public TSolutionListing {
 public:
  void Clear() override {
    text.clear();
    empty_ = true;
  }

  void Append(std::string_view line) override {
    // An empty first line still counts, hence the flag rather than text.empty().
    if (!empty_) text.push_back('\n');
    text.append(line);
    empty_ = false;
  }

  std::string text;

 private:
  bool empty_ = true;
};

}  // namespace

void TGoThread::Start(std::vector<TComponent> components, int64_t listed_limit, TListingDone done) {
  Run(
      [components = std::move(components), listed_limit](TSolutionListing& listing,
                                                         const TStopSignal* stop) {
        return RunGoCommand(components, listing, listed_limit, stop);
      },
      std::move(done));
}

void TGoThread::StartPuzzle(TPuzzle puzzle, int64_t listed_limit, TListingDone done) {
  Run(
      [puzzle = std::move(puzzle), listed_limit](TSolutionListing& listing,
                                                 const TStopSignal* stop) {
        const TSearchLimits limits{TCount(listed_limit), std::nullopt};
        return ListPuzzle(puzzle, listing, limits, stop).end != TSearchEnd::kStopped;
      },
      std::move(done));
}

void TGoThread::Run(TListWork list, TListingDone done) {
  Stop();
  stop_ = std::make_unique<TStopSignal>();
  finished_ = false;
  thread_ = std::thread([this, list = std::move(list), done = std::move(done), stop = stop_.get()] {
    TTextListing listing;
    finished_ = list(listing, stop);
    if (finished_) done(std::move(listing.text));
  });
}

bool TGoThread::Stop() {
  if (!thread_.joinable()) return false;
  stop_->Request();
  thread_.join();
  return !finished_;
}

void TGoThread::Join() {
  if (thread_.joinable()) thread_.join();
}
