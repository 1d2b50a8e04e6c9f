#include "import/pdf/pdf_font_table.h"

#include <algorithm>

namespace zn {

void TPDFFontTable::LoadPageFonts(const TPDF_File& file, const TPDFAtom* resources) {
  names_.clear();
  if (!resources) return;
  TPDFAtomPtr owned;
  const TPDFDic* fonts = file.GetLinkedDictionary(*resources, "Font", owned);
  if (!fonts) return;
  for (int32_t i = 0; i < fonts->Count(); ++i) names_.push_back(fonts->KeyAt(i));
}

int32_t TPDFFontTable::IndexOf(const std::string& name) const {
  const auto it = std::find(names_.begin(), names_.end(), name);
  return it == names_.end() ? -1 : static_cast<int32_t>(it - names_.begin());
}

}  // namespace zn
