#pragma once
// Small pictures of fills: a swatch of a fill reference in a bitmap, and
// the layout of a link's fill (reference square, bounds and fill axes)
// drawn over the view for inspection.
#include <cstdint>

#include "drawing/link_interfaces.h"
#include "foundation/bitmap/bitmap32.h"
#include "geometry/matrix_obj.h"
#include "platform/point_rect.h"

class QPainter;

namespace zn {

// The pens of the fill frame.
inline constexpr uint32_t kFillFrameSquareColor = 0xFF00FFFF;
inline constexpr uint32_t kFillFrameBoundsColor = 0xFF7F7F7F;
inline constexpr uint32_t kFillFrameFirstAxisColor = 0xFFFF0000;
inline constexpr uint32_t kFillFrameSecondAxisColor = 0xFF0000FF;

// Fills R of Bitmap with the paint of Ref: colours, the document's
// gradient in its default layout, its texture (the preview when it can be
// had) or the mask hatch; clear and inherited fills leave R as it is.
// False without Link, for a document colour that cannot be shown, and for
// logos and system colours.
bool DrawFillRefSwatch(IznLinkObj* link, int32_t ref, TBitmap32& bitmap, const TRect& r);
// Draws the layout of Link's effective fill, mapped by its placement and
// Matrix; nothing without a fill source or Graphics.
void DrawFillFrame(IznLinkObj* link, bool preview, QPainter* graphics, const IMatrix* matrix);

}  // namespace zn
