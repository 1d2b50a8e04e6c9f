// Weed boxes and weed lines of a colour group, in page-job space. A weed
// curve has the identity matrix; its first contour is the box, every further
// contour one open two-point line; it is not closed as a whole, carries the
// group's colour and object index -1.
#include <cmath>

#include "geometry/curve/compound_geo.h"
#include "output/cutting/geo_cut_group.h"
#include "output/cutting/geo_group_manager.h"
#include "output/cutting/weed_box_maker.h"

namespace zn {

namespace {

constexpr float kWeedMergeTolerance = 0.0001f;
// Weed boxes the user placed in the job carry this Tag2 bit.
constexpr int32_t kPlacedWeedBox = 2;
// How far weed boxes grow, as a share of the weed offset, before merging.
constexpr float kWeedMergeGrowth = 0.24f;

// Every span becomes a contour of its own, so a line broken at an object stays several separate
// pieces and ToggleWeedLine can test and drop each one. The curve must be inside BeginUpdate and
// EndUpdate.
void AddSpans(TGeoCurve& Curve, const TLineSpanList& Spans) {
  for (const TLineSpan& Span : Spans) {
    Curve.AddWorldPoint(Span.A);
    Curve.AddWorldPoint(Span.B);
    Curve.EndContour(false);
  }
}

// Ends the update that NewWeedCurve began. Closed is cleared for the curve as a whole;
// GetCutContours reads the closed state of each contour separately, so the box contour is judged
// by itself there.
void FinishWeedCurve(TGeoCurve& Curve, int32_t ColorIndex) {
  Curve.EndUpdate();
  Curve.Closed = false;
  Curve.Filled = false;
  Curve.Tag = -1;
  Curve.Color = static_cast<uint32_t>(ColorIndex);
}

}  // namespace

// On success the curve is handed back with its update still open: the caller adds its spans and
// then calls FinishWeedCurve. On an invalid box Curve is left as it was.
bool TGeoCutGroup::NewWeedCurve(std::unique_ptr<TGeoCurve>& Curve, const TRect2D& Box) const {
  if (!RectIsValid(Box)) return false;
  Curve = TGeoCurve::Create();
  Curve->BeginUpdate(kWeedMergeTolerance);
  Curve->AddRect(Box);
  return true;
}

// Curves with invalid bounds are left out, so the result can be shorter than the curve list and
// its indexes do not match it.
std::vector<TBoundingBox> TGeoCutGroup::GetCurveBoxes(bool Directional, float Margin) const {
  std::vector<TBoundingBox> Boxes;
  for (const TGeoCurve* Curve : GetCurves()) {
    if (!RectIsValid(Curve->GetBounds())) continue;
    TBoundingBox Box{Curve->GetBounds()};
    float DX = Margin, DY = Margin;
    if (Directional) {
      const TAffineMatrix& M = Curve->GetMatrix();
      // The doubled margin goes along the axis that the curve's own x direction mostly follows.
      // With Margin 5 an unturned curve (M11 1, M12 0) grows by 10 in x and 5 in y; one turned by
      // a quarter grows by 5 in x and 10 in y.
      if (std::fabs(M.M11) > std::fabs(M.M12))
        DX = 2 * Margin;
      else
        DY = 2 * Margin;
    }
    Box.Inflate(DX, DY);
    Boxes.push_back(Box);
  }
  return Boxes;
}

// Passes repeat until one absorbs nothing, because a box that has grown may now reach one that was
// compared earlier and passed over. Each absorption removes a box, so the loop ends. The order of
// the boxes is not kept.
void TGeoCutGroup::MergeOverlappingBoxes(std::vector<TBoundingBox>& Boxes) {
  bool Absorbed = true;
  while (Absorbed) {
    Absorbed = false;
    std::vector<TBoundingBox> Merged;
    while (!Boxes.empty()) {
      TBoundingBox Taken = Boxes.back();
      Boxes.pop_back();
      // Running downwards lets the erase shift only entries that were already compared.
      for (int32_t I = static_cast<int32_t>(Boxes.size()) - 1; I >= 0; --I) {
        if (!Taken.Overlaps(Boxes[I])) continue;
        Taken.Absorb(Boxes[I]);
        Boxes.erase(Boxes.begin() + I);
        Absorbed = true;
      }
      Merged.push_back(Taken);
    }
    Boxes = std::move(Merged);
  }
}

// A box around R with one line through its centre along the longer side, broken at the objects in
// its way. R of 100 x 40 with Offset 5 gives a box of 110 x 50 and a horizontal line at mid
// height; a square box gets a horizontal line too. Null when R or the grown box is invalid.
std::unique_ptr<TGeoCurve> TGeoCutGroup::MakeSpeedBox(const TRect2D& R, float Offset) const {
  std::unique_ptr<TGeoCurve> Curve;
  const TRect2D Box = RectInflate(R, Offset);
  if (!RectIsValid(R) || !NewWeedCurve(Curve, Box)) return nullptr;
  const std::vector<TGeoCurve*> Obstacles = CurvesInRect(GetCurves(), Box);
  const TPoint2D C = Rect2DCenter(Box);
  if (RectHeight(Box) > RectWidth(Box))
    AddSpans(*Curve, TWeedBoxMaker::VLineSpans(Obstacles, Box.Top, Box.Bottom, C.X));
  else
    AddSpans(*Curve, TWeedBoxMaker::HLineSpans(Obstacles, Box.Left, Box.Right, C.Y));
  FinishWeedCurve(*Curve, ColorIndex);
  return Curve;
}

std::unique_ptr<TGeoCurve> TGeoCutGroup::MakeWeedBox(const TRect2D& R, bool WithLines, float Offset) const {
  std::unique_ptr<TGeoCurve> Curve;
  const TRect2D Box = RectInflate(R, Offset);
  if (!RectIsValid(R) || !NewWeedCurve(Curve, Box)) return nullptr;
  if (WithLines) {
    const std::vector<TGeoCurve*> Obstacles = CurvesInRect(GetCurves(), Box);
    // Gaps closer than Offset + 1 to the box edges drop out.
    TLineSpanList Rows = TWeedBoxMaker::VGapSpans(Obstacles, Box);
    TWeedBoxMaker::CutSpansV(Rows, Box.Top - Offset, Box.Top + Offset + 1);
    TWeedBoxMaker::CutSpansV(Rows, Box.Bottom - Offset - 1, Box.Bottom + Offset);
    TLineSpanList Columns = TWeedBoxMaker::HGapSpans(Obstacles, Box);
    TWeedBoxMaker::CutSpans(Columns, Box.Left - Offset, Box.Left + Offset + 1);
    TWeedBoxMaker::CutSpans(Columns, Box.Right - Offset - 1, Box.Right + Offset);

    // Lines run through the gaps of the direction with fewer of them.
    const bool Horizontal = Rows.size() < Columns.size();
    // On equal counts the columns win and the lines are vertical. An empty list can be chosen as
    // well; the box then stays without lines.
    const TLineSpanList& Gaps = Horizontal ? Rows : Columns;
    const float Near = Horizontal ? Box.Top : Box.Left;
    const float Far = Horizontal ? Box.Bottom : Box.Right;
    const float From = Horizontal ? Box.Left : Box.Top;
    const float To = Horizontal ? Box.Right : Box.Bottom;
    // Both comparisons are strict, so a line exactly Offset away from an edge is refused.
    auto Fits = [&](float V) { return V - Near > Offset && Far - V > Offset; };
    auto Line = [&](float V) {
      return Horizontal ? TLineSpan::CreateH(From, To, V) : TLineSpan::CreateV(From, To, V);
    };
    float Previous = Near;
    for (const TLineSpan& Gap : Gaps) {
      const float G0 = Horizontal ? Gap.A.Y : Gap.A.X;
      const float G1 = Horizontal ? Gap.B.Y : Gap.B.X;
      // Previous is the end of the last gap, or the near edge at the start. With Previous 0, G0 40
      // and Offset 5 the line lies at 18, a little before the middle of the band; a band no wider
      // than Offset gets none.
      if (G0 > Previous + Offset) {
        // Through the band of objects before the gap, broken at each object.
        const float V = 0.55f * Previous + 0.45f * G0;
        if (Fits(V))
          AddSpans(*Curve, Horizontal ? TWeedBoxMaker::HLineSpans(Obstacles, From, To, V)
                                      : TWeedBoxMaker::VLineSpans(Obstacles, From, To, V));
      }
      // A gap holds no objects, so its line runs unbroken from one box edge to the other.
      const float Middle = (G0 + G1) / 2;
      if (Fits(Middle)) AddSpans(*Curve, {Line(Middle)});
      Previous = G1;
    }
  }
  FinishWeedCurve(*Curve, ColorIndex);
  return Curve;
}

void TGeoCutGroup::AddWeedLines(TGeoCurve& Box, TPoint2D P, bool Horizontal) const {
  const TRect2D R = Box.GetBounds();
  if (!RectIsValid(R)) return;
  std::vector<TGeoCurve*> Obstacles = CurvesInRect(GetCurves(), R);
  // A box the user placed can itself be among the group's curves and would then break the very
  // line drawn inside it. Both tests are needed: artwork that happens to have the same bounds
  // still counts as an obstacle.
  std::erase_if(Obstacles, [&](const TGeoCurve* C) {
    return SameRect(C->GetBounds(), R, 1) && (C->Tag2 & kPlacedWeedBox) != 0;
  });
  Box.BeginUpdate(kWeedMergeTolerance);
  AddSpans(Box, Horizontal ? TWeedBoxMaker::HLineSpans(Obstacles, R.Left, R.Right, P.Y)
                           : TWeedBoxMaker::VLineSpans(Obstacles, R.Top, R.Bottom, P.X));
  Box.EndUpdate();
}

// Gives a new curve and leaves Box unchanged: lines near P are removed, and if there were none a
// line through P is added. Contour 0 is the box, which AddWorldRect has already made again, so the
// loop starts at 1.
std::unique_ptr<TGeoCurve> TGeoCutGroup::ToggleWeedLine(const TGeoCurve& Box, TPoint2D P, float Scale) const {
  const TRect2D R = Box.GetBounds();
  if (!RectIsValid(R)) return nullptr;
  const float E = 6 * Scale;
  auto Curve = TGeoCurve::Create(&Box.GetMatrix());
  Curve->BeginUpdate(kWeedMergeTolerance);
  Curve->AddWorldRect(R);
  bool Touched = false;
  for (int32_t K = 1; K < Box.GetContourCount(); ++K) {
    const TGeoContour* Line = Box.GetContour(K);
    const TRect2D L = Line->GetBounds();
    // Only the distance across the line counts, not the position along it, so one click removes
    // all pieces of a broken line. With Scale 1 a vertical line at x 50 is hit by any P.X between
    // 44 and 56.
    const bool Hit = RectHeight(L) > RectWidth(L) ? (P.X > L.Left - E && P.X < L.Right + E)
                                                  : (P.Y > L.Top - E && P.Y < L.Bottom + E);
    if (Hit)
      Touched = true;
    else
      Curve->AddContour(*Line, nullptr);
  }
  Curve->EndUpdate();
  Curve->Color = Box.Color;
  Curve->Tag = Box.Tag;
  Curve->Tag2 = Box.Tag2;
  Curve->Closed = Box.Closed;
  Curve->Filled = Box.Filled;
  if (Touched) return Curve;
  // The nearest side decides the direction, a tie giving a horizontal line. In a box of 100 x 60 a
  // point 10 from the left and 30 from the top gets a horizontal line through its y.
  const float ToSide = std::fmin(P.X - R.Left, R.Right - P.X);
  const bool Horizontal = ToSide <= P.Y - R.Top && ToSide <= R.Bottom - P.Y;
  AddWeedLines(*Curve, P, Horizontal);
  return Curve;
}

// Old weeding is dropped first, so switching AutoWeed off also clears the geometry and the shift
// that UpdateContentRect adds around the content.
void TGeoCutGroup::RebuildWeeding() {
  WeedGeometry = nullptr;
  WeedShift = {};
  if (!AutoWeed || Manager == nullptr) return;
  const float B = Manager->WeedOffset;
  WeedShift = {B, B};
  std::vector<TBoundingBox> Boxes = GetCurveBoxes(false, B);
  MergeOverlappingBoxes(Boxes);
  // With an offset of 5 the boxes grow by 5 and then by 1.2 more, so curves up to about 12.4 apart
  // end up in one box.
  const float C = kWeedMergeGrowth * B;
  if (C > 0) {
    for (TBoundingBox& Box : Boxes) Box.Inflate(C, C);
    MergeOverlappingBoxes(Boxes);
  }
  auto Weed = TCompoundGeo::Create();
  for (TBoundingBox& Box : Boxes) {
    // Takes back both growths, here 6.2, to regain the plain bounds of the merged curves;
    // MakeSpeedBox then adds the offset itself.
    Box.Inflate(-(B + C), -(B + C));
    Weed->Add(MakeSpeedBox(Box.Box, B));
  }
  if (Weed->GetCount() > 0) WeedGeometry = Weed;
}

}  // namespace zn
