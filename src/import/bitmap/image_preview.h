#pragma once
// The preview of an image file in the open dialog: the picture fitted into
// the preview area with a margin of 10 pixels, centred, with a drop shadow,
// on the checkered background, and the info lines "W x H pixels", the
// extension's kind ("png image") and "*Has Alpha Channel" when the picture
// has one. Pictures are enlarged with nearest-neighbour resampling and
// reduced with linear resampling.
//
// Null when the file is missing or cannot be decoded; a picture without
// pixels gives the checkered background and empty info lines.
#include <memory>

#include "foundation/bitmap/bitmap32.h"
#include "import/filters/import_filter.h"

namespace zn {

std::unique_ptr<TBitmap32> MakeImagePreview(const TPreviewRequest& request);

}  // namespace zn
