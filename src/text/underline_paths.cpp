/*
 * Turns the underline styles of laid-out characters into filled quadrilaterals. Build walks the
 * stream and collects neighbouring characters of equal kind, fill and size in a TRun. FlushRun
 * then makes a path for each line of the kind, asks the characters for their segments and has
 * AddSegment join them. Finish must come after the last AddSegment, since Polygons() returns what
 * Finish stored.
 */
#include "text/underline_paths.h"

#include "foundation/general_utils.h"
#include "text/base_text_stream.h"
#include "text/text_char.h"

namespace zn {
namespace {

// Joining thresholds: half-widths within 6 units in the last place, ends
// within 0.001 mm, directions within about 0.3 degrees.
constexpr int32_t kSameWidthUlps = 6;
constexpr float kJoinDistSqr = 1e-6f;
constexpr float kSameDirectionCosSqr = 0.999975f;

}  // namespace

void UnderlineGeometry(int32_t kind, TUnderlineLine& first, TUnderlineLine& second) {
  // Both lines are reset first, so single-line kinds leave second at offset 0, which FlushRun
  // skips.
  first = {};
  second = {};
  switch (kind) {
    case 1: first = {0.1f, 0.025f}; break;
    // In em, the two lines cover 0.075 to 0.125 and 0.175 to 0.225, which leaves a gap of 0.05
    // between them.
    case 2:
      first = {0.1f, 0.025f};
      second = {0.2f, 0.025f};
      break;
    case 3: first = {-0.325f, 0.05f}; break;
    case 4: first = {0.125f, 0.05f}; break;
    case 5: first = {-0.85f, 0.025f}; break;
    default: break;
  }
}

// ---- TUnderlinePath ----

void TUnderlinePath::AddSegment(const TPoint2D& p0, const TPoint2D& p1, float halfWidth) {
  if (!segments_.empty()) {
    TPureUnderline& last = segments_.back();
    const TPoint2D direction = VecSub(last.P1, last.P0);
    // A segment running back (a negative advance) would shorten the joined
    // piece and leave part of the line undrawn: it stays separate.
    const bool forward = VecDot(direction, VecSub(p1, p0)) >= 0.0f;
    // The direction test uses last.P0 to p1, the piece as it would be after joining.
    if (UlpDistanceAbs(last.HalfWidth, halfWidth) <= kSameWidthUlps && DistSqr(last.P1, p0) < kJoinDistSqr &&
        forward && VecSameDirection(direction, VecSub(p1, last.P0), kSameDirectionCosSqr)) {
      last.P1 = p1;
      return;
    }
  }
  segments_.push_back({p0, p1, halfWidth});
}

void TUnderlinePath::Finish() { GetPolygons(polygons_); }

void TUnderlinePath::GetPolygons(TPolyBoundsArray& polygons) const {
  polygons.clear();
  polygons.reserve(segments_.size());
  for (const TPureUnderline& s : segments_) {
    const TPoint2D n = VecSetLength(VecPerp(VecSub(s.P1, s.P0)), s.HalfWidth);
    const TPoint2D a = VecAdd(s.P0, n);
    polygons.push_back({a, VecAdd(s.P1, n), VecSub(s.P1, n), VecSub(s.P0, n), a});
  }
}

void TUnderlinePath::Clear() {
  segments_.clear();
  polygons_.clear();
}

TRef<TUnderlinePath> TUnderlinePath::Clone() const {
  auto copy = MakeRef<TUnderlinePath>();
  copy->FillRef = FillRef;
  copy->segments_ = segments_;
  copy->polygons_ = polygons_;
  return copy;
}

// ---- TUnderlinePaths ----

void TUnderlinePaths::Build(const TBaseTextStream& stream) {
  Clear();
  TRun run;
  const int32_t last = stream.GetLastPlacedIndex();
  for (int32_t i = 0; i <= last; ++i) {
    const TTextChar* c = stream.GetChar(i);
    // A character without a style is passed over and does not end the run.
    if (!c || !c->TextStyle()) continue;
    const TTextStyle& style = *c->TextStyle();
    const int32_t kind = style.GetIntVar(kStyleUnderline);
    const int32_t fillRef = c->FillStyle() ? c->FillStyle()->GetFillRef() : -1;
    const float size = style.GetFloatVar(kStyleSize);
    if (kind != run.Kind || fillRef != run.FillRef || size != run.Size) {
      // The old run is flushed before its key changes, because FlushRun reads Kind, FillRef and
      // Size from it.
      FlushRun(run);
      run.Kind = kind;
      run.FillRef = fillRef;
      run.Size = size;
    }
    if (run.Kind > 0) run.Chars.push_back(c);
  }
  // No change of key follows the last run, so it is flushed here.
  if (run.Kind > 0) FlushRun(run);
}

void TUnderlinePaths::FlushRun(TRun& run) {
  if (run.Chars.empty()) return;
  TUnderlineLine lines[2];
  UnderlineGeometry(run.Kind, lines[0], lines[1]);
  for (const TUnderlineLine& line : lines) {
    if (line.Offset == 0.0f) continue;
    auto path = MakeRef<TUnderlinePath>();
    path->FillRef = run.FillRef;
    for (const TTextChar* c : run.Chars) {
      TPoint2D p0, p1;
      // Em values become lengths here: at size 10, kind 1 gives offset 1 and half-width 0.25.
      if (c->GetUnderlineSegment(p0, p1, line.Offset * run.Size)) path->AddSegment(p0, p1, line.HalfWidth * run.Size);
    }
    path->Finish();
    paths_.Add(path.Detach());
  }
  run.Chars.clear();
}

TRef<TUnderlinePaths> TUnderlinePaths::Clone() const {
  auto copy = MakeRef<TUnderlinePaths>();
  for (const TUnderlinePath* path : paths_) copy->paths_.Add(path->Clone().Detach());
  return copy;
}

TUnderlinePath* TUnderlinePaths::GetPath(int32_t index) const {
  return index >= 0 && index < paths_.Count() ? paths_[index] : nullptr;
}

}  // namespace zn
