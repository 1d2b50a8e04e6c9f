#pragma once
// Fonts and text records of enhanced metafiles: the logical font as the
// font records store it, and the ascent that moves text placed by its top
// onto its base line (by default measured on the installed face,
// LogFontAscent).
#include <cstddef>
#include <functional>

#include "import/emf/emf_bytes.h"
#include "import/model/mfp_text.h"

namespace zn {

// Fixed fields of an EXTTEXTOUTW record: the bounds, graphics mode, scales
// and the text block up to the offset of the spacing array.
inline constexpr size_t kEmfTextOutMinSize = 76;

// The logical font of 92 bytes; zero fields where Bytes are shorter.
TLogFontW ReadLogFont(TEmfBytes bytes);

// The ascent of Font in its own (item) units.
using TEmfFontAscent = std::function<float(const TLogFontW& font)>;

}  // namespace zn
