#pragma once
// Page metafile objects as document objects in millimetres: shapes and
// clipping paths become curve objects, images image objects. The page
// matrix maps PDF points of the page onto millimetres with the page's
// top-left corner at (0, 0) and y pointing down.
#include <memory>
#include <vector>

#include "document/curve_object/zn_curve_obj.h"
#include "document/doc_resource_list.h"
#include "geometry/fill/fill_kinds.h"
#include "geometry/fill/fill_style.h"
#include "images/zn_image_shape.h"
#include "import/pdf/pdf_metafile.h"

namespace zn {

inline constexpr float kPdfPointToMm = 25.4f / 72.0f;

// The media box (Left = x1, Top = y1, Right = x2, Bottom = y2) onto
// (0, 0) - (width, height) mm, y turned upside down, then turned clockwise
// by Rotation degrees (a multiple of 90) with the page's new top-left
// corner at (0, 0).
TAffineMatrix PdfPageMatrix(const TRect2D& mediaBox, int32_t rotation = 0);

// The fill and line of a paint: a fill colour (and a solid outline when
// stroked too); a stroke only, as an outline when at least 0.5 wide, else
// drawn as a line in the stroke colour (line mode).
std::unique_ptr<TFillStyle> MakePdfFillStyle(const TPmfReslist& resList, int32_t fillIndex, int32_t strokeIndex);

// The fill reference under which a converted page knows its gradient Index.
inline int32_t PdfGradientFillRef(int32_t index) { return kGradientFillRef | index; }
// The page's gradients as the stored gradients of Resources, the I-th under
// PdfGradientFillRef(I); Uses counts the objects that fill with each.
void AddPdfGradients(const TPmfReslist& resList, const std::vector<int32_t>& uses, TDocResourceList& resources);

// A shape with a gradient fills with it, placed where the page painted it.
TRef<TznCurveObj> ConvertPdfShape(const TPmfShapeObj& shape, const TPmfReslist& resList, const TAffineMatrix& page);
// The mask-filled curve of a clipping path.
TRef<TznCurveObj> ConvertPdfClip(const TPmfClippingPath& clip, const TAffineMatrix& page);
// The image placed by its matrix (the unit square of PDF image space) and
// the page matrix; clipped by Clip (page millimetres) when given.
TRef<TznImageShape> ConvertPdfImage(const TPmfImageObj& image, const TAffineMatrix& page, const TVectorPath* clip);

}  // namespace zn
