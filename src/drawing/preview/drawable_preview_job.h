#pragma once
// The background job of an edit preview: Drawable drawn in its preview
// state into a bitmap of the preview area, at the view's scale.
#include <cstdint>
#include <memory>

#include "drawing/drawable.h"
#include "drawing/paint_job.h"
#include "geometry/matrix_obj.h"
#include "geometry/vector2d.h"

namespace zn {

// A job rendering Drawable over Area (view pixels) through View at Quality;
// RenderKind is handed to the surface. Null for an empty or invalid area or
// without a view.
std::unique_ptr<TPaintJob> MakeDrawablePreviewJob(IDrawable& drawable, const TRect2D& area, const IMatrix* view,
                                                  int32_t quality, int32_t renderKind);

}  // namespace zn
