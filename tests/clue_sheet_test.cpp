// The printable clue sheet (--format svg) parsed as XML: well formed, an SVG document whose text
// holds the title and every clue number, row clues then column clues, with markup in the title
// escaped.
#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <string>
#include <vector>

#include "puzzle/clue_sheet_svg.h"

namespace {

// The text of every <text> element, in document order; nothing when the SVG is not well formed.
std::vector<std::string> Texts(const std::string& svg, std::string& root) {
  xmlDocPtr doc = xmlReadMemory(svg.data(), static_cast<int>(svg.size()), "sheet.svg", nullptr,
                                XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
  std::vector<std::string> texts;
  if (doc == nullptr) return texts;
  xmlNodePtr svg_node = xmlDocGetRootElement(doc);
  root = reinterpret_cast<const char*>(svg_node->name);
  std::vector<xmlNodePtr> stack = {svg_node};
  while (!stack.empty()) {
    xmlNodePtr node = stack.back();
    stack.pop_back();
    if (node->type == XML_ELEMENT_NODE && xmlStrEqual(node->name, BAD_CAST "text")) {
      xmlChar* content = xmlNodeGetContent(node);
      texts.emplace_back(reinterpret_cast<const char*>(content));
      xmlFree(content);
      continue;
    }
    std::vector<xmlNodePtr> children;
    for (xmlNodePtr child = node->children; child != nullptr; child = child->next)
      children.push_back(child);
    stack.insert(stack.end(), children.rbegin(), children.rend());
  }
  xmlFreeDoc(doc);
  return texts;
}

TEST(ClueSheetTest, IsWellFormedSvgWithTheTitleAndEveryClue) {
  // Rows 2 and none (written 0), columns 1 and 1.
  const TPuzzle puzzle{2, 2, {{2}, {}}, {{1}, {1}}};
  std::string root;
  const std::vector<std::string> texts = Texts(ClueSheetSvg(puzzle, "Cats & <dogs> \"2\""), root);
  EXPECT_EQ(root, "svg");
  EXPECT_EQ(texts, (std::vector<std::string>{"Cats & <dogs> \"2\"", "2", "0", "1", "1"}));
}

TEST(ClueSheetTest, WithoutATitleHoldsOnlyTheClues) {
  const TPuzzle puzzle{3, 1, {{1, 1}}, {{1}, {}, {1}}};
  std::string root;
  const std::vector<std::string> texts = Texts(ClueSheetSvg(puzzle, ""), root);
  EXPECT_EQ(root, "svg");
  EXPECT_EQ(texts, (std::vector<std::string>{"1", "1", "1", "0", "1"}));
}

}  // namespace
