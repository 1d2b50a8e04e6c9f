#pragma once
// Page attributes a page may leave to the "Pages" nodes above it: the
// nearest node of the "Parent" chain that holds the key answers. The page
// converter reads the page frame, rotation and resources through here.
#include <optional>
#include <string>
#include <vector>

#include "geometry/vector2d.h"
#include "import/pdf/pdf_file.h"

namespace zn {

// Page tree nodes nested deeper than this are not walked.
inline constexpr int kMaxPdfPageTreeDepth = 64;

// The value of Key on Page or its nearest ancestor (links resolved; every
// object fetched on the way is kept in Owned); null when none holds it.
// The walk stops at a loop and after kMaxPdfPageTreeDepth nodes.
const TPDFAtom* FindInheritedAttribute(const TPDF_File& file, const TPDFDic& page, const std::string& key,
                                       std::vector<TPDFAtomPtr>& owned);

// The visible frame of the page in points (Left = x1, Top = y1, Right = x2,
// Bottom = y2, normalised): the crop box within the media box, the media
// box alone when there is no crop box; nothing without a media box of four
// numbers.
std::optional<TRect2D> PdfPageFrame(const TPDF_File& file, const TPDFDic& page);

// The page's clockwise rotation for display: 0, 90, 180 or 270.
int32_t PdfPageRotation(const TPDF_File& file, const TPDFDic& page);

}  // namespace zn
