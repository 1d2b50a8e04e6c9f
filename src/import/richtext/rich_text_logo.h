#pragma once
// Styled text from the clipboard as vector art: the text is laid out on one
// US Letter page (8.5 x 11 inches, no margins) and every run of one font and
// colour on a line becomes a text item of the intermediate vector model
// (mfp_logo.h), in twips (1/1440 inch) with its base-line origin. The
// converter then makes text objects of them, as for a pasted metafile.
// Only what fits on the first page is kept.
#include <QString>

#include <string_view>

#include "import/model/mfp_logo.h"

namespace zn {

inline constexpr int32_t kRichTextPageWidthTwips = 12240;   // 8.5 inches
inline constexpr int32_t kRichTextPageHeightTwips = 15840;  // 11 inches

// The logo of Html laid out on the page; null when nothing shows.
TRef<TmfpLogo> RenderRichTextLogo(const QString& html);
// The same for Rich Text (RTF); null also when Rtf is no RTF.
TRef<TmfpLogo> RenderRtfLogo(std::string_view rtf);

}  // namespace zn
