// Bounds, placement and transforms of a text object. A box text's local
// bounds are its frame; other kinds take the laid-out cells of the stream.
#include <cmath>

#include "foundation/general_utils.h"
#include "geometry/matrix_obj.h"
#include "geometry/transformed_bounds.h"
#include "text/object/text_box.h"

namespace zn {
namespace {

// Drawn bounds reach this many pixels beyond the glyphs (antialiasing, caret).
constexpr float kDrawMarginPixels = 4.0f;
// A transform scaling by more than this renews the glyph geometry.
constexpr float kScaleChangeLimit = 0.001f;

// The axis-parallel box of R's corners through M, then through Mapper when
// given; the empty rectangle for an invalid R.
TRect2D PlacedBox(const TRect2D& r, const TAffineMatrix& m, const IMatrix* mapper) {
  if (!RectIsValid(r)) return kEmptyShapeRect;
  const TAffineMatrix total = mapper ? AffineConcat(m, IMatrixToAffine(*mapper)) : m;
  return BoundsRect(AffineTransformRect(total, r));
}

// The laid-out cells of Stream, brought up to date.
TRect2D CellBoundsOf(TZNTextStream& stream) {
  stream.UpdateBoundsIfNeeded();
  return stream.CellBounds();
}

TRect2D FrameOf(const TTextParam& p) {
  return {0, 0, p.GetFloat(kTextFrameWidthSlot), p.GetFloat(kTextFrameHeightSlot)};
}

}  // namespace

TAffineMatrix TznTextBox::GetPlacement() const { return TextData->Params.GetFrame(); }

TAffineMatrix TznTextBox::GetPreviewPlacement() const {
  return InPreview && PreviewData ? PreviewData->Params.GetFrame() : GetPlacement();
}

TRect2D TznTextBox::GetLocalBounds() const {
  if (!TextStream) return kEmptyShapeRect;
  if (GetKind(false) == tkFrame) return FrameOf(TextData->Params);
  return CellBoundsOf(*TextStream);
}

TRect2D TznTextBox::GetPreviewLocalBounds() const {
  const TRect2D local = GetLocalBounds();
  if (!PreviewStream) return local;
  if (PreviewData && PreviewData->Params.GetKind() == tkFrame) return FrameOf(PreviewData->Params);
  return CellBoundsOf(*PreviewStream);
}

TRect2D TznTextBox::GetBounds(const IMatrix* matrix) const {
  if (!TextStream) return kEmptyShapeRect;
  return PlacedBox(GetLocalBounds(), GetPlacement(), matrix);
}

TRect2D TznTextBox::GetPreviewBounds(const IMatrix* matrix) const {
  if (!InPreview || !PreviewData) return GetBounds(matrix);
  return PlacedBox(GetPreviewLocalBounds(), GetPreviewPlacement(), matrix);
}

TRect2D TznTextBox::GetDrawBounds(const IMatrix* matrix, float pixelSize) const {
  if (!TextStream) return kEmptyShapeRect;
  const TRect2D cells = CellBoundsOf(*TextStream);
  const TRect2D drawn = PlacedBox(RectUnion(cells, TextStream->InkBounds()), GetPlacement(), matrix);
  const TRect2D r = RectUnion(drawn, GetBounds(matrix));
  return RectIsValid(r) ? RectInflate(r, kDrawMarginPixels * pixelSize) : r;
}

TRect2D TznTextBox::GetPreviewDrawBounds(const IMatrix* matrix, float pixelSize) const {
  if (!PreviewStream) return GetDrawBounds(matrix, pixelSize);
  const TRect2D cells = CellBoundsOf(*PreviewStream);
  const TRect2D local = RectUnion(RectUnion(cells, PreviewStream->InkBounds()), GetPreviewLocalBounds());
  const TRect2D r = PlacedBox(local, GetPreviewPlacement(), matrix);
  return RectIsValid(r) ? RectInflate(r, kDrawMarginPixels * pixelSize) : r;
}

void TznTextBox::ApplyTransform(const IMatrix* matrix, int32_t flags) {
  // Text bound to a path moves with its path.
  if (!matrix || (GetKind(false) == tkPath && PathSource)) return;
  StoredRecord.Block(1) = 0;
  DropWrapShape();
  const TAffineMatrix transform = IMatrixToAffine(*matrix);
  const bool scaleText = flags != 0;

  float width, height;
  if (!scaleText && GetFrameSize(InPreview, width, height)) {
    // The frame takes the transform; the characters keep their size.
    TZNTextStream* stream;
    TTextData* data;
    TAffineMatrix placement;
    GetCurrentData(stream, data, placement);
    TAffineParams scales;
    AffineDecompose(placement, scales);
    const TAffineMatrix moved = AffineConcat(placement, transform);
    const TPoint2D q0 = AffineTransformPt(moved, {0, 0});
    const TPoint2D q1 = AffineTransformPt(moved, {width, 0});
    const TPoint2D q2 = AffineTransformPt(moved, {0, height});
    // Magnitudes: a mirrored placement must not give a negative frame.
    const float sx = std::fabs(static_cast<float>(scales.ScaleX));
    const float sy = std::fabs(static_cast<float>(scales.ScaleY));
    const float newWidth = SafeDivide(VecLength(VecFromTo(q0, q1)), AlmostZero(sx) ? kMinTextScale : sx);
    const float newHeight = SafeDivide(VecLength(VecFromTo(q0, q2)), AlmostZero(sy) ? kMinTextScale : sy);
    TAffineMatrix newPlacement;
    AffineMapTriPoints({{0, 0}, {newWidth, 0}, {0, newHeight}}, {q0, q1, q2}, newPlacement);
    data->Params.SetFloat(kTextFrameWidthSlot, newWidth);
    data->Params.SetFloat(kTextFrameHeightSlot, newHeight);
    data->Params.SetFrame(newPlacement);
    if (!AlmostEqual(newWidth, width) || !AlmostEqual(newHeight, height)) {
      RenewGeoStamp();
      PackText(true);
    }
    return;
  }

  if (InPreview && PreviewData) {
    PreviewData->Params.SetFrame(AffineConcat(PreviewData->Params.GetFrame(), transform));
    if (std::fabs(AffineMeanScale(transform) - 1) > kScaleChangeLimit) RenewGeoStamp();
  } else {
    TextData->Params.SetFrame(AffineConcat(TextData->Params.GetFrame(), transform));
  }
}

}  // namespace zn
