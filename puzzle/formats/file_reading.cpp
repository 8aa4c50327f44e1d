#include "puzzle/formats/file_reading.h"

#include "puzzle/formats/non_format.h"
#include "puzzle/formats/puzzle_reading.h"
#include "puzzle/printable.h"

std::string FileMessage(std::string_view name, const TInputError& fault) {
  std::string text = Printable(name);
  if (fault.line > 0) {
    text += ':';
    text += std::to_string(fault.line);
  }
  text += ": ";
  text += fault.message;
  return text;
}

std::variant<TPuzzleFile, TFileRefusal> ReadPuzzleFileAndGoal(std::string_view bytes,
                                                              std::string_view name) {
  const auto refused = [name](TInputError fault) {
    std::string text = FileMessage(name, fault);
    return TFileRefusal{std::move(fault), std::move(text)};
  };
  if (bytes.size() > kLargestPuzzleFile) {
    return refused({0, "the file is larger than " + std::to_string(kLargestPuzzleFile / kMebibyte) +
                           " MiB, more than any puzzle up to " + std::to_string(kLargestSide) +
                           " x " + std::to_string(kLargestSide) + " needs"});
  }
  auto text = ParsePuzzleText(bytes);
  if (auto* fault = std::get_if<TInputError>(&text)) return refused(std::move(*fault));
  auto puzzle = ReadPuzzleText(std::get<TPuzzleText>(text));
  if (auto* fault = std::get_if<TInputError>(&puzzle)) return refused(std::move(*fault));
  const std::string title = LooksLikeNonFormat(bytes) ? NonTitle(bytes) : std::string();
  return TPuzzleFile{std::get<TPuzzle>(std::move(puzzle)),
                     std::move(std::get<TPuzzleText>(text).goal), title};
}

std::variant<TPuzzle, TFileRefusal> ReadPuzzleFile(std::string_view bytes, std::string_view name) {
  auto file = ReadPuzzleFileAndGoal(bytes, name);
  if (auto* refusal = std::get_if<TFileRefusal>(&file)) return std::move(*refusal);
  return std::get<TPuzzleFile>(std::move(file)).puzzle;
}
