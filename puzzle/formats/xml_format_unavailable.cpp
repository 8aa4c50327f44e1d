// The XML reader where pugixml is not at hand (the web page's WebAssembly build): XML files are
// recognised and refused with a way out, never misread as another format.
#include "puzzle/formats/xml_format.h"

bool LooksLikeXml(std::string_view content) {
  const std::size_t first = content.find_first_not_of(" \t\r\n");
  return first != std::string_view::npos && content[first] == '<';
}

std::variant<TPuzzleText, TInputError> ParseXml(std::string_view) {
  return TInputError{0,
                     {"XML puzzle files are read by nonolist-cli; turn this one into a .non "
                      "file with nonolist-cli --to-non",
                      "XML谜题文件由nonolist-cli读取；请用nonolist-cli --to-non把它转成.non文件"}};
}

std::vector<std::string> XmlNotes(std::string_view) {
  return {};
}
