#pragma once
// The paper-size list file: palettes of named page formats, one record a
// line, read as the user or the installer wrote it.
//
//   [Palette name]                 a new palette ("[]" or "[" alone: "Custom Sizes")
//   name<TAB>width<TAB>height<TAB>unit   a size in the current palette
//
// Width and height are decimal numbers with "." as decimal point whatever
// the locale. The units "i", "in", "I", "In", "IN", "Inch", "Inches" and a
// lone double quote (exact spelling) mean inches, anything else millimetres.
// A size below 1 mm either way, a missing or empty field, or a number that
// does not read is skipped; a size before any palette line opens "Custom
// Sizes"; empty lines are skipped. Nothing here throws.
#include <string>
#include <string_view>
#include <vector>

#include "resources/paper_size_item.h"

namespace zn {

inline constexpr char kCustomSizesPaletteName[] = "Custom Sizes";

// The size a line names, null when it breaks a rule (a palette line included).
TRef<TStoredPaperSize> ParsePaperSizeLine(std::string_view line);
// The palettes of the list file's lines; none when there are fewer than two
// lines or no valid size line, which callers answer with the built-in ones.
std::vector<TRef<TPaperSizePal>> ReadPaperSizePalettes(const std::vector<std::string>& lines);
// The two palettes the program offers without a list file.
std::vector<TRef<TPaperSizePal>> BuiltInPaperSizePalettes();

}  // namespace zn
