#include "puzzle/clue_text.h"

#include <algorithm>
#include <array>
#include <limits>

#include "puzzle/printable.h"

namespace {

// The digit that starts at text[i] and how many bytes it takes (1 for "0".."9", 2 to 4 for a
// decimal digit of another script), or a length of 0 where no digit starts. Every other
// character, the full-width comma and the ideographic space among them, separates numbers.
struct TDigit {
  int32_t value = 0;
  std::size_t length = 0;
};

// The zero of every run of ten decimal digits Unicode 15.0 gives (General Category Nd): each
// run holds the digits 0..9 in order. U+0030 is "0", U+FF10 the full-width zero, U+0660 the
// Arabic-Indic one.
constexpr std::array<char32_t, 68> kDecimalZeros = {
    0x0030,  0x0660,  0x06F0,  0x07C0,  0x0966,  0x09E6,  0x0A66,  0x0AE6,  0x0B66,  0x0BE6,
    0x0C66,  0x0CE6,  0x0D66,  0x0DE6,  0x0E50,  0x0ED0,  0x0F20,  0x1040,  0x1090,  0x17E0,
    0x1810,  0x1946,  0x19D0,  0x1A80,  0x1A90,  0x1B50,  0x1BB0,  0x1C40,  0x1C50,  0xA620,
    0xA8D0,  0xA900,  0xA9D0,  0xA9F0,  0xAA50,  0xABF0,  0xFF10,  0x104A0, 0x10D30, 0x11066,
    0x110F0, 0x11136, 0x111D0, 0x112F0, 0x11450, 0x114D0, 0x11650, 0x116C0, 0x11730, 0x118E0,
    0x11950, 0x11C50, 0x11D50, 0x11DA0, 0x11F50, 0x16A60, 0x16AC0, 0x16B50, 0x1D7CE, 0x1D7D8,
    0x1D7E2, 0x1D7EC, 0x1D7F6, 0x1E140, 0x1E2F0, 0x1E4F0, 0x1E950, 0x1FBF0};

// Characters with a digit value that are not decimal digits (superscripts, subscripts, circled
// and parenthesised digits...): a clue that holds one is refused rather than read otherwise.
struct TRange {
  char32_t first;
  char32_t last;
};
constexpr std::array<TRange, 20> kOtherDigits = {
    TRange{0x00B2, 0x00B3},   TRange{0x00B9, 0x00B9},   TRange{0x1369, 0x1371},
    TRange{0x19DA, 0x19DA},   TRange{0x2070, 0x2070},   TRange{0x2074, 0x2079},
    TRange{0x2080, 0x2089},   TRange{0x2460, 0x2468},   TRange{0x2474, 0x247C},
    TRange{0x2488, 0x2490},   TRange{0x24EA, 0x24EA},   TRange{0x24F5, 0x24FD},
    TRange{0x24FF, 0x24FF},   TRange{0x2776, 0x277E},   TRange{0x2780, 0x2788},
    TRange{0x278A, 0x2792},   TRange{0x10A40, 0x10A43}, TRange{0x10E60, 0x10E68},
    TRange{0x11052, 0x1105A}, TRange{0x1F100, 0x1F10A}};

// Chinese and Japanese input methods type full-width digits (U+FF10..U+FF19) in full-width mode,
// Arabic keyboards the Arabic-Indic ones: a clue typed so means the digits it shows.
TDigit DigitAt(std::string_view text, std::size_t i) {
  const auto byte = static_cast<unsigned char>(text[i]);
  if (byte >= '0' && byte <= '9') return {byte - '0', 1};
  if (byte < 0x80) return {};
  const std::optional<TCharacter> character = CharacterAt(text, i);
  if (!character) return {};
  const auto* after = std::upper_bound(kDecimalZeros.begin(), kDecimalZeros.end(), character->code);
  if (after == kDecimalZeros.begin()) return {};
  const char32_t zero = *(after - 1);
  if (character->code - zero >= 10) return {};
  return {static_cast<int32_t>(character->code - zero), character->size};
}

bool IsOtherDigit(char32_t code) {
  return std::any_of(kOtherDigits.begin(), kOtherDigits.end(), [code](const TRange& range) {
    return code >= range.first && code <= range.last;
  });
}

// The first character of text that has a digit value but is no decimal digit, or nothing.
std::optional<std::string_view> OtherDigitIn(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (static_cast<unsigned char>(text[i]) < 0x80) continue;
    const std::optional<TCharacter> character = CharacterAt(text, i);
    if (!character) continue;
    if (IsOtherDigit(character->code)) return text.substr(i, character->size);
    i += character->size - 1;
  }
  return std::nullopt;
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

std::optional<TMessage> ClueFault(bool row, int number, std::string_view text, int32_t numbers,
                                  long long cells_needed, int length,
                                  std::optional<int32_t> most_numbers) {
  const std::string where = "第" + std::to_string(number) + (row ? "行" : "列");
  const std::string whose = (row ? "row " : "column ") + std::to_string(number) + "'s clue";
  if (const auto other = OtherDigitIn(text)) {
    return TMessage{whose + " holds " + Quoted(*other) +
                        ", which is not a decimal digit; write the number with 0 to 9",
                    where + "的提示里的" + Quoted(*other) + "不是十进制数字，请改用0到9"};
  }
  if (most_numbers && numbers > *most_numbers) {
    const std::string most = std::to_string(*most_numbers);
    return TMessage{whose + " has more than " + most + " numbers",
                    where + "的提示多于" + most + "个数"};
  }
  if (cells_needed > length) {
    const std::string cells = std::to_string(length);
    return TMessage{whose + " needs more than " + cells + " cells",
                    where + "的提示超出" + cells + "格"};
  }
  return std::nullopt;
}
