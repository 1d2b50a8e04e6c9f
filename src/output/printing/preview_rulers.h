#pragma once
// Rulers blended over a preview picture: the horizontal ruler along the
// top and the vertical one along the left edge, showing World (the
// coordinates the picture spans) in the workspace's unit, or in the
// rulers' built-in steps and labels without a workspace. Back is the
// rulers' background with its alpha.
#include "drawing/rulers/rulers.h"
#include "foundation/bitmap/bitmap32.h"
#include "geometry/vector2d.h"

namespace zn {

class TWorkSpace;

// Rulers that step and label in WorkSpace's unit (null: the built-in ones).
std::unique_ptr<TRulers> MakePreviewRulers(TWorkSpace* workSpace);
void BlendPreviewRulers(TRulers& rulers, TBitmap32& picture, const TRect2D& world, TColor32 back);

}  // namespace zn
