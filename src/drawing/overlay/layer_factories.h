#pragma once
// Factories of the overlay layers that edit modes, editors and rulers put on
// document views: dotted rectangles around objects, pre-rendered buttons and
// hint balloons pointing at a spot. The caller hands the new layer to the
// view's SetLayer, which takes it over.
#include <cstdint>
#include <memory>
#include <string>

#include "drawing/overlay/layer_object.h"
#include "foundation/bitmap/bitmap32.h"
#include "geometry/matrix_obj.h"
#include "geometry/vector2d.h"
#include "platform/perf_counter.h"
#include "platform/point_rect.h"

namespace zn {

// CreateHintBalloonLayer's flags: the balloon prefers to open to the right.
inline constexpr uint8_t kHintPreferRight = 0x01;

// A level-1 layer (painted into the view's base image) outlining R mapped
// through Matrix as a dotted, self-inverse (not-xor) closed line in Color.
// Its bounds are the mapped R's rounded bounding rectangle, one pixel wider
// and higher.
std::unique_ptr<TVectorLayer> CreateRectLayer(int32_t layerID, const TRect2D& r, const IMatrix& matrix, TColor32 color,
                                              const IPerfCounter& clock = SystemPerfCounter());
// The same as a level-4 layer, drawn on the view over everything.
std::unique_ptr<TVectorLayer> CreateScreenRectLayer(int32_t layerID, const TRect2D& r, const IMatrix& matrix,
                                                    TColor32 color, const IPerfCounter& clock = SystemPerfCounter());
// A level-2 layer showing Bitmap (taken over, blended by its alpha) at R;
// with FadeIn it shows nothing for a second and then fades in.
std::unique_ptr<TAlphaLayer> CreateBitmapLayer(int32_t layerID, std::unique_ptr<TBitmap32> bitmap, const TRect& r,
                                               bool fadeIn, const IPerfCounter& clock = SystemPerfCounter());
// A rendered button (TAlphaButton) with its top-left at (0, 0), fixed to the
// window; the caller moves it into place.
std::unique_ptr<TAlphaLayer> CreateButtonLayer(int32_t layerID, const std::string& caption, int32_t flags,
                                               const IPerfCounter& clock = SystemPerfCounter());
// A hint balloon pointing at pixel P and fitting into Area, fixed to the
// window, fading in from the first animation tick; null for an empty Text.
// "|" separates a bold title from the body.
std::unique_ptr<TAlphaLayer> CreateHintBalloonLayer(int32_t layerID, const TPoint& p, const TRect& area, uint8_t flags,
                                                    const std::string& text,
                                                    const IPerfCounter& clock = SystemPerfCounter());

}  // namespace zn
