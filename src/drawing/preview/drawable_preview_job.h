#pragma once
// The background job of an edit preview: Drawable drawn in its preview
// state into a bitmap of the preview area, at the view's scale.
#include <cstdint>
#include <memory>

#include "drawing/draw_surface32.h"
#include "drawing/drawable.h"
#include "drawing/paint_job.h"
#include "geometry/matrix_obj.h"
#include "geometry/vector2d.h"

namespace zn {

// The largest preview bitmap: above any screen, far below memory's end.
inline constexpr int64_t kMaxPreviewJobPixels = int64_t{1} << 26;

// The preview bitmap's surface over Area (view pixels, whole pixels that
// cover it) drawing through View at Quality, flagged as a preview; RenderKind
// is handed to the surface. Null for an empty or invalid area: not a number,
// beyond the integers or above kMaxPreviewJobPixels.
std::unique_ptr<TznDrawSurface32> MakePreviewSurface(const TRect2D& area, const IMatrix& view, int32_t quality,
                                                     int32_t renderKind);

// A job rendering Drawable over Area (view pixels) through View at Quality;
// RenderKind is handed to the surface. Null without a view or a surface.
std::unique_ptr<TPaintJob> MakeDrawablePreviewJob(IDrawable& drawable, const TRect2D& area, const IMatrix* view,
                                                  int32_t quality, int32_t renderKind);

}  // namespace zn
