#include "puzzle/formats/file_reading.h"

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

std::variant<TPuzzle, TFileRefusal> ReadPuzzleFile(std::string_view bytes, std::string_view name,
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
  auto puzzle = ReadPuzzle(bytes);
  if (auto* fault = std::get_if<TInputError>(&puzzle)) return refused(std::move(*fault));
  return std::get<TPuzzle>(std::move(puzzle));
}
