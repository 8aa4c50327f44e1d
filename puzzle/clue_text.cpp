#include "puzzle/clue_text.h"

#include <limits>

namespace {

// A full-width digit, U+FF10..U+FF19, is EF BC 90..99 in UTF-8. Chinese and Japanese input
// methods type these in full-width mode, and a clue typed so means the digits it shows.
constexpr unsigned char kFullWidthLead = 0xEF;
constexpr unsigned char kFullWidthMiddle = 0xBC;
constexpr unsigned char kFullWidthZero = 0x90;

// The digit that starts at text[i] and how many bytes it takes (1 for "0".."9", 3 for a
// full-width digit), or a length of 0 where no digit starts. Every other character, the
// full-width comma and the ideographic space among them, separates numbers.
struct TDigit {
  int32_t value = 0;
  std::size_t length = 0;
};

TDigit DigitAt(std::string_view text, std::size_t i) {
  const auto byte = static_cast<unsigned char>(text[i]);
  if (byte >= '0' && byte <= '9') return {byte - '0', 1};
  if (byte == kFullWidthLead && i + 2 < text.size() &&
      static_cast<unsigned char>(text[i + 1]) == kFullWidthMiddle) {
    const auto last = static_cast<unsigned char>(text[i + 2]);
    if (last >= kFullWidthZero && last <= kFullWidthZero + 9) return {last - kFullWidthZero, 3};
  }
  return {};
}

}  // namespace

int32_t CountNumbers(std::string_view text) {
  int32_t count = 0;
  bool inside_group = false;
  for (std::size_t i = 0; i < text.size();) {
    const TDigit digit = DigitAt(text, i);
    if (digit.length != 0) {
      if (!inside_group) ++count;
      inside_group = true;
      i += digit.length;
    } else {
      inside_group = false;
      ++i;
    }
  }
  return count;
}

int32_t TakeNumber(std::string& text) {
  constexpr int32_t kLargest = std::numeric_limits<int32_t>::max();
  int32_t value = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    const TDigit digit = DigitAt(text, i);
    if (digit.length != 0) {
      // Saturates instead of wrapping, so a huge number cannot come back as one that fits.
      value = value > (kLargest - digit.value) / 10 ? kLargest : value * 10 + digit.value;
      i += digit.length;
    } else if (value != 0) {
      ++i;  // the delimiter that ends the number goes with it
      break;
    } else {
      ++i;
    }
  }
  text.erase(0, i);
  return value;
}

TRuns RunsOfText(std::string_view text) {
  std::string rest(text);
  TRuns runs;
  for (int32_t k = CountNumbers(text); k > 0; --k) {
    const int32_t number = TakeNumber(rest);
    if (number > 0) runs.push_back(number);
  }
  return runs;
}

std::optional<std::string> ClueFault(bool row, int number, int32_t numbers, long long cells_needed,
                                     int length, std::optional<int32_t> most_numbers) {
  const std::string where = "第" + std::to_string(number) + (row ? "行" : "列");
  if (most_numbers && numbers > *most_numbers)
    return where + "的提示多于" + std::to_string(*most_numbers) + "个数";
  if (cells_needed > length) return where + "的提示超出" + std::to_string(length) + "格";
  return std::nullopt;
}
