#include "puzzle/formats/xml_format.h"

#include <pugixml.hpp>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "puzzle/formats/puzzle_notes.h"
#include "puzzle/printable.h"

namespace {

// A puzzle file nests five elements (<puzzleset>, <puzzle>, <clues>, <line>, <count>); a file
// nesting far deeper holds no puzzle and is refused before anything walks its tree.
constexpr int kDeepestNesting = 64;

// Whether the text holds nothing but XML's spaces and line ends.
bool AllSpace(std::string_view text) {
  return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

// The lines of the file, to give each element the line its start tag is on.
class TLines {
 public:
  explicit TLines(std::string_view content) {
    for (std::size_t at = content.find('\n'); at != std::string_view::npos;
         at = content.find('\n', at + 1))
      ends_.push_back(at);
  }
  // The line (1 for the first) of the byte at `offset`.
  int At(std::ptrdiff_t offset) const {
    const auto line = std::lower_bound(
        ends_.begin(), ends_.end(), static_cast<std::size_t>(std::max<std::ptrdiff_t>(offset, 0)));
    return static_cast<int>(line - ends_.begin()) + 1;
  }
  int Of(const pugi::xml_node& node) const { return At(node.offset_debug()); }
  int Last() const { return static_cast<int>(ends_.size()) + 1; }

 private:
  std::vector<std::size_t> ends_;  // the offset of each line end
};

// The text inside the element and the elements in it, as XML reads it (character references
// and CDATA taken in), without spaces and line ends at either end.
std::string Content(const pugi::xml_node& element) {
  std::string text;
  for (pugi::xml_node node = element.first_child(); node;) {
    if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) text += node.value();
    if (node.first_child()) {
      node = node.first_child();
      continue;
    }
    while (node != element && !node.next_sibling()) node = node.parent();
    if (node == element) break;
    node = node.next_sibling();
  }
  const std::size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// The element's attribute, when it has it.
std::optional<std::string> Attribute(const pugi::xml_node& node, const char* name) {
  const pugi::xml_attribute attribute = node.attribute(name);
  if (!attribute) return std::nullopt;
  return std::string(attribute.value());
}

// The element children of node named `name`, in order.
std::vector<pugi::xml_node> Children(const pugi::xml_node& node, std::string_view name) {
  std::vector<pugi::xml_node> children;
  for (pugi::xml_node child : node.children()) {
    if (child.type() == pugi::node_element && name == child.name()) children.push_back(child);
  }
  return children;
}

// The element most recently opened in a document whose parse ended early: the one not closed.
pugi::xml_node LastOpened(const pugi::xml_document& document) {
  pugi::xml_node node = document;
  for (pugi::xml_node child = node.last_child(); child; child = node.last_child()) {
    if (child.type() != pugi::node_element) break;
    node = child;
  }
  return node;
}

const TMessage kNoElement = {"no element in the XML", "XML里没有元素"};

// Why a document that pugixml could not read is not well-formed, in a user's words.
TInputError NotWellFormed(const pugi::xml_parse_result& result, const pugi::xml_document& partial,
                          std::string_view content, const TLines& lines) {
  const std::string_view rest = content.substr(std::min(
      static_cast<std::size_t>(std::max<std::ptrdiff_t>(result.offset, 0)), content.size()));
  TMessage why;
  int line = lines.At(result.offset);
  switch (result.status) {
    case pugi::status_end_element_mismatch: {
      const pugi::xml_node open = LastOpened(partial);
      if (open.type() == pugi::node_element && AllSpace(rest)) {
        std::string element = "<";  // appended, not added, which GCC 12 warns of falsely
        element += Printable(Excerpt(open.name()));
        element += ">";
        const std::string opened = std::to_string(lines.Of(open));
        why = {"the file ends inside " + element + " (opened on line " + opened + ")",
               "文件在" + element + "（第" + opened + "行开始）之内就结束了"};
        line = lines.Last();
      } else {
        why = {"an end tag that does not match the element it closes",
               "结束标签与它要结束的元素不符"};
      }
      break;
    }
    case pugi::status_bad_start_element:
      why = {"a start tag that is not well formed", "开始标签格式不正确"};
      break;
    case pugi::status_bad_end_element:
      why = {"an end tag that is not well formed", "结束标签格式不正确"};
      break;
    case pugi::status_bad_attribute:
      why = {"an attribute that is not well formed", "属性格式不正确"};
      break;
    case pugi::status_bad_comment:
      why = {"a comment that is not well formed", "注释格式不正确"};
      break;
    case pugi::status_bad_cdata:
      why = {"a CDATA section that is not well formed", "CDATA段格式不正确"};
      break;
    case pugi::status_bad_doctype:
      why = {"a DOCTYPE that is not well formed", "DOCTYPE格式不正确"};
      break;
    case pugi::status_bad_pi:
      why = {"an XML declaration or processing instruction that is not well formed",
             "XML声明或处理指令格式不正确"};
      break;
    case pugi::status_bad_pcdata:
      why = {"text that is not well formed", "文本格式不正确"};
      break;
    case pugi::status_no_document_element:
      return TInputError{0, kNoElement};
    case pugi::status_out_of_memory:
      return TInputError{0, {"out of memory reading XML", "读取XML时内存不足"}};
    default:
      why = {"a tag that is not well formed", "标签格式不正确"};
  }
  return TInputError{line,
                     {"not well-formed XML: " + why.english, "XML格式不正确：" + why.chinese}};
}

// The encoding the XML declaration names, in lower case; "utf-8" when it names none.
std::string DeclaredEncoding(const pugi::xml_document& document) {
  for (pugi::xml_node node : document.children()) {
    if (node.type() != pugi::node_declaration) continue;
    std::string name = node.attribute("encoding").value();
    if (name.empty()) break;
    for (char& byte : name) {
      if (byte >= 'A' && byte <= 'Z') byte = static_cast<char>(byte - 'A' + 'a');
    }
    return name;
  }
  return "utf-8";
}

// The file's encoding as far as it is read: UTF-8, or an encoding of which plain ASCII bytes are
// the same text (Latin-1 and its kin), so long as the file holds nothing else.
std::optional<TInputError> EncodingFault(const pugi::xml_document& document,
                                         std::string_view content, const TLines& lines) {
  const std::string name = DeclaredEncoding(document);
  if (name == "utf-8" || name == "utf8") return std::nullopt;
  static constexpr std::string_view kAsciiAlike[] = {"us-ascii",     "ascii",       "iso-8859-1",
                                                     "latin1",       "iso-latin-1", "iso-8859-15",
                                                     "windows-1252", "cp1252"};
  const bool ascii_alike =
      std::find(std::begin(kAsciiAlike), std::end(kAsciiAlike), name) != std::end(kAsciiAlike);
  const auto wide = std::find_if(content.begin(), content.end(), [](char byte) {
    return static_cast<unsigned char>(byte) >= 0x80;
  });
  if (ascii_alike && wide == content.end()) return std::nullopt;
  return TInputError{
      lines.At(0),
      {"the XML declares the encoding " + Quoted(name) +
           ", which is not read; save the file as UTF-8 with encoding=\"UTF-8\"",
       "XML声明的编码" + Quoted(name) + "不能读取；请把文件存为UTF-8，并写明encoding=\"UTF-8\""}};
}

// Entities are not expanded: a DOCTYPE that declares any is refused, so that a few bytes of it
// can never stand for gigabytes of text.
std::optional<TInputError> EntityFault(const pugi::xml_document& document, const TLines& lines) {
  for (pugi::xml_node node : document.children()) {
    if (node.type() != pugi::node_doctype) continue;
    if (std::string_view(node.value()).find("<!ENTITY") != std::string_view::npos) {
      return TInputError{
          lines.Of(node),
          {"the DOCTYPE declares entities, which puzzle files do not need and "
           "which are not read; remove the <!ENTITY ...> declarations",
           "DOCTYPE声明了实体，谜题文件不需要实体，也不读取；请删去<!ENTITY ...>声明"}};
    }
  }
  return std::nullopt;
}

// The first element nested deeper than kDeepestNesting, walked without recursion.
std::optional<TInputError> NestingFault(const pugi::xml_document& document, const TLines& lines) {
  int depth = 0;
  for (pugi::xml_node node = document.first_child(); node;) {
    if (node.type() == pugi::node_element && node.first_child()) {
      node = node.first_child();
      if (++depth > kDeepestNesting) {
        const std::string most = std::to_string(kDeepestNesting);
        return TInputError{lines.Of(node.parent()),
                           {"elements nested more than " + most +
                                " deep; a puzzle file nests five (<puzzleset>, <puzzle>, <clues>, "
                                "<line>, <count>)",
                            "元素嵌套超过" + most +
                                "层；谜题文件只嵌套五层（<puzzleset>、<puzzle>、<clues>、<line>、"
                                "<count>）"}};
      }
      continue;
    }
    while (node && !node.next_sibling()) {
      node = node.parent();
      --depth;
    }
    if (!node || node == document) break;
    node = node.next_sibling();
  }
  return std::nullopt;
}

// The only puzzle in the document, or why there is not one.
std::variant<pugi::xml_node, TInputError> OnlyPuzzle(const pugi::xml_node& root,
                                                     const TLines& lines) {
  if (std::string_view(root.name()) == "puzzle") return root;
  if (std::string_view(root.name()) != "puzzleset") {
    std::string element = "<";  // appended, not added, which GCC 12 warns of falsely
    element += Printable(Excerpt(root.name()));
    element += ">";
    return TInputError{lines.Of(root),
                       {element + " is not a puzzle file's <puzzleset> or <puzzle>",
                        element + "不是谜题文件的<puzzleset>或<puzzle>"}};
  }
  std::vector<pugi::xml_node> puzzles = Children(root, "puzzle");
  if (puzzles.empty()) {
    return TInputError{lines.Of(root),
                       {"no <puzzle> in the <puzzleset>", "<puzzleset>里没有<puzzle>"}};
  }
  if (puzzles.size() > 1) {
    return TInputError{lines.Of(puzzles[1]),
                       {"a second <puzzle>; give each puzzle a file of its own",
                        "第二个<puzzle>；请每个谜题单独存一个文件"}};
  }
  return puzzles.front();
}

// The clue texts of one <clues> element, a <line> each, with their lines.
std::optional<TInputError> ReadClues(const pugi::xml_node& clues, const std::string& default_colour,
                                     const TLines& where, std::vector<std::string>& texts,
                                     std::vector<int>& lines) {
  for (const pugi::xml_node& line : Children(clues, "line")) {
    std::string text;
    for (const pugi::xml_node& count : Children(line, "count")) {
      const std::optional<std::string> colour = Attribute(count, "color");
      if (colour && *colour != default_colour) {
        return TInputError{where.Of(count),
                           {"a colour puzzle (a run in " + Quoted(*colour) +
                                "); only black-and-white puzzles are read",
                            "彩色谜题（有" + Quoted(*colour) + "色的块）；只读黑白谜题"}};
      }
      const std::string number = Content(count);
      if (!IsNumber(number)) {
        return TInputError{where.Of(count),
                           {"the count " + Quoted(number) + " is not a number of cells",
                            "<count>的" + Quoted(number) + "不是格数"}};
      }
      if (!text.empty()) text += ',';
      text += number;
    }
    texts.push_back(text);
    lines.push_back(where.Of(line));
  }
  return std::nullopt;
}

std::variant<TPuzzleText, TInputError> ReadPuzzleElement(const pugi::xml_node& puzzle,
                                                         const TLines& where) {
  const std::string type = Attribute(puzzle, "type").value_or("grid");
  if (type != "grid") {
    return TInputError{where.Of(puzzle),
                       {"a puzzle of type " + Quoted(type) + "; only grids are read",
                        "类型为" + Quoted(type) + "的谜题；只读网格谜题（grid）"}};
  }
  const std::string default_colour = Attribute(puzzle, "defaultcolor").value_or("black");
  // Rows first, then columns, whichever order the file gives them in.
  const std::string_view kinds[2] = {"rows", "columns"};
  std::vector<std::string> texts[2];
  std::vector<int> lines[2];
  int given_on[2] = {0, 0};
  for (const pugi::xml_node& clues : Children(puzzle, "clues")) {
    const std::string kind = Attribute(clues, "type").value_or("");
    const int k = kind == kinds[0] ? 0 : kind == kinds[1] ? 1 : -1;
    if (k < 0) {
      return TInputError{where.Of(clues),
                         {"<clues type=" + Quoted(kind) + ">: the type is \"rows\" or \"columns\"",
                          "<clues type=" + Quoted(kind) + ">：类型应为\"rows\"或\"columns\""}};
    }
    if (given_on[k] != 0) {
      const std::string element = "<clues type=\"" + std::string(kinds[k]) + "\">";
      const std::string first = std::to_string(given_on[k]);
      return TInputError{where.Of(clues),
                         {"a second " + element + " (the first is on line " + first + ")",
                          "第二个" + element + "（第一个在第" + first + "行）"}};
    }
    given_on[k] = where.Of(clues);
    if (auto fault = ReadClues(clues, default_colour, where, texts[k], lines[k])) return *fault;
    const std::size_t count = texts[k].size();
    if (count < 1 || count > static_cast<std::size_t>(kLargestSide)) {
      const std::string element = "<clues type=\"" + std::string(kinds[k]) + "\">";
      const std::string most = std::to_string(kLargestSide);
      return TInputError{
          where.Of(clues),
          {element + " has " + std::to_string(count) + " lines, not from 1 to " + most,
           element + "有" + std::to_string(count) + "个<line>，不在1到" + most + "之间"}};
    }
  }
  for (int k = 0; k < 2; ++k) {
    if (given_on[k] == 0) {
      const std::string element = "<clues type=\"" + std::string(kinds[k]) + "\">";
      return TInputError{where.Of(puzzle), {"no " + element, "没有" + element}};
    }
  }
  TPuzzleText text{static_cast<int>(texts[1].size()), static_cast<int>(texts[0].size()),
                   std::move(texts[0]), std::move(lines[0]), true};
  text.clues.insert(text.clues.end(), texts[1].begin(), texts[1].end());
  text.lines.insert(text.lines.end(), lines[1].begin(), lines[1].end());
  return text;
}

// pugixml takes a document of several root elements, or text beside the root (which it passes
// over): XML does not.
std::optional<TInputError> OutsideRootFault(const pugi::xml_document& document,
                                            std::string_view content, const TLines& lines) {
  const std::size_t last_tag_end = content.rfind('>');
  const std::size_t text = last_tag_end == std::string_view::npos
                               ? std::string_view::npos
                               : content.find_first_not_of(" \t\r\n", last_tag_end + 1);
  if (text != std::string_view::npos) {
    return TInputError{
        lines.At(static_cast<std::ptrdiff_t>(text)),
        {"not well-formed XML: text outside the root element", "XML格式不正确：根元素之外有文本"}};
  }
  bool root_seen = false;
  for (pugi::xml_node node : document.children()) {
    if (node.type() == pugi::node_element) {
      if (root_seen) {
        return TInputError{lines.Of(node),
                           {"not well-formed XML: a second root element after the first; give "
                            "each puzzle a file of its own",
                            "XML格式不正确：根元素之后还有第二个根元素；请每个谜题单独存一个文件"}};
      }
      root_seen = true;
    } else if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) {
      if (!AllSpace(node.value())) {
        return TInputError{lines.Of(node),
                           {"not well-formed XML: text outside the root element",
                            "XML格式不正确：根元素之外有文本"}};
      }
    }
  }
  return std::nullopt;
}

// The parsed document, or why the content is refused before its puzzle is looked for.
std::optional<TInputError> Parse(std::string_view content, pugi::xml_document& document,
                                 const TLines& lines) {
  // pugixml reads the DOCTYPE without following it and expands no entity but the five XML
  // predefines; entity declarations are refused below. The file is taken as UTF-8 (the caller
  // has checked it is), never converted.
  constexpr unsigned kOptions = pugi::parse_default | pugi::parse_declaration | pugi::parse_doctype;
  const pugi::xml_parse_result result =
      document.load_buffer(content.data(), content.size(), kOptions, pugi::encoding_utf8);
  // What was read of a file that is not well formed tells the first two faults too.
  if (auto fault = EntityFault(document, lines)) return fault;
  if (auto fault = NestingFault(document, lines)) return fault;
  if (!result) return NotWellFormed(result, document, content, lines);
  if (auto fault = EncodingFault(document, content, lines)) return fault;
  return OutsideRootFault(document, content, lines);
}

}  // namespace

