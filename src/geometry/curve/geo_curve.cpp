// TGeoCurve: construction, storage, the build bracket, the matrix and the
// measurements. Copies, input and output live in geo_curve_copies.cpp,
// geo_curve_input.cpp and geo_curve_output.cpp.
#include "geometry/curve/geo_curve.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "foundation/assertion.h"
#include "foundation/general_utils.h"
#include "foundation/stream/checksum.h"
#include "geometry/transformed_bounds.h"

namespace zn {

// ---- Construction and storage -------------------------------------------------

TGeoCurve::TGeoCurve(const TAffineMatrix* matrix) {
  if (matrix) {
    matrix_ = *matrix;
    invMatrix_ = AffineInvert(*matrix);
    // An exact comparison: a matrix that differs from the identity by rounding alone still goes
    // through the full mapping.
    identity_ = matrix_ == TAffineMatrix{};
  }
}

TGeoCurve::~TGeoCurve() = default;

TGeoCurvePtr TGeoCurve::Create(const TAffineMatrix* matrix) { return std::make_unique<TGeoCurve>(matrix); }

TGeoCurvePtr TGeoCurve::CreateTransformed(const TGeoCurve& source, const IMatrix* map) {
  auto copy = Create();
  copy->Color = source.Color;
  copy->FillStyle = source.FillStyle;
  copy->Filled = source.Filled;
  copy->Closed = source.Closed;
  copy->Tag = source.Tag;
  copy->Tag2 = source.Tag2;
  copy->points_ = source.points_;
  if (map) {
    TMatrixElements e;
    map->GetElements(e);
    const TAffineMatrix m = ElementsToAffine(e);
    for (TCurvePt& pt : copy->points_) pt.SetPt(AffineTransformPt(m, pt.Pt()));
  }
  // False keeps the smooth flags copied with the points instead of working them out again.
  // Contours and measurements are derived from the mapped points, so this comes last.
  copy->Rebuild(false);
  return copy;
}

TGeoCurvePtr TGeoCurve::CreateFromHeader(const TGeoCurveHeader& header, TCurvePtArray points) {
  auto curve = Create(&header.Matrix);
  curve->Filled = header.Filled != 0;
  curve->Closed = header.Closed != 0;
  curve->Color = header.Color;
  curve->Tag = header.Tag;
  curve->Tag2 = header.Tag2;
  curve->points_ = std::move(points);
  curve->Rebuild(false);
  return curve;
}

void TGeoCurve::SaveHeader(TGeoCurveHeader& header, TCurvePtArray& points) const {
  // Reset first, so that a field not set below holds its default. FillStyle is not written, and
  // points still pending in an open bracket are not part of points_.
  header = TGeoCurveHeader{};
  header.Filled = Filled ? 1 : 0;
  header.Closed = Closed ? 1 : 0;
  header.Color = Color;
  header.Tag = Tag;
  header.Tag2 = Tag2;
  header.Matrix = matrix_;
  header.PointCount = GetPointCount();
  points = points_;
}

TGeoCurvePtr TGeoCurve::Clone() const {
  auto copy = Create(&matrix_);
  copy->Filled = Filled;
  copy->Closed = Closed;
  copy->Color = Color;
  copy->FillStyle = FillStyle;
  copy->Tag = Tag;
  copy->Tag2 = Tag2;
  copy->points_ = points_;
  // After AppendPoints inside a bracket that is still open, the contours no longer match the
  // points, so there are no measurements worth copying.
  if (!builtValid_) {
    copy->Rebuild(true);
    return copy;
  }
  // The measurements belong to the points, so they are copied, not redone.
  copy->contours_ = contours_;
  // Each contour points back to its curve. Without this the copies would still refer to the
  // source, which may be destroyed before the clone.
  for (TGeoContour& c : copy->contours_) c.Curve = copy.get();
  copy->localBounds_ = localBounds_;
  copy->bounds_ = bounds_;
  copy->localHullBounds_ = localHullBounds_;
  copy->hullBounds_ = hullBounds_;
  copy->pointsHash_.store(pointsHash_.load(std::memory_order_relaxed), std::memory_order_relaxed);
  return copy;
}

// ---- Build bracket -------------------------------------------------------------

void TGeoCurve::BeginUpdate(float tol) {
  // Only the outermost bracket sets the tolerance and clears the state; a nested call just raises
  // the count, and its tol is ignored.
  if (updates_ == 0) {
    pending_.clear();
    knownConics_.clear();
    curStart_ = -1;
    tolerance_ = tol;
    tolerance2_ = tol * tol;
    measuring_ = false;
    measured_.clear();
  }
  ++updates_;
}

void TGeoCurve::BeginMeasuredUpdate(float tol, size_t points, size_t contours) {
  BeginUpdate(tol);
  ReservePoints(points);
  // A nested bracket, or a curve that already has points, stays an ordinary update. Measuring
  // ahead relies on indexes into pending_ becoming the final point indexes, which holds only when
  // no points precede them.
  if (updates_ > 1 || !points_.empty()) return;
  measuring_ = true;
  measuredClosed_ = Closed;
  measuredIdentity_ = identity_;
  measuredBounds_ = measuredHullBounds_ = kEmptyCurveBounds;
  measured_.reserve(contours);
}

void TGeoCurve::EndUpdate() {
  if (updates_ < 1) return;
  // A contour still in progress is ended as an open one while the count is 1, because EndContour
  // asserts an open bracket.
  if (updates_ == 1) EndContour(false);
  if (--updates_ == 0) Commit();
}

void TGeoCurve::EndContour(bool closed) {
  ZN_ASSERT(updates_ > 0);
  if (curStart_ < 0 || pending_.empty()) return;
  lastPoint_ = pending_.back().Pt();
  TCurvePt& first = pending_[static_cast<size_t>(curStart_)];
  first.Flags |= kCurvePtStart;
  if (closed)
    first.Flags |= kCurvePtClosed;
  else
    first.Flags &= static_cast<uint8_t>(~kCurvePtClosed);
  const size_t count = pending_.size() - static_cast<size_t>(curStart_);
  // A closed contour does not store its first point twice: (0, 0), (4, 0), (4, 4), (0, 0) loses
  // the last point and keeps three. The count test stops a lone point from being compared with
  // itself and dropped.
  if (closed && count > 1 && PtDistSqr(pending_.back().Pt(), first.Pt()) <= tolerance2_) {
    lastPoint_ = first.Pt();
    pending_.pop_back();
    // A conic that ended on the dropped point now ends on the first one.
    if (!knownConics_.empty() && static_cast<size_t>(knownConics_.back().Index) + 1 >= pending_.size())
      knownConics_.pop_back();
  }
  if (measuring_) MeasureEndedContour(closed);
  curStart_ = -1;
}

void TGeoCurve::MeasureEndedContour(bool closed) {
  // Every point added in the bracket belongs to the contour open at the
  // time, so the contours ended are the runs BuildContours finds.
  if (Closed != measuredClosed_ || identity_ != measuredIdentity_) {
    // Measuring stops for the rest of the bracket. Commit then sees measuring_ false, measures
    // everything through Rebuild and discards the contours measured so far.
    measuring_ = false;
    return;
  }
  const int32_t last = static_cast<int32_t>(pending_.size()) - 1;
  // The same rule as addRun in BuildContours: a lone point makes no contour, so both ways arrive
  // at the same list.
  if (last - curStart_ < 1) return;
  TGeoContour& c = measured_.emplace_back(TGeoContour(this, curStart_, last, closed));
  c.ListIndex = static_cast<int32_t>(measured_.size()) - 1;
  c.UpdateLocalCacheAsBuilt(pending_.data(), Closed);
  if (!identity_) return;
  c.TakeLocalAsWorld();
  measuredBounds_ = RectUnion(measuredBounds_, c.GetLocalBounds());
  measuredHullBounds_ = RectUnion(measuredHullBounds_, c.GetLocalHullBounds());
}

void TGeoCurve::AppendPending(const TCurvePt& pt) { pending_.push_back(pt); }

// The merge distance is taken from the last point kept, so small steps add up: with a tolerance of
// 1, points at 0, 0.6 and 1.2 along a line drop the second and keep the third.
void TGeoCurve::AddPoint(const TPoint2D& p) {
  ZN_ASSERT(updates_ > 0);
  uint8_t flags = 0;
  if (curStart_ < 0) {
    curStart_ = static_cast<int32_t>(pending_.size());
    flags = kCurvePtStart;
  } else if (PtDistSqr(lastPoint_, p) <= tolerance2_ && !pending_.back().IsControl()) {
    // A point after a control point ends that conic, even when it returns
    // to the conic's start: dropped, it would leave the control point to
    // whatever comes next.
    return;
  }
  // Written in place and coordinate by coordinate, from the coordinates at
  // hand: a point put together in memory and copied as a whole waits for
  // its parts to be stored first, which results built point by point by
  // the hundred thousand feel.
  pending_.push_back(TCurvePt{.X = p.X, .Y = p.Y, .Flags = flags});
  lastPoint_.X = p.X;
  lastPoint_.Y = p.Y;
}

// Has no merge test, so the midpoint that AddControlPoint inserts stays between its two control
// points however close they are.
void TGeoCurve::AddSmoothPoint(const TPoint2D& p) {
  ZN_ASSERT(updates_ > 0);
  TCurvePt pt;
  pt.SetPt(p);
  pt.Flags = kCurvePtSmooth;
  if (curStart_ < 0) {
    curStart_ = static_cast<int32_t>(pending_.size());
    pt.Flags |= kCurvePtStart;
  }
  AppendPending(pt);
  lastPoint_ = p;
}

// Needs a contour already started, since a conic takes its start from the point before the control
// point. Controls (2, 0) and (4, 2) in a row get a smooth point at (3, 1) between them.
void TGeoCurve::AddControlPoint(const TPoint2D& p, float w) {
  ZN_ASSERT(updates_ >= 1);
  ZN_ASSERT(curStart_ >= 0);
  // Two control points in a row share the on-curve point between them.
  if (pending_.back().IsControl()) AddSmoothPoint(VecLerp(pending_.back().Pt(), p, 0.5f));
  TCurvePt pt;
  pt.SetPt(p);
  pt.Flags = kCurvePtControl;
  pt.SetWeightCode(EncodeConicWeight(w));
  AppendPending(pt);
  lastPoint_ = p;
}

int32_t TGeoCurve::AppendConic(const TPoint2D& start, const TPoint2D& control, const TPoint2D& end, float w) {
  ZN_ASSERT(updates_ > 0);
  // A start within the tolerance of the previous end is dropped, which joins successive conics.
  // lastPoint_ then holds the point that was kept, and control is tested against that one rather
  // than against start.
  AddPoint(start);
  int32_t index = -1;
  // A control point on an end (or a vanishing weight) leaves a straight line.
  if (!AlmostZero(w) && PtDistSqr(control, lastPoint_) > tolerance2_ && PtDistSqr(control, end) > tolerance2_) {
    TCurvePt pt;
    pt.SetPt(control);
    pt.Flags = kCurvePtControl;
    pt.SetWeightCode(EncodeConicWeight(w));
    index = static_cast<int32_t>(pending_.size());
    AppendPending(pt);
  }
  AddPoint(end);
  return index;
}

void TGeoCurve::AddConic(const TPoint2D& start, const TPoint2D& control, const TPoint2D& end, float w) {
  AppendConic(start, control, end, w);
}

void TGeoCurve::AddWorldPoint(const TPoint2D& p) { AddPoint(WorldToLocal(p)); }

void TGeoCurve::AddWorldControlPoint(const TPoint2D& p, float w) { AddControlPoint(WorldToLocal(p), w); }

void TGeoCurve::AddWorldConic(const TPoint2D& start, const TPoint2D& control, const TPoint2D& end, float w) {
  AddConic(WorldToLocal(start), WorldToLocal(control), WorldToLocal(end), w);
}

void TGeoCurve::AddWorldConic(const TPoint2D& start, const TPoint2D& control, const TPoint2D& end, float w,
                              float knownLength) {
  const int32_t index = AppendConic(WorldToLocal(start), WorldToLocal(control), WorldToLocal(end), w);
  // Control points are appended at rising indexes, so knownConics_ stays sorted by Index, which
  // the binary search in FindKnownLength depends on.
  if (index >= 0 && identity_) knownConics_.push_back({index, knownLength});
}

void TGeoCurve::ReservePoints(size_t count) {
  ZN_ASSERT(updates_ > 0);
  pending_.reserve(pending_.size() + count);
}

const float* TGeoCurve::FindKnownLength(int32_t index) const {
  auto it = std::lower_bound(knownConics_.begin(), knownConics_.end(), index,
                             [](const TKnownConic& k, int32_t i) { return k.Index < i; });
  return it != knownConics_.end() && it->Index == index ? &it->Length : nullptr;
}

void TGeoCurve::Commit() {
  // AppendPoints calls this inside a bracket as well; the work then waits for the outermost
  // EndUpdate.
  if (updates_ > 0) return;
  // Decided before pending_ moves into points_, because points_ is no longer empty afterwards.
  const bool measured =
      measuring_ && points_.empty() && Closed == measuredClosed_ && identity_ == measuredIdentity_;
  measuring_ = false;
  if (!pending_.empty()) {
    const int32_t offset = GetPointCount();
    // With 10 points already stored, a control point at 3 in pending_ ends up at 13 in points_.
    for (TKnownConic& k : knownConics_) k.Index += offset;
    if (points_.empty())
      points_.swap(pending_);
    else
      points_.insert(points_.end(), pending_.begin(), pending_.end());
    builtValid_ = false;
  }
  // Swapping with a temporary gives the memory back; clear would keep the capacity.
  TCurvePtArray().swap(pending_);
  if (!builtValid_) {
    if (measured)
      TakeMeasured();
    else
      Rebuild(true);
  }
  std::vector<TGeoContour>().swap(measured_);
  // A known length holds for the points as committed; after a later transform the conic has to be
  // measured afresh.
  knownConics_.clear();
}

void TGeoCurve::TakeMeasured() {
  // The curve had no points, so no contours either.
  ZN_ASSERT(contours_.empty());
  contours_.swap(measured_);
  if (identity_) {
    localBounds_ = bounds_ = measuredBounds_;
    localHullBounds_ = hullBounds_ = measuredHullBounds_;
  } else {
    for (TGeoContour& c : contours_) c.UpdateWorldCache();
    UpdateBounds();
  }
  ForgetHash();
  builtValid_ = true;
}

void TGeoCurve::AppendPoints(const TGeoCurve& other, const TAffineMatrix* m) {
  const size_t first = points_.size();
  if (&other == this) {
    // Inserting a vector's own range into it is not allowed.
    points_.resize(2 * first);
    std::copy_n(points_.begin(), first, points_.begin() + static_cast<std::ptrdiff_t>(first));
  } else {
    points_.insert(points_.end(), other.points_.begin(), other.points_.end());
  }
  // Only the points just appended are mapped, also when other is this curve: the copies move and
  // the originals stay.
  if (m)
    for (size_t i = first; i < points_.size(); ++i) points_[i].SetPt(AffineTransformPt(*m, points_[i].Pt()));
  if (points_.size() > first) builtValid_ = false;
  Commit();
}

void TGeoCurve::AppendMeasured(const TGeoCurve& other) {
  ZN_ASSERT(updates_ == 0 && other.updates_ == 0 && builtValid_ && other.builtValid_);
  ZN_ASSERT(identity_ && other.identity_ && &other != this);
  const int32_t offset = GetPointCount();
  const size_t firstNew = contours_.size();
  points_.insert(points_.end(), other.points_.begin(), other.points_.end());
  for (const TGeoContour& c : other.contours_) {
    TGeoContour& taken = contours_.emplace_back(c);
    // The copied contour still names other and uses other's indexes. With 8 points here before the
    // call, its run 0 to 3 becomes 8 to 11.
    taken.Curve = this;
    taken.FirstIndex += offset;
    taken.LastIndex += offset;
    taken.ListIndex = static_cast<int32_t>(contours_.size()) - 1;
  }
  UpdateBounds(firstNew);
  ForgetHash();
}

// ---- Contours and measurements ---------------------------------------------------

void TGeoCurve::Rebuild(bool smoothFlags) {
  // The order matters: contours come before flags and measurements, each contour's local figures
  // before its world ones, and all contours before the curve's bounds, which are united from them.
  BuildContours();
  if (smoothFlags)
    for (TGeoContour& c : contours_) c.UpdateSmoothFlags();
  for (TGeoContour& c : contours_) {
    c.UpdateLocalCache();
    c.UpdateWorldCache();
  }
  UpdateBounds();
  ForgetHash();
  builtValid_ = true;
}

void TGeoCurve::BuildContours() {
  contours_.clear();
  const int32_t count = GetPointCount();
  auto addRun = [&](int32_t first, int32_t last) {
    // With start flags at 0, 4 and 5 among 9 points the runs are 0 to 3, 4 to 4 and 5 to 8. The
    // middle one has a single point and makes no contour; its point stays in the array, and
    // ListIndex counts only the contours kept.
    if (last - first < 1) return;
    contours_.emplace_back(this, first, last);
    contours_.back().ListIndex = static_cast<int32_t>(contours_.size()) - 1;
  };
  // Counted first: a long curve of many small contours would otherwise
  // move the contours again and again as they grow.
  contours_.reserve(static_cast<size_t>(std::count_if(
      points_.begin(), points_.end(), [](const TCurvePt& p) { return (p.Flags & kCurvePtStart) != 0; })));
  int32_t start = 0;
  for (int32_t k = 1; k < count; ++k) {
    if (points_[static_cast<size_t>(k)].Flags & kCurvePtStart) {
      addRun(start, k - 1);
      start = k;
    }
  }
  if (count > 0) addRun(start, count - 1);
}

void TGeoCurve::UpdateBounds(size_t from) {
  if (from == 0) localBounds_ = bounds_ = localHullBounds_ = hullBounds_ = kEmptyCurveBounds;
  for (size_t i = from; i < contours_.size(); ++i) {
    const TGeoContour& c = contours_[i];
    localBounds_ = RectUnion(localBounds_, c.GetLocalBounds());
    localHullBounds_ = RectUnion(localHullBounds_, c.GetLocalHullBounds());
    if (identity_) continue;
    bounds_ = RectUnion(bounds_, c.GetBounds());
    hullBounds_ = RectUnion(hullBounds_, c.GetHullBounds());
  }
  // Under the identity every contour's world bounds are copies of its local
  // ones (UpdateWorldCache), and so are the unions: most curves, the
  // welder's results among them, are built under it.
  if (identity_) {
    bounds_ = localBounds_;
    hullBounds_ = localHullBounds_;
  }
}

uint32_t TGeoCurve::GetPointsHash() const {
  const uint64_t known = pointsHash_.load(std::memory_order_relaxed);
  // The flag sits above the 32 hash bits, so a hash that happens to be 0 is still told apart from
  // one not yet computed.
  if (known & kHashKnown) return static_cast<uint32_t>(known);
  uint32_t hash;
  FnvStart(hash);
  if constexpr (std::endian::native == std::endian::little) {
    FnvAddBuffer(hash, points_.data(), points_.size() * kCurvePtSize);
  } else {
    // On a big-endian machine the points are put into their stored form first, so that the hash
    // matches the one from a little-endian machine.
    uint8_t bytes[kCurvePtSize];
    for (const TCurvePt& pt : points_) {
      StoreCurvePoints(&pt, 1, bytes);
      FnvAddBuffer(hash, bytes, kCurvePtSize);
    }
  }
  // Readers that race here compute the same value.
  pointsHash_.store(kHashKnown | hash, std::memory_order_relaxed);
  return hash;
}

void TGeoCurve::InvalidateWorldCache() {
  for (TGeoContour& c : contours_) c.UpdateWorldCache();
  UpdateBounds();
}

void TGeoCurve::InvalidateCache() {
  // The runs of points are not searched for again, so a start flag changed in place does not alter
  // the contours here.
  for (TGeoContour& c : contours_) c.UpdateLocalCache();
  InvalidateWorldCache();
  ForgetHash();
}

// ---- Matrix and coordinates --------------------------------------------------------

void TGeoCurve::SetMatrix(const TAffineMatrix& m) {
  // An unchanged matrix skips the measuring pass over the contours. Otherwise matrix, inverse and
  // identity_ are all set before the world figures are made from them.
  if (SameTriPoints(MatrixAsTriPoints(m), MatrixAsTriPoints(matrix_))) return;
  matrix_ = m;
  invMatrix_ = AffineInvert(m);
  identity_ = matrix_ == TAffineMatrix{};
  InvalidateWorldCache();
}

void TGeoCurve::TransformPoints(const TAffineMatrix& m) {
  for (TCurvePt& pt : points_) pt.SetPt(AffineTransformPt(m, pt.Pt()));
  InvalidateCache();
}

// Under the identity a point maps onto itself, save that a negative zero
// comes out positive as it does from the full mapping.
TPoint2D TGeoCurve::LocalToWorld(const TPoint2D& p) const {
  return identity_ ? TPoint2D{p.X + 0.0f, p.Y + 0.0f} : AffineTransformPt(matrix_, p);
}

TPoint2D TGeoCurve::WorldToLocal(const TPoint2D& p) const {
  return identity_ ? TPoint2D{p.X + 0.0f, p.Y + 0.0f} : AffineTransformPt(invMatrix_, p);
}

TPoint2D TGeoCurve::GetWorldPoint(int32_t index) const { return LocalToWorld(GetPointEntry(index)->Pt()); }

// A matrix that doubles lengths has an inverse scale of 0.5, so 10 world units give 5 local ones.
// Under uneven scaling the result is a mean, not exact for a given direction.
float TGeoCurve::WorldToLocalLength(float l) const { return l * AffineMeanScale(invMatrix_); }

// ---- Queries ---------------------------------------------------------------------------

const TCurvePt* TGeoCurve::GetPointEntry(int32_t index) const {
  ZN_ASSERT(index >= 0 && index < GetPointCount());
  return &points_[static_cast<size_t>(index)];
}

TCurvePt* TGeoCurve::GetPointEntry(int32_t index) {
  ZN_ASSERT(index >= 0 && index < GetPointCount());
  return &points_[static_cast<size_t>(index)];
}

const TGeoContour* TGeoCurve::GetContour(int32_t index) const {
  if (index < 0 || index >= GetContourCount()) return nullptr;
  return &contours_[static_cast<size_t>(index)];
}

TRect2D TGeoCurve::GetTransformedBounds(const TAffineMatrix& m) const {
  const TAffineMatrix both = AffineConcat(matrix_, m);
  TRect2D r = kEmptyCurveBounds;
  // Each contour is measured under the combined matrix, since mapping the finished box would give
  // a looser one under rotation.
  for (const TGeoContour& c : contours_) r = RectUnion(r, c.GetTransformedBounds(both));
  return r;
}

float TGeoCurve::GetArea() const {
  double sum = 0;
  // Signs cancel: an outer contour of 100 with an oppositely wound hole of 36 sums to 64.
  for (const TGeoContour& c : contours_) sum += c.GetArea();
  return static_cast<float>(sum);
}

int32_t TGeoCurve::HitTest(const TPoint2D& pt, float scale, float radius) const {
  if (!PtInRect2D(pt, bounds_, std::max(radius * scale, scale))) return 0;
  int32_t inside = 0;
  for (const TGeoContour& c : contours_) {
    const int32_t hit = c.HitTest(pt, scale, radius);
    if (hit == 3) return 3;
    if (hit == 2) ++inside;
  }
  // Inside a hole both the outer contour and the hole report 2, so the count is even and the
  // answer is 1, not inside.
  return inside % 2 == 1 ? 2 : 1;
}

bool TGeoCurve::FindNearest(const TPoint2D& p, float& param, float& bestDistSqr, float& nearX, float& nearY) const {
  param = -1;
  nearX = nearY = 0;
  if (!PtInRect2D(p, bounds_, std::sqrt(bestDistSqr))) return false;
  bool found = false;
  // The contours share bestDistSqr, so a later one replaces the result only when it comes nearer
  // than those before it.
  for (const TGeoContour& c : contours_)
    if (c.FindNearest(p, param, bestDistSqr, nearX, nearY)) found = true;
  return found;
}

namespace {

// The union of the contours' ranges at one level.
bool UniteRanges(const std::vector<TGeoContour>& contours, bool (TGeoContour::*range)(float, float&, float&) const,
                 float level, float& lo, float& hi) {
  lo = 2147483648.0f;
  hi = -2147483648.0f;
  for (const TGeoContour& c : contours) {
    float a, b;
    // A contour that misses the level has no range to add, so it is skipped. Ranges 0 to 2 and 5
    // to 7 unite to 0 to 7; the gap between them is not reported.
    if (!(c.*range)(level, a, b)) continue;
    lo = std::min(lo, a);
    hi = std::max(hi, b);
  }
  return lo < 2147483647.0f;
}

}  // namespace

bool TGeoCurve::GetXRangeAtY(float y, float& xMin, float& xMax) const {
  return UniteRanges(contours_, &TGeoContour::GetXRangeAtY, y, xMin, xMax);
}

bool TGeoCurve::GetYRangeAtX(float x, float& yMin, float& yMax) const {
  return UniteRanges(contours_, &TGeoContour::GetYRangeAtX, x, yMin, yMax);
}

}  // namespace zn
