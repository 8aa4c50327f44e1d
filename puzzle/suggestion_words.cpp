#include "puzzle/suggestion_words.h"

#include <cstdint>
#include <vector>

#include <nlohmann/json.hpp>

#include "puzzle/json_writer.h"
#include "puzzle/picture_ruler.h"
#include "solver/values/count.h"

namespace {

std::string SourceText(TDesignSource source) {
  return source == TDesignSource::kGoal ? "goal" : "first solution";
}

// The design after the suggestion, its changed cells marked.
std::vector<std::string> MarkedPicture(const TSuggestion& suggestion) {
  const TDesign& design = suggestion.design;
  std::vector<bool> changed(design.cells.size(), false);
  for (std::size_t cell : suggestion.changes) changed[cell] = true;
  std::vector<std::string> rows;
  const auto width = static_cast<std::size_t>(design.width);
  for (std::size_t start = 0; start < design.cells.size(); start += width) {
    std::string row;
    for (std::size_t cell = start; cell < start + width; ++cell) {
      const bool run = design.cells[cell] == kMayBeRun;
      row += changed[cell] ? (run ? '+' : '-') : (run ? '#' : '.');
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

std::string CellName(const TDesign& design, std::size_t cell) {
  const auto width = static_cast<std::size_t>(design.width);
  return "row " + std::to_string(cell / width + 1) + ", column " + std::to_string(cell % width + 1);
}

std::string ChangeList(const TSuggestion& suggestion) {
  std::string text;
  for (std::size_t cell : suggestion.changes) {
    if (!text.empty()) text += "; ";
    text += CellName(suggestion.design, cell) +
            (suggestion.design.cells[cell] == kMayBeRun ? " to a run" : " to a gap");
  }
  return text;
}

std::string Changes(std::size_t count) {
  return std::to_string(count) + (count == 1 ? " change" : " changes");
}

// What the suggestion does: "one solution; line logic solves it", or how loose it still is.
std::string Effect(const TSuggestion& suggestion) {
  if (suggestion.Unique()) {
    return suggestion.LineLogic() ? "one solution; line logic alone solves it"
                                  : "one solution; line logic alone does not solve it";
  }
  return Verdict(suggestion.check.count) + ", " + std::to_string(suggestion.open) +
         " cells differ between them (the closest found)";
}

}  // namespace

void AppendSuggestionReport(const TDesign& design, TDesignSource source, bool fits,
                            const TRepair& repair, std::chrono::milliseconds budget,
                            TSolutionListing& report) {
  report.Append("size: " + std::to_string(design.width) + " x " + std::to_string(design.height));
  report.Append(source == TDesignSource::kGoal ? "design: the file's picture"
                                               : "design: the first solution of the clues");
  if (!fits) {
    report.Append(
        "the picture is not a solution of the file's clues: the suggestions are for "
        "the picture's own clues");
  }
  if (!repair.measured) {
    report.Append(
        "design: the time was up before the cells that differ between its solutions "
        "were found: no suggestion");
    return;
  }
  if (repair.open_before == 0) {
    report.Append(repair.line_logic_before
                      ? "design: unique, and line logic alone solves it: nothing to change"
                      : "design: unique, but line logic alone does not solve it");
  } else {
    report.Append("design: " + std::to_string(repair.open_before) + " of " +
                  std::to_string(design.cells.size()) + " cells differ between solutions");
  }
  if (!repair.suggestions.empty()) {
    report.Append("+ a cell turned to a run, - a cell turned to a gap, # and . unchanged:");
  }
  for (std::size_t i = 0; i < repair.suggestions.size(); ++i) {
    const TSuggestion& suggestion = repair.suggestions[i];
    report.Append("suggestion " + std::to_string(i + 1) + ": " +
                  Changes(suggestion.changes.size()) + ", " + Effect(suggestion));
    report.Append("changes: " + ChangeList(suggestion));
    for (const std::string& row : RuledPicture(MarkedPicture(suggestion))) report.Append(row);
  }
  if (repair.open_before > 0 && repair.suggestions.empty())
    report.Append("no change found within the budget");
  if (!repair.line_logic_found) {
    const auto seconds = std::chrono::duration<double>(budget).count();
    report.Append("line logic alone: no design found that it solves within the budget (" +
                  nlohmann::json(seconds).dump() + " s)");
  }
}

std::string SuggestionJson(std::string_view file, const TDesign& design, TDesignSource source,
                           bool fits, const TRepair& repair) {
  using json = nlohmann::ordered_json;
  json suggestions = json::array();
  for (const TSuggestion& suggestion : repair.suggestions) {
    json flips = json::array();
    const auto width = static_cast<std::size_t>(design.width);
    for (std::size_t cell : suggestion.changes)
      flips.push_back({cell / width + 1, cell % width + 1});
    const TCount& count = suggestion.check.count.found;
    json solutions =
        count <= UINT64_MAX ? json(static_cast<std::uint64_t>(count)) : json(Decimal(count));
    json picture = json::array();
    for (const std::string& row : MarkedPicture(suggestion)) picture.push_back(row);
    suggestions.push_back(json{{"flip", flips},
                               {"solutions", solutions},
                               {"open", suggestion.open},
                               {"line_logic", suggestion.LineLogic()},
                               {"picture", picture}});
  }
  json object = {
      {"file", std::string(file)},
      {"width", design.width},
      {"height", design.height},
      {"design", SourceText(source)},
      {"fits_clues", fits},
      {"open", repair.measured ? json(repair.open_before) : json()},
      {"line_logic", repair.line_logic_before},
      {"suggestions", suggestions},
      {"line_logic_found", repair.line_logic_found},
      {"out_of_time", repair.out_of_time},
  };
  return object.dump(-1, ' ', false, json::error_handler_t::replace);
}
