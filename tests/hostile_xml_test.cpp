// Hostile XML files, made here: each is refused at once with a short one-line message, and none
// makes the reader take memory out of proportion to the file.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <functional>
#include <string>
#include <variant>

#include "puzzle/formats/file_reading.h"
#include "puzzle/printable.h"
#include "test_support.h"

namespace {

// A puzzle of one cell whose one row's <count> holds `count`, after `doctype`.
std::string OneCell(const std::string& doctype, const std::string& count) {
  return "<?xml version=\"1.0\"?>\n" + doctype + "<puzzleset>\n<puzzle>\n<clues type=\"rows\">" +
         "<line><count>" + count + "</count></line></clues>\n<clues type=\"columns\">" +
         "<line><count>1</count></line></clues>\n</puzzle>\n</puzzleset>\n";
}

std::string Repeated(const std::string& piece, std::size_t times) {
  std::string text;
  text.reserve(piece.size() * times);
  for (std::size_t i = 0; i < times; ++i) text += piece;
  return text;
}

// An entity of 50,000 characters used 20,000 times would stand for a billion; nested ones for
// more still. A number of a million digits is echoed only as an excerpt.
// The file is made only by the test that reads it: made for every case, the files (megabytes
// each) would be built again by every test process at start-up.
struct HostileCase {
  std::string name;
  std::function<std::string()> bytes;
  std::string text;  // the refusal as shown
};

class HostileXmlTest : public testing::TestWithParam<HostileCase> {};

// The reader's tree takes up to about 18 times the file (2,000,000 empty elements in 8 MB: some
// 140 MB), in proportion to the file; an expanded entity would take gigabytes for a few KB.
// AddressSanitizer's shadow memory, red zones and quarantine take a few times that again (GCC
// says it is on by __SANITIZE_ADDRESS__, clang by __has_feature).
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define NONOLIST_ADDRESS_SANITIZER
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(NONOLIST_ADDRESS_SANITIZER)
constexpr long kSanitizerFactor = 4;
#else
constexpr long kSanitizerFactor = 1;
#endif

long MostKibibytes(std::size_t file_bytes) {
  return kSanitizerFactor * (64 * 1024 + 24 * static_cast<long>(file_bytes / 1024));
}

long PeakKibibytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

TEST_P(HostileXmlTest, IsRefusedWithAShortMessage) {
  const std::string bytes = GetParam().bytes();
  const long peak_before = PeakKibibytes();
  auto read = ReadPuzzleFile(bytes, "hostile.xml");
  ASSERT_TRUE(std::holds_alternative<TFileRefusal>(read));
  EXPECT_EQ(std::get<TFileRefusal>(read).text, GetParam().text);
  EXPECT_LT(std::get<TFileRefusal>(read).text.size(), 300u);
  // Coarse, as the high-water mark is.
  EXPECT_LT(PeakKibibytes() - peak_before, MostKibibytes(bytes.size()));
}

const std::string kLaughs =
    "<!DOCTYPE puzzleset [\n<!ENTITY e \"" + std::string(50'000, '1') + "\">\n]>\n";
const std::string kNested =
    "<!DOCTYPE puzzleset [\n<!ENTITY a \"1111111111\">\n"
    "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">\n"
    "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">\n]>\n";
const std::string kEntities =
    "hostile.xml:2: the DOCTYPE declares entities, which puzzle files do not need and which are "
    "not read; remove the <!ENTITY ...> declarations";

INSTANTIATE_TEST_SUITE_P(
    Files, HostileXmlTest,
    testing::Values(
        HostileCase{"EntityUsedTwentyThousandTimes",
                    [] { return OneCell(kLaughs, Repeated("&e;", 20'000)); }, kEntities},
        HostileCase{"NestedEntities", [] { return OneCell(kNested, "&c;&c;&c;"); }, kEntities},
        HostileCase{
            "ParameterEntity",
            [] { return OneCell("<!DOCTYPE p [<!ENTITY % p \"<!ENTITY e 'x'>\"> %p;]>\n", "1"); },
            "hostile.xml:2: the DOCTYPE declares entities, which puzzle files do not need "
            "and which are not read; remove the <!ENTITY ...> declarations"},
        HostileCase{"UndeclaredEntity", [] { return OneCell("", "&e;"); },
                    "hostile.xml:4: the count \"&e;\" is not a number of cells"},
        HostileCase{"LongCount", [] { return OneCell("", "x" + std::string(3'000'000, '1')); },
                    "hostile.xml:4: the count \"x111111111111111111111111111111111111111…\" is "
                    "not a number of cells"},
        HostileCase{"DeepNesting", [] { return "<puzzleset>" + Repeated("<a>", 1'000'000); },
                    "hostile.xml:1: elements nested more than 64 deep; a puzzle file nests five "
                    "(<puzzleset>, <puzzle>, <clues>, <line>, <count>)"},
        HostileCase{"DeepNestingClosed",
                    [] { return Repeated("<a>", 100'000) + Repeated("</a>", 100'000); },
                    "hostile.xml:1: elements nested more than 64 deep; a puzzle file nests five "
                    "(<puzzleset>, <puzzle>, <clues>, <line>, <count>)"},
        HostileCase{"LongElementName", [] { return "<" + std::string(1'000'000, 'p') + "/>\n"; },
                    "hostile.xml:1: <pppppppppppppppppppppppppppppppppppppppp…> is not a "
                    "puzzle file's <puzzleset> or <puzzle>"},
        HostileCase{"ManyElements",
                    [] { return "<puzzleset>" + Repeated("<a/>", 2'000'000) + "</puzzleset>"; },
                    "hostile.xml:1: no <puzzle> in the <puzzleset>"},
        HostileCase{"OtherEncoding",
                    [] { return "<?xml version=\"1.0\" encoding=\"EBCDIC-US\"?>\n<puzzleset/>\n"; },
                    "hostile.xml:1: the XML declares the encoding \"ebcdic-us\", which is not "
                    "read; save the file as UTF-8 with encoding=\"UTF-8\""}),
    CaseName());

}  // namespace
