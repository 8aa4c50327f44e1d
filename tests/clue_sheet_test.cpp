// The printable clue sheet (--format svg) parsed as XML (pugixml, the XML reader's library):
// well formed, an SVG document whose text holds the title and every clue number, row clues then
// column clues, with markup in the title escaped.
#include <gtest/gtest.h>

#include <pugixml.hpp>
#include <string>
#include <vector>

#include "puzzle/clue_sheet_svg.h"

namespace {

struct TSheet {
  bool well_formed = false;
  std::string root;
  std::vector<std::string> texts;  // every <text> element's text, in document order
};

TSheet Parsed(const std::string& svg) {
  pugi::xml_document document;
  TSheet sheet;
  sheet.well_formed = static_cast<bool>(document.load_buffer(svg.data(), svg.size()));
  if (!sheet.well_formed) return sheet;
  sheet.root = document.document_element().name();
  for (const pugi::xpath_node& text : document.select_nodes("//text"))
    sheet.texts.emplace_back(text.node().text().get());
  return sheet;
}

TEST(ClueSheetTest, IsWellFormedSvgWithTheTitleAndEveryClue) {
  // Rows 2 and none (written 0), columns 1 and 1.
  const TPuzzle puzzle{2, 2, {{2}, {}}, {{1}, {1}}};
  const TSheet sheet = Parsed(ClueSheetSvg(puzzle, "Cats & <dogs> \"2\""));
  ASSERT_TRUE(sheet.well_formed);
  EXPECT_EQ(sheet.root, "svg");
  EXPECT_EQ(sheet.texts, (std::vector<std::string>{"Cats & <dogs> \"2\"", "2", "0", "1", "1"}));
}

TEST(ClueSheetTest, WithoutATitleHoldsOnlyTheClues) {
  const TPuzzle puzzle{3, 1, {{1, 1}}, {{1}, {}, {1}}};
  const TSheet sheet = Parsed(ClueSheetSvg(puzzle, ""));
  ASSERT_TRUE(sheet.well_formed);
  EXPECT_EQ(sheet.root, "svg");
  EXPECT_EQ(sheet.texts, (std::vector<std::string>{"1", "1", "1", "0", "1"}));
}

}  // namespace
