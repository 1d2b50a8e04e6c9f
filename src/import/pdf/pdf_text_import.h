#pragma once
// Text blocks of a page as groups of glyph outlines: one group per shown
// string, one filled curve object per glyph, placed by the text state the
// block recorded. Invisible text (render mode 3, the text layer of scanned
// pages) makes nothing.
#include <vector>

#include "document/group/zn_group_obj.h"
#include "import/pdf/fonts/pdf_multi_font.h"
#include "import/pdf/pdf_metafile.h"

namespace zn {

inline constexpr int32_t kInvisibleText = 3;

// Fonts[i] draws the font of the page font table's entry i (null: none).
// Null when no glyph was made.
TRef<TZnGroupObj> ConvertPdfText(const TPmfTextBlock& block, const std::vector<const TMultiFont*>& fonts,
                                 const TPmfReslist& resList, const TAffineMatrix& page);

}  // namespace zn
