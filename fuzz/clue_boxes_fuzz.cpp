// The GO command on arbitrary box texts. The input is split at its first nineteen newlines into
// the texts of boxes 1 to 20 (rows 1..10, then columns 1..10); the twentieth box takes the rest,
// newlines and all, and boxes past the end of the input are empty. Every input must give either
// the one line of a refusal or a listing that holds against the plain reading of the texts.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "fuzz/listing_check.h"
#include "fuzz/plain_reading.h"
#include "go_command/go_command.h"
#include "go_command/puzzle_state.h"
#include "solver/values/count.h"

namespace {

TClueTexts BoxTexts(std::string_view input) {
  TClueTexts texts;
  for (std::size_t box = 0; box < texts.size() && !input.empty(); ++box) {
    std::size_t end = box + 1 < texts.size() ? input.find('\n') : std::string_view::npos;
    texts[box] = std::string(input.substr(0, end));
    input.remove_prefix(end == std::string_view::npos ? input.size() : end + 1);
  }
  return texts;
}

// The clue records as the boxes were read, against the plain reading: as many slots as numbers
// (five at most), the non-zero numbers first, then zeros.
void CheckClueRecords(const TPlainPuzzle& plain) {
  for (int box = 1; box <= kClueBoxes; ++box) {
    const TClue& clue = box <= kGridSize ? RowClues[box] : ColClues[box - kGridSize];
    const TPlainClue& expected = plain.clues[static_cast<std::size_t>(box - 1)];
    const std::string where = "box " + std::to_string(box) + ": ";
    Expect(clue.Count == std::min<int64_t>(expected.number_count, kMaxBlocks),
           where + "Count " + std::to_string(clue.Count));
    for (int slot = 1; slot <= kMaxBlocks; ++slot) {
      const auto index = static_cast<std::size_t>(slot - 1);
      const int64_t block =
          slot <= clue.Count && index < expected.runs.size() ? expected.runs[index] : 0;
      Expect(clue.Blocks[slot] == block, where + "slot " + std::to_string(slot) + " holds " +
                                             std::to_string(clue.Blocks[slot]));
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const TClueTexts texts = BoxTexts(std::string_view(reinterpret_cast<const char*>(data), size));
  const std::vector<TComponent> boxes = ClueBoxes(texts);
  const TPlainPuzzle plain =
      PlainPuzzle(kGridSize, kGridSize, std::vector<std::string>(texts.begin(), texts.end()));
  const std::optional<TPlainRefusal> expected_refusal = PlainRefusal(plain);

  // Every box is read, whether or not one is refused.
  std::optional<TClueRefusal> refusal = LoadClues(boxes);
  CheckClueRecords(plain);
  if (refusal.has_value() != expected_refusal.has_value()) {
    FailOn(refusal ? "refused: " + refusal->Message.english
                   : "not refused: " + expected_refusal->message);
  }
  if (refusal) {
    Expect(refusal->Message.english == expected_refusal->message,
           "refusal: " + refusal->Message.english);
    Expect(refusal->Box == static_cast<int>(expected_refusal->clue) + 1,
           "refused box " + std::to_string(refusal->Box));
    TLineList listing;
    RunGoCommand(boxes, listing);
    Expect(listing.lines == std::vector<std::string>{expected_refusal->message},
           "a refusal that is not exactly its one line");
    return 0;
  }

  const int64_t total = CountSolutions();
  Expect(total >= 0, "count " + std::to_string(total));
  if (std::optional<TPlainCount> plain_total = PlainCount(plain, kPlainCountBudget)) {
    Expect(total == *plain_total,
           "count " + std::to_string(total) + ", plain count " + Decimal(*plain_total));
  }

  // The GO command as the window runs it, with a bound on the solutions listed.
  TLineList listing;
  RunGoCommand(boxes, listing, kFuzzListedLimit);
  Expect(SolutionCount == total, "the listing search counted " + std::to_string(SolutionCount));
  const int64_t shown = std::min(total, kFuzzListedLimit);
  FailOn(ListingFault(listing.lines, plain, {shown, total - shown, total, std::nullopt}));
  return 0;
}
