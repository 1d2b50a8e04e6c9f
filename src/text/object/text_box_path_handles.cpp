// Dragging the handles of text on a path: its start along the path and its
// distance from the path. Both write into the preview copies; the drag's
// release makes them one undo step ("Path StartPt", "Path Offset").
#include <cmath>

#include "foundation/general_utils.h"
#include "text/object/text_box.h"

namespace zn {
namespace {

// A search for the nearest point starts from any distance.
constexpr float kFarAway = 2147483648.0f;

}  // namespace

void TznTextBox::DragPathStart(const TMouseData& mouse) {
  if (!BuildPathCurve() || PathCurve->GetContourCount() == 0) return;
  // Lengths are taken in the text's own coordinates, as the packer lays
  // the text along the path.
  const TGeoCurvePtr local = PathCurve->Clone();
  local->SetMatrix(TAffineMatrix{});
  const TGeoContour& contour = *local->GetContour(0);
  const float length = contour.GetLength();
  if (AlmostZero(length)) return;
  const TPoint2D q = AffineTransformPt(AffineInvert(GetPlacement()), {mouse.X, mouse.Y});
  float t = 0, distance = kFarAway * kFarAway, nearX = 0, nearY = 0;
  if (!contour.FindNearest(q, t, distance, nearX, nearY)) return;
  const float anchor = contour.GetLengthAt(contour.GetStartParam(AffineToIMatrix(TAffineMatrix{}).get()));
  float along = contour.GetLengthAt(t) - anchor;
  if (along < 0) along += length;
  // The text is centred on its start position; the handle is its first
  // character.
  along += FirstLineWidth(*PreviewStream) / 2;
  along = std::fmod(along, length);
  if (along < 0) along += length;
  const float share = along / length;
  PreviewData->Params.SetFloat(kTextStartSlot, share - std::floor(share));
}

void TznTextBox::DragPathDistance(const TMouseData& mouse) {
  if (!BuildPathSourceCurve() || PathSourceCurve->GetContourCount() == 0) return;
  const TPoint2D q = AffineTransformPt(AffineInvert(GetPlacement()), {mouse.X, mouse.Y});
  float t = 0, squared = kFarAway * kFarAway, nearX = 0, nearY = 0;
  if (!PathSourceCurve->FindNearest(q, t, squared, nearX, nearY)) return;
  const float distance = std::max(std::sqrt(squared), 0.0f);
  if (distance == PreviewData->Params.GetFloat(kTextRadiusSlot)) return;
  PreviewData->Params.SetFloat(kTextRadiusSlot, distance);
  DropPathCurve();
}

float TznTextBox::FirstLineWidth(TZNTextStream& stream) {
  const std::unique_ptr<TProxyLineList> lines = stream.MakeProxyLines();
  const float width = lines->Count() > 0 ? (*lines)[0]->GetWidth(0, (*lines)[0]->Count() - 1) : 0.0f;
  lines->ReleaseAll();
  return width;
}

}  // namespace zn
