#include "import/pdf/pdf_font_table.h"

#include <algorithm>

namespace zn {

void TPDFFontTable::LoadPageFonts(const TPDF_File& file, const TPDFAtom* resources) {
  entries_.clear();
  if (!resources) return;
  TPDFAtomPtr owned;
  const TPDFDic* fonts = file.GetLinkedDictionary(*resources, "Font", owned);
  if (!fonts) return;
  for (int32_t i = 0; i < fonts->Count(); ++i) {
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
}

int32_t TPDFFontTable::IndexOf(const std::string& name) const {
  const auto it = std::find_if(entries_.begin(), entries_.end(), [&](const TPDFFontEntry& e) { return e.Name == name; });
  return it == entries_.end() ? -1 : static_cast<int32_t>(it - entries_.begin());
}

}  // namespace zn