bool LooksLikeXml(std::string_view content) {
  const std::size_t first = content.find_first_not_of(" \t\r\n");
  return first != std::string_view::npos && content[first] == '<';
}

std::variant<TPuzzleText, TInputError> ParseXml(std::string_view content) {
  const TLines lines(content);
  pugi::xml_document document;
  if (auto fault = Parse(content, document, lines)) return *fault;
  const pugi::xml_node root = document.document_element();
  if (!root) return TInputError{0, kNoElement};
  auto puzzle = OnlyPuzzle(root, lines);
  if (const auto* fault = std::get_if<TInputError>(&puzzle)) return *fault;
  return ReadPuzzleElement(std::get<pugi::xml_node>(puzzle), lines);
}

std::vector<std::string> XmlNotes(std::string_view content) {
  const TLines lines(content);
  pugi::xml_document document;
  if (Parse(content, document, lines)) return {};
  const pugi::xml_node root = document.document_element();
  if (!root) return {};
  auto puzzle = OnlyPuzzle(root, lines);
  if (std::holds_alternative<TInputError>(puzzle)) return {};
  std::vector<std::string> notes;
  for (const auto& [element, keyword] : {std::pair{"title", "title"}, std::pair{"author", "by"},
                                         std::pair{"copyright", "copyright"}}) {
    const pugi::xml_node node = std::get<pugi::xml_node>(puzzle).child(element);
    if (!node) continue;
    if (std::string line = NoteLine(keyword, Content(node)); !line.empty())
      notes.push_back(std::move(line));
  }
  return notes;
}
