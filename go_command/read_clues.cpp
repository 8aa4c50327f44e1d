#include "go_command/read_clues.h"

#include <algorithm>
#include <charconv>

#include "go_command/puzzle_state.h"

namespace {

constexpr int kNameMarkerLength = 4;  // "Edit": the box number follows it

// The box number that follows the name's first four characters, or nothing when the rest is
// not an integer from 1 to 20.
std::optional<int> BoxNumber(std::string_view name) {
  if (name.size() <= kNameMarkerLength) return std::nullopt;
  std::string_view rest = name.substr(kNameMarkerLength);
  int number = 0;
  auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), number);
  if (error != std::errc{} || end != rest.data() + rest.size()) return std::nullopt;
  if (number < 1 || number > kClueBoxes) return std::nullopt;
  return number;
}

TClue& ClueOfBox(int box) {
  return BoxIsRow(box) ? RowClues[box] : ColClues[box - kGridSize];
}

// Cells the record's runs need with one gap between neighbours; a record may carry any 32-bit
// value, so the sum is taken in 64 bits.
long long CellsNeededBy(const TClue& clue) {
  long long cells = 0;
  long long runs = 0;
  for (int k = 1; k <= clue.Count; ++k) {
    cells += clue.Blocks[k];
    if (clue.Blocks[k] != 0) ++runs;
  }
  return runs == 0 ? 0 : cells + runs - 1;
}

}  // namespace

std::optional<TClueRefusal> ReadClues(const std::vector<TComponent>& components) {
  OneBased<int32_t, kClueBoxes> numbers_in_box;
  OneBased<std::string, kClueBoxes> text_in_box;
  for (const TComponent& component : components) {
    if (component.ClassName != kEditBoxClass) continue;
    std::optional<int> box = BoxNumber(component.Name);
    if (!box) continue;
    std::string text = component.Text;
    TClue& clue = ClueOfBox(*box);
    numbers_in_box[*box] = CountNumbers(text);
    text_in_box[*box] = text;
    // Only five slots exist; a box with more numbers is refused below.
    clue.Count = std::min(numbers_in_box[*box], kMaxBlocks);
    for (int j = 1; j <= clue.Count; ++j) clue.Blocks[j] = TakeNumber(text);
  }

  for (int box = 1; box <= kClueBoxes; ++box) {
    if (auto fault = ClueFault(BoxIsRow(box), LineOfBox(box), text_in_box[box], numbers_in_box[box],
                               CellsNeededBy(ClueOfBox(box)), kGridSize, kMostNumbersAtTen))
      return TClueRefusal{box, *fault};
  }
  return std::nullopt;
}

std::vector<TComponent> ClueBoxes(const TClueTexts& texts) {
  std::vector<TComponent> boxes;
  for (int box = 1; box <= kClueBoxes; ++box) {
    boxes.push_back({std::string(kEditBoxClass), "Edit" + std::to_string(box),
                     texts[static_cast<std::size_t>(box - 1)]});
  }
  return boxes;
}
