#pragma once
// TmfpLogoConverter turns an intermediate vector model (mfp_logo.h) into a
// clipboard bundle of new document objects that the paste mode places: a
// curve object per path item, an image object per bitmap and a text object
// per text run (mfp_text_converter.h), in item order, with the fonts the
// texts use as the bundle's resources. Every item is placed by its own
// matrix followed by the logo's.
//
// A path is closed (and filled) only when its fill is an RGB colour; an
// unfilled hairline (pen width 0) becomes an open curve in line mode drawn
// in the pen colour. Pen widths are taken over unscaled.
//
// Convert answers null for a null logo, a logo without items or one of
// which no object could be made; the logo itself is left unchanged.
#include "document/curve_object/zn_curve_obj.h"
#include "document/file/clipboard_object.h"
#include "images/zn_image_shape.h"
#include "import/model/mfp_image.h"
#include "import/model/mfp_text.h"
#include "import/model/mfp_logo.h"

namespace zn {

class TmfpLogoConverter final : public TRefObj {
 public:
  // A new bundle marked to be placed with the mouse, holding the objects
  // and their (empty) resources; null when nothing was made.
  TRef<TClipboardObject> Convert(TmfpLogo* logo);
  // The curve object of one path placed by Placement; null for a null item,
  // no path, a path without figures or one whose placed points are not
  // sane (vector_path.h).
  static TRef<TznCurveObj> ConvertPath(const TmfpGeoPath* item, const TAffineMatrix& placement);
  // The image object of one bitmap: its pixels stretched from SrcRect onto
  // DstRect, then placed by Placement, cut by the item's clip path. Null for
  // a null item, no bitmap, a rectangle of no area or pixels that cannot be
  // taken over.
  static TRef<TznImageShape> ConvertImage(const TmfpImage* item, const TAffineMatrix& placement);
};

}  // namespace zn
