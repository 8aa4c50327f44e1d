#include "go_command/opened_puzzle.h"

#include <cassert>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "puzzle/formats/file_reading.h"
#include "puzzle/formats/puzzle_reading.h"
#include "puzzle/message.h"

namespace {

// Why a file's bytes cannot be read, as the system words it.
struct TReadFault {
  std::string why;
};

// The file's bytes, as nonolist-cli reads them: at most kLargestPuzzleFile + 1, enough for
// ReadPuzzleFile to refuse a larger file (and to stop at a file without end, as /dev/zero).
std::variant<std::string, TReadFault> ReadBytes(const std::string& path) {
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"),
                                                       &std::fclose);
  if (!file) return TReadFault{std::strerror(errno)};
  std::string content;
  char buffer[1 << 14];
  while (content.size() <= kLargestPuzzleFile) {
    const std::size_t got = std::fread(buffer, 1, sizeof buffer, file.get());
    content.append(buffer, got);
    if (got < sizeof buffer) break;
  }
  if (std::ferror(file.get())) return TReadFault{std::strerror(errno)};
  return content;
}

}  // namespace

std::variant<TOpenedPuzzle, std::string> OpenPuzzleFile(const std::string& path) {
  auto bytes = ReadBytes(path);
  if (const auto* fault = std::get_if<TReadFault>(&bytes))
    return FileMessage(path,
                       {0, {"cannot read the file: " + fault->why, "无法读取文件：" + fault->why}},
                       LocaleLanguage());
  const std::string& content = std::get<std::string>(bytes);
  auto puzzle = ReadPuzzleFileAndGoal(content, path, LocaleLanguage());
  // The clue texts fill the boxes whenever the file could be read that far: a refused clue is
  // then shown in the form, where it can be mended.
  auto text = content.size() <= kLargestPuzzleFile
                  ? ParsePuzzleText(content)
                  : std::variant<TPuzzleText, TInputError>(TInputError{});
  if (std::holds_alternative<TInputError>(text))
    return std::get<TFileRefusal>(std::move(puzzle)).text;
  TOpenedPuzzle opened{std::get<TPuzzleText>(std::move(text)), std::string(), std::nullopt};
  if (auto* refusal = std::get_if<TFileRefusal>(&puzzle))
    opened.puzzle = std::move(refusal->text);
  else {
    auto& file = std::get<TPuzzleFile>(puzzle);
    opened.puzzle = std::move(file.puzzle);
    opened.goal = std::move(file.goal);
  }
  return opened;
}

std::variant<TPuzzle, std::string> ReadBoxes(int columns, int rows,
                                             const std::vector<std::string>& texts) {
  assert(texts.size() == static_cast<std::size_t>(columns + rows));
  TPuzzleText text{columns, rows, texts, {}};
  for (std::size_t box = 1; box <= texts.size(); ++box) text.lines.push_back(static_cast<int>(box));
  auto puzzle = ReadPuzzleText(text);
  if (const auto* error = std::get_if<TInputError>(&puzzle))
    return error->message.In(LocaleLanguage());
  return std::get<TPuzzle>(std::move(puzzle));
}
