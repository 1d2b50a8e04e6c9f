/*
 * Follows a plotter's pen through the command blocks into one track of points, then cuts the track
 * into contours and flags their corners. The steps build on each other: loading leaves a single
 * flipped contour, SplitContours replaces it by its drawn runs using the stored pen-down flags,
 * and MarkCorners sets the flags at which MakePieces ends a run.
 */
#include "import/hpgl/plt_contours.h"

#include <algorithm>
#include <cmath>

#include "import/hpgl/plt_tokenizer.h"
#include "import/model/vector_path.h"

namespace zn {
namespace {

// Compared with squared distances, so 1e-6 here means a distance of 1e-3.
constexpr float kSamePointSqr = 1e-6f;

}  // namespace

void TPltContour::AddPoint(const TPoint2D& p, bool penDown) {
  const uint8_t flags = penDown ? kPltPenDown : 0;
  if (!points_.empty()) {
    const TPltPt& last = points_.back();
    const float dx = p.X - last.X, dy = p.Y - last.Y;
    // A point on the same spot but with another pen flag is kept: after PU10,10 a PD10,10 must
    // still record that the pen went down.
    if (dx * dx + dy * dy < kSamePointSqr && (last.Flags & kPltPenDown) == flags) return;
  }
  points_.push_back({p.X, p.Y, flags});
}

void TPltContour::FlipY() {
  if (points_.empty()) return;
  // Starts from a real point, not 0, so a drawing with only negative y also ends up with its top
  // at 0. With y values 100 and 300 the results are 200 and 0.
  float bottom = points_.front().Y;
  for (const TPltPt& p : points_) bottom = std::max(bottom, p.Y);
  for (TPltPt& p : points_) p.Y = bottom - p.Y;
}

bool TPltContour::IsClosed() const {
  if (points_.size() < 3) return false;
  const float dx = points_.back().X - points_.front().X, dy = points_.back().Y - points_.front().Y;
  // Squared, so no root is needed: a gap of (0.6, 0.6) gives 0.72 and counts as closed, a gap of
  // (1, 0) does not.
  return dx * dx + dy * dy < 1;
}

void TPltContour::MarkCorners(float angle) {
  const size_t n = points_.size();
  if (n <= 2) {
    for (TPltPt& p : points_) p.Flags |= kPltCorner;
    return;
  }
  points_.front().Flags |= kPltCorner;
  points_.back().Flags |= kPltCorner;
  for (size_t i = 1; i + 1 < n; ++i) {
    const TPoint2D a = VecSub(points_[i].Pt(), points_[i - 1].Pt());
    const TPoint2D b = VecSub(points_[i + 1].Pt(), points_[i].Pt());
    // Both branches write the flag, so marking again with another angle leaves no stale inner
    // corner.
    if (std::abs(VecAngleBetween(a, b)) > angle)
      points_[i].Flags |= kPltCorner;
    else
      points_[i].Flags &= static_cast<uint8_t>(~kPltCorner);
  }
}

TRect2D TPltContour::GetBounds() const {
  TRect2D r = kEmptyImportRect;
  for (const TPltPt& p : points_) r = RectIncludePt(r, p.Pt());
  return r;
}

bool TPltList::LoadFromText(std::string_view text) {
  const TPltFileTokenizer tokens(text);
  TPltContour track;
  bool lifted = true, relative = false;
  TPoint2D current;
  for (int32_t b = 0; b < tokens.BlockCount(); ++b) {
    const TPltBlock& block = tokens.GetBlock(b);
    switch (block.Kind()) {
      case ptkPenUp: lifted = true; break;
      case ptkPenDown: lifted = false; break;
      case ptkAbsolute: relative = false; break;
      case ptkRelative: relative = true; break;
      default: break;
    }
    const std::vector<TPoint2D> points = block.GetPoints();
    for (size_t k = 0; k < points.size(); ++k) {
      // Each relative pair counts from the point before it, also within one block: from (100,
      // 100), PR10,0,0,10 reaches (110, 100) and then (110, 110).
      const TPoint2D next = relative ? TPoint2D{current.X + points[k].X, current.Y + points[k].Y} : points[k];
      // Relative moves could carry the pen beyond any plotter; such moves
      // are dropped.
      if (std::abs(next.X) > kPltMaxCoordinate || std::abs(next.Y) > kPltMaxCoordinate) continue;
      // Set only after the range check, so a dropped move leaves the pen in place and the next
      // relative move starts from there.
      current = next;
      // Only the first point of a block obeys the pen state; the later ones draw even in a pen-up
      // block.
      track.AddPoint(current, k > 0 || !lifted);
    }
    // A block that moves through several points has drawn from the first.
    if (points.size() > 1) lifted = false;
  }
  // Cleared before the test, so a failed load leaves no contours of an earlier text behind.
  Contours.clear();
  if (track.Count() == 0) return false;
  track.FlipY();
  Contours.push_back(std::move(track));
  return true;
}

void TPltList::SplitContours() {
  std::vector<TPltContour> split;
  TPltContour current;
  auto flush = [&] {
    if (current.Count() >= 2) split.push_back(std::move(current));
    current = TPltContour();
  };
  for (const TPltContour& contour : Contours) {
    for (int32_t i = 0; i < contour.Count(); ++i) {
      TPltPt p = contour.Points()[static_cast<size_t>(i)];
      // The target of a pen-up move is where the next drawn run begins. Up A, up B, down C, up D,
      // down E gives B-C and D-E; A alone has too few points and is dropped.
      if (i == 0 || !(p.Flags & kPltPenDown)) {
        flush();
        p.Flags = 0;
      }
      current.Append(p);
    }
  }
  // No pen-up point follows the last run, so it is stored here.
  flush();
  Contours = std::move(split);
}

void TPltList::MarkCorners(float angle) {
  for (TPltContour& contour : Contours) contour.MarkCorners(angle);
}

TRect2D TPltList::GetBounds() const {
  TRect2D r = kEmptyImportRect;
  for (const TPltContour& contour : Contours) r = RectUnion(r, contour.GetBounds());
  return r;
}

}  // namespace zn
