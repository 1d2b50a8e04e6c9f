#pragma once
// Image objects and edited bitmaps: the picture of raw image data or of an
// image object as a 32-bit bitmap to edit, and new image objects made from
// an edited bitmap, either in the old object's place (colour changes) or
// stretched over it (a new pixel size).
#include <memory>
#include <string>

#include "foundation/bitmap/bitmap32.h"
#include "images/bitmap_composer.h"
#include "images/raw_image_data.h"
#include "images/zn_image_shape.h"

namespace zn {

// No adjustments, no key colour, no mask, opacity 0 (composed as 255), no
// crop, premultiplied.
void ClearComposeSettings(TComposeSettings& settings);

// Image composed under Settings, with Mask when given and decodable (the
// use-mask switch is dropped otherwise); null without a picture. The
// bitmap belongs to the caller.
std::unique_ptr<TBitmap32> ComposeImageBitmap(TRawImageData* image, TRawImageData* mask,
                                              const TComposeSettings& settings);
// The object's picture with straight alpha; without WithMask no key colour,
// mask or opacity takes part, without WithAdjustments no brightness,
// contrast, gamma, saturation or duotone. Null without a picture.
std::unique_ptr<TBitmap32> RenderImageShape(TznImageShape* shape, bool withAdjustments, bool withMask);

// A new object with Old's picture, mask, state and clip curve, but none of
// its stored blocks (it is saved as an object of its own).
TRef<TznImageShape> CloneAsNewImage(const TznImageShape& old);
// A new object with Result as its picture (and its transparency as the
// mask), in the place of Old with a clone of its state and clip curve.
// The transparency of Old (mask, key colour, opacity) is part of Result
// when it was rendered with its mask, so the new object does not apply it a
// second time. Null with the reason in Error when Result cannot be loaded.
TRef<TznImageShape> MakeEditedImageShape(const TznImageShape& old, const TBitmap32& result, std::string& error);
// As above for a resampled Result: the result's pixel rectangle is placed
// on Old's placed picture rectangle and the clip curve is scaled with the
// pixels, so the object keeps its place and physical size.
TRef<TznImageShape> MakeResampledImageShape(const TznImageShape& old, const TBitmap32& result, std::string& error);

}  // namespace zn
