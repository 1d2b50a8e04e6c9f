#pragma once
// Tracing outlines from transparency: the outline of a mask (what a picture
// shows) and the contour around drawn objects (what a print-and-cut job cuts
// around an image or a raster effect).
//
// Both trace a two-colour picture in which what shows is black and what is
// hidden white, framed by two white pixels so that every outline closes;
// the white part is never traced. The curves lie in document coordinates.
#include <memory>
#include <vector>

#include "foundation/bitmap/bitmap32.h"
#include "foundation/release_obj.h"
#include "geometry/affine_matrix.h"
#include "geometry/curve/compound_geo.h"
#include "images/trace/trace_run.h"

namespace zn {

class TZnLink;
class TznImageShape;

// TraceObjectsContour renders at most this many pixels a side before it
// halves the picture.
inline constexpr int32_t kContourTraceMaxSide = 2000;
// Millimetres added around the objects' bounds.
inline constexpr float kContourTraceMargin = 20;

// The picture a mask outline is traced from: each pixel black as far as its
// alpha shows it (255 - alpha grey, opaque), with a two-pixel white frame.
std::unique_ptr<TBitmap32> MaskTraceBitmap(const TBitmap32& alphaSource);

// The outline of MaskBitmap (MaskTraceBitmap) as a group of filled curve
// objects placed by Frame (pixels to document); null when nothing shows.
// Settings' palette fields are replaced.
TRef<TZnLink> TraceMaskBitmap(const TBitmap32& maskBitmap, const TAffineMatrix& frame,
                              const TTraceSettings& settings = {});

// What Image's mask lets show (rendered with its adjustments and mask),
// traced into a group of curve objects in the image's pixel coordinates
// placed on the page; null when nothing shows.
TRef<TZnLink> TraceImageMask(TznImageShape& image, const TTraceSettings& settings = {});

// Every pixel's colour and alpha become a soft cut-out: grey from its alpha,
// the dark transparent surroundings joined to the top-left corner removed by
// a flood fill (fully within colour distance 24, fading out to 30), the rest
// blurred by BlurRadius when above 0 and shaped by a smoothstep, written as
// grey b x 0x01010101.
void AlphaToSoftMask(TBitmap32& bitmap, float blurRadius);

// The objects drawn over their bounds (grown by 20 mm) at PixelsPerUnit,
// lowered so no side exceeds 2000 pixels, turned into a soft cut-out,
// halved, and their outline traced: closed filled curves of the fill
// reference 0x10000000 in document coordinates. Null when nothing draws or
// nothing was traced.
TRef<TCompoundGeo> TraceObjectsContour(const std::vector<TRef<IInterface>>& objects, float pixelsPerUnit);

}  // namespace zn
