/*
 * Lists the fonts of resource dictionaries in one growing table, where a font is known by its
 * position, and finds a position again by resource name within a given range.
 */
#include "import/pdf/pdf_font_table.h"

#include <algorithm>

namespace zn {

TPDFFontRange TPDFFontTable::AppendFonts(const TPDF_File& file, const TPDFAtom* resources) {
  const int32_t first = Count();
  if (!resources) return {first, first};
  TPDFAtomPtr owned;
  const TPDFDic* fonts = file.GetLinkedDictionary(*resources, "Font", owned);
  if (!fonts) return {first, first};
  for (int32_t i = 0; i < fonts->Count(); ++i) {
    // The entry is added before its font is read, so a failing font cannot shift the positions of
    // those after it.
    TPDFFontEntry& entry = entries_.emplace_back();
    entry.Name = fonts->KeyAt(i);
    TPDFAtomPtr ownedFont;
    fonts->GetLinkNum(entry.Name, entry.ObjNum);
    try {
      if (const TPDFDic* font = file.GetLinkedDictionary(*fonts, entry.Name, ownedFont)) {
        font->GetText("BaseFont", entry.BaseFont);
        font->GetText("Subtype", entry.Subtype);
      }
    } catch (const EPdfError&) {
      // The name still counts: "Tf" refers to fonts by position.
    }
  }
  return {first, Count()};
}

int32_t TPDFFontTable::IndexOf(const std::string& name, TPDFFontRange range) const {
  // Clamping keeps a range from before a Clear inside the table. The result counts from the
  // table's start, not the range's.
  const int32_t first = std::clamp(range.First, 0, Count());
  const auto begin = entries_.begin() + first;
  const auto end = entries_.begin() + std::clamp(range.End, first, Count());
  const auto it = std::find_if(begin, end, [&](const TPDFFontEntry& e) { return e.Name == name; });
  return it == end ? -1 : static_cast<int32_t>(it - entries_.begin());
}

}  // namespace zn
