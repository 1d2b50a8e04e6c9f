/*
 * Reads paper size palettes from the lines of a list file and also supplies a built-in set.
 * Headings in square brackets open a palette, and the tab-separated lines after it are parsed one
 * by one and added to it. Lines that do not parse are skipped without stopping the rest. Sizes end
 * up in millimetres whatever unit the line gives.
 */
#include "resources/paper_size_list.h"

#include <array>
#include <charconv>
#include <cmath>

namespace zn {
namespace {

constexpr double kMMPerInch = 25.4;
constexpr float kMinPaperSizeMM = 1;

// Matched exactly, including case and blanks: "inch" is not in the list and so reads as
// millimetres, as does any other unknown unit.
constexpr std::array<std::string_view, 8> kInchUnits = {"i", "in", "I", "In", "IN", "Inch", "Inches", "\""};

std::vector<std::string_view> SplitTabs(std::string_view line) {
  std::vector<std::string_view> fields;
  size_t start = 0;
  for (;;) {
    const size_t tab = line.find('\t', start);
    // Empty fields are kept, so a line with n tabs gives n + 1 fields. The views point into the
    // line, which must outlive them.
    fields.push_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
    if (tab == std::string_view::npos) return fields;
    start = tab + 1;
  }
}

// A finite decimal number with "." as decimal point; blanks around it are
// allowed.
bool ReadDecimal(std::string_view text, double& value) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  // from_chars accepts a minus sign but no plus sign, so a leading plus is removed first.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return false;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The number must use up the whole text, which rejects "210mm" and "210,5". The finite test is
  // needed because from_chars also reads "inf" and "nan".
  return error == std::errc() && end == text.data() + text.size() && std::isfinite(value);
}

bool IsInchUnit(std::string_view unit) {
  for (std::string_view inch : kInchUnits)
    if (unit == inch) return true;
  return false;
}

std::string PaletteName(std::string_view line) {
  // Expects a line that starts with "[". Without a closing bracket the rest of the line is the
  // name; "[]" gets the custom palette name.
  std::string_view name = line.substr(1);
  name = name.substr(0, name.find(']'));
  return name.empty() ? std::string(kCustomSizesPaletteName) : std::string(name);
}

}  // namespace

TRef<TStoredPaperSize> ParsePaperSizeLine(std::string_view line) {
  if (line.empty() || line.front() == '[') return nullptr;
  const std::vector<std::string_view> fields = SplitTabs(line);
  // Name, width, height and unit are required; further fields are ignored.
  if (fields.size() < 4 || fields[0].empty()) return nullptr;
  double width, height;
  if (!ReadDecimal(fields[1], width) || !ReadDecimal(fields[2], height)) return nullptr;
  int32_t kind = kPaperSizeMetric;
  if (IsInchUnit(fields[3])) {
    // Example: 8.5 by 11 inches becomes 215.9 by 279.4 mm. The kind remembers that the list used
    // inches.
    width *= kMMPerInch;
    height *= kMMPerInch;
    kind = kPaperSizeInch;
  }
  const auto widthMM = static_cast<float>(width);
  const auto heightMM = static_cast<float>(height);
  // The single range is the limit: a size beyond it reads as no size.
  if (!std::isfinite(widthMM) || !std::isfinite(heightMM)) return nullptr;
  // Checked after the conversion, so the limit is 1 mm for inch sizes too; zero and negative sizes
  // also fail here.
  if (widthMM < kMinPaperSizeMM || heightMM < kMinPaperSizeMM) return nullptr;
  return MakeRef<TStoredPaperSize>(std::string(fields[0]), widthMM, heightMM, kind);
}

std::vector<TRef<TPaperSizePal>> ReadPaperSizePalettes(const std::vector<std::string>& lines) {
  std::vector<TRef<TPaperSizePal>> palettes;
  // A list of fewer than two lines counts as empty, even if its single line is a valid size.
  if (lines.size() < 2) return palettes;
  bool anySize = false;
  for (const std::string& line : lines) {
    if (line.empty()) continue;
    if (line.front() == '[') {
      palettes.push_back(MakeRef<TPaperSizePal>(PaletteName(line)));
      continue;
    }
    TRef<TStoredPaperSize> size = ParsePaperSizeLine(line);
    if (!size) continue;
    // Sizes ahead of the first heading need a palette to go to. It is made only once a line has
    // parsed, so unreadable lines at the top do not create one.
    if (palettes.empty()) palettes.push_back(MakeRef<TPaperSizePal>(kCustomSizesPaletteName));
    palettes.back()->Add(std::move(size));
    anySize = true;
  }
  // Headings alone give an empty result; once any size was read, palettes without sizes stay in
  // the list.
  if (!anySize) palettes.clear();
  return palettes;
}

std::vector<TRef<TPaperSizePal>> BuiltInPaperSizePalettes() {
  struct TBuiltInSize {
    int palette;
    const char* name;
    float width, height;
  };
  // Each size is named by its own dimensions: sizes are matched by width
  // and height, but users pick them by name.
  static constexpr std::array<TBuiltInSize, 7> kSizes = {{
      {0, "P0_0: 100x200", 100, 200},
      {0, "P0_0: 100x300", 100, 300},
      {0, "P0_0: 100x400", 100, 400},
      {0, "A4", 211, 298},
      {0, "German Legal Fanfold", 1289, 1162},
      {1, "P1_0: A4", 210, 297},
      {1, "P1_0: A3", 297, 420},
  }};
  std::vector<TRef<TPaperSizePal>> palettes = {MakeRef<TPaperSizePal>("PaperSizes 0"),
                                               MakeRef<TPaperSizePal>("PaperSizes 1")};
  // The palette number of each entry indexes the vector above, so it must stay below the number of
  // palettes made there.
  for (const TBuiltInSize& size : kSizes)
    palettes[static_cast<size_t>(size.palette)]->Add(
        MakeRef<TStoredPaperSize>(size.name, size.width, size.height, kPaperSizeMetric));
  return palettes;
}

}  // namespace zn
