#include "curves/weld/span_contour.h"

#include <algorithm>
#include <cmath>

#include "foundation/assertion.h"

namespace zn::weld {
namespace {

// Largest ratio of the areas of two duplicate loops.
constexpr double kDuplicateAreaRatio = 1.001;
// Every start point of a duplicate loop lies this close to one of the other.
constexpr float kDuplicatePointDist = 5.0f;

// Appends a copy of S for the emission; Reverse flips it and its junction
// ids.
void EmitCopy(TQSegment* s, bool reverse, std::vector<TQSegmentPtr>& output) {
  TQSegmentPtr copy = reverse ? s->Reversed() : s->Translated(0, 0);
  copy->StartJunction = reverse ? s->EndJunction : s->StartJunction;
  copy->EndJunction = reverse ? s->StartJunction : s->EndJunction;
  copy->OverlapCount = s->OverlapCount;
  copy->Group = s->Group;
  output.push_back(std::move(copy));
}

}  // namespace

void TSpanContour::Fill(const std::vector<std::unique_ptr<TSegSpan>>& spans, int32_t headIndex) {
  const auto count = static_cast<int32_t>(spans.size());
  int32_t i = headIndex;
  do {
    // A chain that was never closed leaves -1; a span already taken means
    // the chain loops without its head.
    ZN_ASSERT(i >= 0 && i < count);
    TSegSpan& span = *spans[static_cast<size_t>(i)];
    ZN_ASSERT(span.ContourIndex < 0);
    span.ContourIndex = Index;
    Spans.push_back(&span);
    i = span.NextSpan;
  } while (i != headIndex);
  BoundsValid = AreaValid = false;
}

TRect2D TSpanContour::GetBounds() {
  if (!BoundsValid) {
    Bounds = {};
    for (size_t k = 0; k < Spans.size(); ++k)
      Bounds = k == 0 ? Spans[k]->GetBounds() : RectUnion(Bounds, Spans[k]->GetBounds());
    BoundsValid = true;
  }
  return Bounds;
}

double TSpanContour::GetArea() {
  if (!AreaValid) {
    Area = 0;
    for (TSegSpan* s : Spans) Area += s->SignedArea();
    AreaValid = true;
  }
  return Area;
}

bool TSpanContour::IsDuplicate(TSpanContour& other) {
  if (Spans.empty() || other.Spans.empty()) return false;
  if (LoopOverlap() <= 0 || other.LoopOverlap() <= 0) return false;
  if (!SameRect(GetBounds(), other.GetBounds(), 0)) return false;
  // A loop turning the other way is no duplicate; two turning either way
  // alike are.
  if ((GetArea() < 0) != (other.GetArea() < 0)) return false;
  const double a = std::fabs(GetArea());
  const double b = std::fabs(other.GetArea());
  if (std::max(a, b) > kDuplicateAreaRatio * std::min(a, b)) return false;
  const TSegSpan& theirs = *other.Spans.front();
  bool near = true;
  Spans.front()->ForEachSegment(
      [&](const TQSegment* s) { near = near && theirs.NearPoint(s->StartPt, kDuplicatePointDist); });
  return near;
}

bool TSpanContour::IsInside(TSpanContour& outer) {
  return !Spans.empty() && RectWithin(GetBounds(), outer.GetBounds(), 0) &&
         outer.PointInside(Spans.front()->First->PointAt(0.5f));
}

bool TSpanContour::PointInside(const TPoint2D& p) {
  int32_t sum = 0;
  for (TSegSpan* s : Spans) s->SpanWinding(sum, p);
  return sum != 0;
}

int32_t TSpanContour::LoopOverlap() const {
  if (Spans.size() != 1 || Spans.front()->StartJunction >= 0) return 0;
  return Spans.front()->First->OverlapCount;
}

void TSpanContour::EmitContour(std::vector<TQSegmentPtr>& output) {
  const size_t first = output.size();
  ForEachEmitted([&](TQSegment* s, bool reverse) { EmitCopy(s, reverse, output); });
  for (size_t k = first; k < output.size(); ++k) {
    TQSegment* s = output[k].get();
    TQSegment* n = output[k + 1 < output.size() ? k + 1 : first].get();
    s->Next = n;
    n->Prev = s;
  }
}

}  // namespace zn::weld
