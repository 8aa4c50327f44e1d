#include "puzzle/formats/puzzle_reading.h"

#include <algorithm>

#include "puzzle/formats/clue_lines.h"
#include "puzzle/formats/nin_format.h"
#include "puzzle/formats/non_format.h"
#include "puzzle/formats/pbm_format.h"
#include "puzzle/formats/picture_format.h"
#include "puzzle/formats/xml_format.h"
#include "puzzle/printable.h"

namespace {

// UTF-16 and UTF-32 text shows its byte order mark or, in any Latin text, NUL bytes; neither
// belongs in UTF-8 text.
bool LooksLikeOtherEncoding(std::string_view content) {
  return content.starts_with("\xFF\xFE") || content.starts_with("\xFE\xFF") ||
         content.find('\0') != std::string_view::npos;
}

std::variant<TPuzzleText, TInputError> ReadText(std::string_view content) {
  if (LooksLikeXml(content)) return ParseXml(content);
  if (LooksLikeNonFormat(content)) return ParseNonFormat(content);
  if (LooksLikeTextPicture(content)) return ParseTextPicture(content);
  if (LooksLikeNinFormat(content)) return ParseNinFormat(content);
  auto texts = ParseClueLines(content);
  if (const auto* error = std::get_if<TInputError>(&texts)) return *error;
  TPuzzleText text{kBoxSide, kBoxSide, {}, {}};
  for (std::size_t box = 0; box < kClueBoxes; ++box) {
    text.clues.push_back(std::get<TClueTexts>(texts)[box]);
    text.lines.push_back(static_cast<int>(box + 1));  // box k is on line k
  }
  return text;
}

}  // namespace

std::variant<TPuzzleText, TInputError> ParsePuzzleText(std::string_view content) {
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (content.starts_with(kByteOrderMark)) content.remove_prefix(kByteOrderMark.size());
  // A raw image holds any bytes: it is told apart before the text formats.
  if (LooksLikePbm(content)) return ParsePbm(content);
  if (auto fault = OtherNetpbmFault(content)) return *fault;
  if (LooksLikeOtherEncoding(content))
    return TInputError{0,
                       {"not UTF-8 text (UTF-16 or binary?); save the puzzle as UTF-8",
                        "不是UTF-8文本（UTF-16或二进制文件？）；请把谜题存为UTF-8"}};
  // Every byte is checked, in lines that are read and in lines that are passed over alike, so
  // that a file is UTF-8 text or refused as a whole.
  if (const std::size_t valid = Utf8Prefix(content); valid < content.size()) {
    const auto line =
        std::count(content.begin(), content.begin() + static_cast<std::ptrdiff_t>(valid), '\n') + 1;
    return TInputError{static_cast<int>(line),
                       {"a byte that is not UTF-8 (Latin-1 or another encoding?); save the "
                        "puzzle as UTF-8",
                        "有不是UTF-8的字节（Latin-1或其他编码？）；请把谜题存为UTF-8"}};
  }
  return ReadText(content);
}

std::variant<TPuzzle, TInputError> ReadPuzzle(std::string_view content) {
  auto text = ParsePuzzleText(content);
  if (const auto* error = std::get_if<TInputError>(&text)) return *error;
  return ReadPuzzleText(std::get<TPuzzleText>(text));
}
