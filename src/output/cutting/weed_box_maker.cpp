/*
 * Builds horizontal or vertical lines with the stretches taken up by curves removed. Each builder
 * starts from a single span and gives CutByCurves a lambda that supplies one curve's extent;
 * CutAll then takes that extent out of the spans left so far. The gap builders use the curve's
 * bounds, the line builders its range at the given X or Y. None of this cutting reads the geometry
 * the object holds.
 */
#include "output/cutting/weed_box_maker.h"

#include "geometry/curve/compound_geo.h"

namespace zn {

namespace {

void CutAll(TLineSpanList& Spans, float Lo, float Hi) {
  for (int32_t I = static_cast<int32_t>(Spans.size()) - 1; I >= 0; --I) {
    std::optional<TLineSpan> First, Second;
    const TLineSpan& Span = Spans[I];
    if (!(Span.Vertical ? Span.CutV(Lo, Hi, First, Second) : Span.CutH(Lo, Hi, First, Second))) continue;
    // Span refers into the list and must not be used after this erase; the pieces are already held
    // in First and Second. If neither is set, the span is simply gone.
    Spans.erase(Spans.begin() + I);
    // Second goes in before First, which then pushes it back one place: 0 to 100 cut at 30 to 50
    // becomes 0 to 30, then 50 to 100.
    if (Second) Spans.insert(Spans.begin() + I, *Second);
    if (First) Spans.insert(Spans.begin() + I, *First);
  }
}

// Line minus, for every curve, the extent Extent gives (when it gives one).
template <class TExtent>
TLineSpanList CutByCurves(const std::vector<TGeoCurve*>& Curves, TLineSpan Line, TExtent Extent) {
  TLineSpanList Spans{Line};
  for (const TGeoCurve* Curve : Curves) {
    float Lo = 0, Hi = 0;
    if (Extent(*Curve, Lo, Hi)) CutAll(Spans, Lo, Hi);
  }
  return Spans;
}

}  // namespace

TWeedBoxMaker::TWeedBoxMaker() = default;
TWeedBoxMaker::~TWeedBoxMaker() = default;

void TWeedBoxMaker::SetGeometry(TRef<TCompoundGeo> Geo) { Geometry_ = std::move(Geo); }

void TWeedBoxMaker::CutSpans(TLineSpanList& Spans, float Lo, float Hi) { CutAll(Spans, Lo, Hi); }

// Does the same as CutSpans, because each span's own Vertical flag picks the direction of the cut.
void TWeedBoxMaker::CutSpansV(TLineSpanList& Spans, float Lo, float Hi) { CutAll(Spans, Lo, Hi); }

TLineSpanList TWeedBoxMaker::HGapSpans(const std::vector<TGeoCurve*>& Curves, const TRect2D& R) {
  return CutByCurves(Curves, TLineSpan::CreateH(R.Left, R.Right, R.Top), [](const TGeoCurve& C, float& Lo, float& Hi) {
    Lo = C.GetBounds().Left;
    Hi = C.GetBounds().Right;
    return true;
  });
}

TLineSpanList TWeedBoxMaker::VGapSpans(const std::vector<TGeoCurve*>& Curves, const TRect2D& R) {
  return CutByCurves(Curves, TLineSpan::CreateV(R.Top, R.Bottom, R.Left), [](const TGeoCurve& C, float& Lo, float& Hi) {
    Lo = C.GetBounds().Top;
    Hi = C.GetBounds().Bottom;
    return true;
  });
}

TLineSpanList TWeedBoxMaker::HLineSpans(const std::vector<TGeoCurve*>& Curves, float FromX, float ToX, float Y) {
  return CutByCurves(Curves, TLineSpan::CreateH(FromX, ToX, Y),
                     [Y](const TGeoCurve& C, float& Lo, float& Hi) { return C.GetXRangeAtY(Y, Lo, Hi); });
}

TLineSpanList TWeedBoxMaker::VLineSpans(const std::vector<TGeoCurve*>& Curves, float FromY, float ToY, float X) {
  return CutByCurves(Curves, TLineSpan::CreateV(FromY, ToY, X),
                     [X](const TGeoCurve& C, float& Lo, float& Hi) { return C.GetYRangeAtX(X, Lo, Hi); });
}

}  // namespace zn
