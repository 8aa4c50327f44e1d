#include "puzzle/formats/file_reading.h"

#include "puzzle/formats/non_format.h"
#include "puzzle/formats/puzzle_reading.h"
#include "puzzle/printable.h"

std::string FileMessage(std::string_view name, const TInputError& fault, TLanguage language) {
  std::string text = Printable(name);
  if (fault.line > 0) {
    text += ':';
    text += std::to_string(fault.line);
  }
  text += ": ";
  text += fault.message.In(language);
  return text;
}

std::variant<TPuzzleFile, TFileRefusal> ReadPuzzleFileAndGoal(std::string_view bytes,
                                                              std::string_view name,
                                                              TLanguage language) {
  const auto refused = [name, language](TInputError fault) {
    std::string text = FileMessage(name, fault, language);
    return TFileRefusal{std::move(fault), std::move(text)};
  };
  if (bytes.size() > kLargestPuzzleFile) {
    const std::string most = std::to_string(kLargestPuzzleFile / kMebibyte);
    const std::string side = std::to_string(kLargestSide);
    return refused(
        {0,
         {"the file is larger than " + most + " MiB, more than any puzzle up to " + side + " x " +
              side + " needs",
          "文件大于" + most + " MiB，超过任何" + side + " x " + side + "以内的谜题所需"}});
  }
  auto text = ParsePuzzleText(bytes);
  if (auto* fault = std::get_if<TInputError>(&text)) return refused(std::move(*fault));
  auto puzzle = ReadPuzzleText(std::get<TPuzzleText>(text));
  if (auto* fault = std::get_if<TInputError>(&puzzle)) return refused(std::move(*fault));
  const std::string title = LooksLikeNonFormat(bytes) ? NonTitle(bytes) : std::string();
  return TPuzzleFile{std::get<TPuzzle>(std::move(puzzle)),
                     std::move(std::get<TPuzzleText>(text).goal), title};
}

std::variant<TPuzzle, TFileRefusal> ReadPuzzleFile(std::string_view bytes, std::string_view name,
                                                   TLanguage language) {
  auto file = ReadPuzzleFileAndGoal(bytes, name, language);
  if (auto* refusal = std::get_if<TFileRefusal>(&file)) return std::move(*refusal);
  return std::get<TPuzzleFile>(std::move(file)).puzzle;
}
