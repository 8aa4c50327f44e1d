#include "puzzle/formats/puzzle_notes.h"

#include <algorithm>
#include <array>

#include "puzzle/formats/non_format.h"
#include "puzzle/formats/pbm_format.h"
#include "puzzle/formats/puzzle_text.h"
#include "puzzle/formats/xml_format.h"

namespace {

constexpr std::array<std::string_view, 6> kNoteKeywords = {"title",     "by",      "author",
                                                           "copyright", "license", "licence"};

std::string Lower(std::string_view word) {
  std::string lower(word);
  for (char& byte : lower) {
    if (byte >= 'A' && byte <= 'Z') byte = static_cast<char>(byte - 'A' + 'a');
  }
  return lower;
}

bool IsNoteLine(std::string_view line) {
  const std::vector<std::string_view> words = Words(line);
  if (words.empty()) return false;
  const std::string keyword = Lower(words.front());
  return keyword == "catalogue" ||
         std::find(kNoteKeywords.begin(), kNoteKeywords.end(), keyword) != kNoteKeywords.end();
}

}  // namespace

std::string NoteLine(std::string_view keyword, std::string_view text) {
  std::string line = std::string(keyword) + " \"";
  bool space = false;
  for (char byte : text) {
    if (byte == ' ' || byte == '\t' || byte == '\r' || byte == '\n') {
      space = true;
      continue;
    }
    if (space && line.back() != '"') line += ' ';
    space = false;
    line += byte == '"' ? '\'' : byte;
  }
  if (line.back() == '"') return {};
  return line + "\"";
}

std::vector<std::string> PuzzleNotes(std::string_view content) {
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (content.starts_with(kByteOrderMark)) content.remove_prefix(kByteOrderMark.size());
  if (LooksLikePbm(content)) return {};
  if (LooksLikeXml(content)) return XmlNotes(content);
  if (!LooksLikeNonFormat(content)) return {};
  std::vector<std::string> notes;
  for (std::string_view line : SplitLines(content)) {
    if (IsNoteLine(line)) notes.emplace_back(Trimmed(line));
  }
  return notes;
}
