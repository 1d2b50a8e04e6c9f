#include "output/cutting/weed_box_maker.h"

#include "geometry/curve/compound_geo.h"

namespace zn {

namespace {

using TSpanCut = bool (TLineSpan::*)(float, float, std::optional<TLineSpan>&, std::optional<TLineSpan>&) const;

void CutAll(TLineSpanList& Spans, float Lo, float Hi, TSpanCut Cut) {
  for (int32_t I = static_cast<int32_t>(Spans.size()) - 1; I >= 0; --I) {
    std::optional<TLineSpan> First, Second;
    if (!(Spans[I].*Cut)(Lo, Hi, First, Second)) continue;
    Spans.erase(Spans.begin() + I);
    if (Second) Spans.insert(Spans.begin() + I, *Second);
    if (First) Spans.insert(Spans.begin() + I, *First);
  }
}

}  // namespace

TWeedBoxMaker::TWeedBoxMaker() = default;
TWeedBoxMaker::~TWeedBoxMaker() = default;

void TWeedBoxMaker::SetGeometry(TRef<TCompoundGeo> Geo) { Geometry_ = std::move(Geo); }

void TWeedBoxMaker::CutSpans(TLineSpanList& Spans, float Lo, float Hi) { CutAll(Spans, Lo, Hi, &TLineSpan::CutH); }

void TWeedBoxMaker::CutSpansV(TLineSpanList& Spans, float Lo, float Hi) { CutAll(Spans, Lo, Hi, &TLineSpan::CutV); }

TLineSpanList TWeedBoxMaker::HGapSpans(const std::vector<TGeoCurve*>& Curves, const TRect2D& R) {
  TLineSpanList Spans{TLineSpan::CreateH(R.Left, R.Right, R.Top)};
  for (const TGeoCurve* Curve : Curves) CutSpans(Spans, Curve->GetBounds().Left, Curve->GetBounds().Right);
  return Spans;
}

TLineSpanList TWeedBoxMaker::VGapSpans(const std::vector<TGeoCurve*>& Curves, const TRect2D& R) {
  TLineSpanList Spans{TLineSpan::CreateV(R.Top, R.Bottom, R.Left)};
  for (const TGeoCurve* Curve : Curves) CutSpansV(Spans, Curve->GetBounds().Top, Curve->GetBounds().Bottom);
  return Spans;
}

TLineSpanList TWeedBoxMaker::HLineSpans(const std::vector<TGeoCurve*>& Curves, float FromX, float ToX, float Y) {
  TLineSpanList Spans{TLineSpan::CreateH(FromX, ToX, Y)};
  for (const TGeoCurve* Curve : Curves) {
    float Lo = 0, Hi = 0;
    if (Curve->GetXRangeAtY(Y, Lo, Hi)) CutSpans(Spans, Lo, Hi);
  }
  return Spans;
}

TLineSpanList TWeedBoxMaker::VLineSpans(const std::vector<TGeoCurve*>& Curves, float FromY, float ToY, float X) {
  TLineSpanList Spans{TLineSpan::CreateV(FromY, ToY, X)};
  for (const TGeoCurve* Curve : Curves) {
    float Lo = 0, Hi = 0;
    if (Curve->GetYRangeAtX(X, Lo, Hi)) CutSpansV(Spans, Lo, Hi);
  }
  return Spans;
}

}  // namespace zn
