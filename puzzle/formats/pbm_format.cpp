#include "puzzle/formats/pbm_format.h"

#include <algorithm>
#include <optional>
#include <string>

#include "puzzle/formats/picture_format.h"
#include "puzzle/printable.h"

namespace {

bool IsSpace(char byte) {
  return byte == ' ' || byte == '\t' || byte == '\n' || byte == '\r' || byte == '\v' ||
         byte == '\f';
}

const TMessage kMoreAfterImage = {"more after the image's last row (a second image?)",
                                  "图像的最后一行之后还有内容（第二个图像？）"};

// The fault of an image that ends after `rows` of its `height` rows.
TInputError RowsCutShort(const std::string& rows, std::size_t height) {
  return TInputError{0,
                     {"the image ends after " + rows + " of its " + CountOf(height, "row"),
                      "图像在" + rows + "行之后就结束了，应有" + std::to_string(height) + "行"}};
}

// Reads an image's text from the front, keeping count of its lines.
class TPbmReader {
 public:
  explicit TPbmReader(std::string_view content) : content_(content) {}

  int Line() const { return line_; }
  std::size_t At() const { return at_; }
  bool AtEnd() const { return at_ >= content_.size(); }
  char Peek() const { return content_[at_]; }

  void Take() {
    if (content_[at_] == '\n') ++line_;
    ++at_;
  }

  /// Passes over spaces, line ends and comments.
  void SkipSpace() {
    while (!AtEnd()) {
      if (Peek() == '#') {
        while (!AtEnd() && Peek() != '\n') Take();
      } else if (IsSpace(Peek())) {
        Take();
      } else {
        return;
      }
    }
  }

  /// The next word: the characters up to a space, a line end or a comment.
  std::string_view Word() {
    const std::size_t start = at_;
    while (!AtEnd() && !IsSpace(Peek()) && Peek() != '#') Take();
    return content_.substr(start, at_ - start);
  }

 private:
  std::string_view content_;
  std::size_t at_ = 0;
  int line_ = 1;
};

}  // namespace

bool LooksLikePbm(std::string_view content) {
  if (!content.starts_with("P1") && !content.starts_with("P4")) return false;
  return content.size() > 2 && (IsSpace(content[2]) || content[2] == '#');
}

std::optional<TInputError> OtherNetpbmFault(std::string_view content) {
  if (content.size() < 3 || content[0] != 'P' || (!IsSpace(content[2]) && content[2] != '#'))
    return std::nullopt;
  const char kind = content[1];
  if (kind != '2' && kind != '3' && kind != '5' && kind != '6') return std::nullopt;
  const bool grey = kind == '2' || kind == '5';
  const std::string magic{'P', kind};
  return TInputError{
      1,
      {std::string(grey ? "a PGM (greyscale)" : "a PPM (colour)") + " image, " + magic +
           "; only black-and-white PBM images (P1, P4) are read: save it as PBM",
       std::string(grey ? "PGM（灰度）" : "PPM（彩色）") + "图像" + magic +
           "；只读黑白的PBM图像（P1、P4）：请存为PBM"}};
}

std::variant<TPuzzleText, TInputError> ParsePbm(std::string_view content) {
  const bool raw = content.starts_with("P4");
  TPbmReader reader(content.substr(2));
  int sides[2] = {0, 0};
  for (int k = 0; k < 2; ++k) {
    const char* name = k == 0 ? "width" : "height";
    const std::string chinese_name = k == 0 ? "宽度" : "高度";
    reader.SkipSpace();
    const int line = reader.Line();
    const std::string_view word = reader.Word();
    if (word.empty())
      return TInputError{line,
                         {std::string("no ") + name + " in the image's header",
                          "图像的文件头里没有" + chinese_name}};
    if (!IsNumber(word)) {
      return TInputError{line,
                         {"the " + std::string(name) + " " + Quoted(word) + " is not a number",
                          chinese_name + Quoted(word) + "不是数"}};
    }
    sides[k] = SideOf(word);
    if (sides[k] < 1 || sides[k] > kLargestSide) return SideFault(line, name, word);
  }
  TPicture picture{sides[0], sides[1], {}, {}};
  const auto width = static_cast<std::size_t>(picture.width);
  const auto height = static_cast<std::size_t>(picture.height);
  const auto rows_read = [&] { return std::to_string(picture.cells.size() / width); };
  if (raw) {
    // One space ends the header; then each row's pixels fill whole bytes, the first pixel in the
    // highest bit.
    if (reader.AtEnd() || !IsSpace(reader.Peek()))
      return TInputError{reader.Line(),
                         {"no space after the image's height", "图像的高度后面没有空格"}};
    const int header_line = reader.Line();
    reader.Take();
    const std::size_t row_bytes = (width + 7) / 8;
    const std::string_view pixels = content.substr(2 + reader.At());
    if (pixels.size() < row_bytes * height) {
      return RowsCutShort(std::to_string(pixels.size() / row_bytes), height);
    }
    for (std::size_t r = 0; r < height; ++r) {
      for (std::size_t c = 0; c < width; ++c) {
        const auto byte = static_cast<unsigned char>(pixels[r * row_bytes + c / 8]);
        picture.cells.push_back(((byte >> (7 - c % 8)) & 1) != 0);
      }
      picture.lines.push_back(header_line);
    }
    const std::string_view rest = pixels.substr(row_bytes * height);
    if (!std::all_of(rest.begin(), rest.end(), IsSpace)) return TInputError{0, kMoreAfterImage};
    return PuzzleOfPicture(picture);
  }
  // Plain: "0" and "1", spaces, line ends and comments between them or not.
  while (picture.cells.size() < width * height) {
    reader.SkipSpace();
    if (reader.AtEnd()) {
      return RowsCutShort(rows_read(), height);
    }
    const char pixel = reader.Peek();
    if (pixel != '0' && pixel != '1') {
      const std::string shown = Quoted(std::string(1, pixel));
      return TInputError{reader.Line(),
                         {shown + " is not a pixel (0 or 1)", shown + "不是像素（0或1）"}};
    }
    if (picture.cells.size() % width == 0) picture.lines.push_back(reader.Line());
    picture.cells.push_back(pixel == '1');
    reader.Take();
  }
  reader.SkipSpace();
  if (!reader.AtEnd()) return TInputError{reader.Line(), kMoreAfterImage};
  return PuzzleOfPicture(picture);
}
