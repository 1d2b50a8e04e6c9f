#pragma once
// The reader of a font's legacy 'kern' table.
#include <string_view>
#include <vector>

#include "platform/font_face.h"

namespace zn {

// The horizontal pairs of the format-0 subtables of a 'kern' table (the
// version-0 layout), in font units. Minimum and cross-stream subtables and
// other formats are skipped; a damaged table gives the pairs read before
// the damage.
std::vector<TGlyphKernPair> ParseKernTable(std::string_view table);

}  // namespace zn
