#pragma once
// Pieces the page dialogs share: a page's size as the short text their
// lists and labels show, the fit of a page into a preview box, and the
// drawing of a page (over the master page it shows) into a preview bitmap.
#include <cstdint>
#include <optional>
#include <string>

#include "foundation/bitmap/bitmap32.h"
#include "geometry/affine_matrix.h"

namespace zn {

class TWorkSpace;
class TznPageObj;

// Drops the empty decimals of a size text: ".000 " becomes two blanks,
// ".00 " and ".0 " one.
std::string CompactSizeText(std::string text);
// "width x height" in Units with their suffix, compacted.
std::string PageSizeText(float width, float height, const TWorkSpace& units);

// The matrix that shows a Width x Height page in a PreviewWidth x
// PreviewHeight box: scaled to fit the box less RoomX x RoomY, centred in
// that part and moved by Margin on both axes. None for a page or box
// without size (the caller keeps its matrix).
std::optional<TAffineMatrix> FitPageInPreview(float width, float height, int32_t previewWidth,
                                              int32_t previewHeight, int32_t roomX, int32_t roomY, int32_t margin);

// Draws Page through Matrix into Bitmap, over what it holds: the page's own
// background (when OwnBackground), then Master (its background and
// objects) when given, then the page's objects.
void DrawPagePreview(TBitmap32& bitmap, const TAffineMatrix& matrix, TznPageObj& page, TznPageObj* master,
                     bool ownBackground);

}  // namespace zn
