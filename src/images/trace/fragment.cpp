#include "images/trace/fragment.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace zn {

uint32_t PackPoint(const TLatticePt& p) { return (uint32_t(p.Y) << 16) | (uint32_t(p.X) & 0xFFFFu); }

TLatticePt UnpackPoint(uint32_t packed) { return {int32_t(packed & 0xFFFFu), int32_t(packed >> 16)}; }

uint8_t OppositeDir(uint8_t dir) {
  switch (dir) {
    case kDirEast: return kDirWest;
    case kDirWest: return kDirEast;
    case kDirSouth: return kDirNorth;
    case kDirNorth: return kDirSouth;
    default: return kDirNone;
  }
}

int32_t DirIndex(uint8_t dir) {
  switch (dir) {
    case kDirSouth: return 1;
    case kDirEast: return 2;
    case kDirNorth: return 3;
    default: return 0;
  }
}

int32_t TurnSteps(uint8_t a, uint8_t b) { return (DirIndex(a) - DirIndex(b)) & 3; }

namespace {

uint8_t StepDirection(const TLatticePt& from, const TLatticePt& to) {
  if (to.X > from.X) return kDirEast;
  if (to.X < from.X) return kDirWest;
  if (to.Y > from.Y) return kDirSouth;
  if (to.Y < from.Y) return kDirNorth;
  return kDirNone;
}

}  // namespace

TLatticePt TFragment::GetPoint(int32_t index) const {
  if (Points.empty()) return {-1, -1};
  return UnpackPoint(Points.at(std::size_t(index)));
}

TLatticePt TFragment::FirstPoint() const { return Points.empty() ? TLatticePt{-1, -1} : UnpackPoint(Points.front()); }

TLatticePt TFragment::LastPoint() const { return Points.empty() ? TLatticePt{-1, -1} : UnpackPoint(Points.back()); }

uint8_t TFragment::StartDirection() const {
  return Points.size() < 2 ? kDirNone : StepDirection(UnpackPoint(Points[0]), UnpackPoint(Points[1]));
}

uint8_t TFragment::EndDirection() const {
  const std::size_t n = Points.size();
  return n < 2 ? kDirNone : StepDirection(UnpackPoint(Points[n - 1]), UnpackPoint(Points[n - 2]));
}

bool TFragment::IsClosed() const { return Points.empty() || Points.front() == Points.back(); }

TRect TFragment::GetBounds() const {
  TRect r{INT_MAX, INT_MAX, -INT_MAX, -INT_MAX};
  for (const uint32_t packed : Points) {
    const TLatticePt p = UnpackPoint(packed);
    r.Left = std::min(r.Left, p.X);
    r.Top = std::min(r.Top, p.Y);
    r.Right = std::max(r.Right, p.X);
    r.Bottom = std::max(r.Bottom, p.Y);
  }
  return r;
}

int32_t TFragment::GetLength() const {
  int32_t length = 0;
  for (std::size_t i = 1; i < Points.size(); ++i) {
    const TLatticePt a = UnpackPoint(Points[i - 1]);
    const TLatticePt b = UnpackPoint(Points[i]);
    length += std::abs(b.X - a.X) + std::abs(b.Y - a.Y);
  }
  return length;
}

int32_t TFragment::GetArea() const {
  int64_t sum = 0;
  for (std::size_t i = 1; i < Points.size(); ++i) {
    const TLatticePt a = UnpackPoint(Points[i - 1]);
    const TLatticePt b = UnpackPoint(Points[i]);
    sum += int64_t(a.X) * b.Y - int64_t(b.X) * a.Y;
  }
  return int32_t(sum / 2);
}

int32_t TFragment::Winding2Below(const TLatticePt& p, std::size_t first, std::size_t last) const {
  int32_t w = 0;
  for (std::size_t i = first + 1; i <= last; ++i) {
    const TLatticePt a = UnpackPoint(Points[i - 1]);
    const TLatticePt b = UnpackPoint(Points[i]);
    if (a.Y == b.Y || b.X >= p.X) continue;
    if (b.Y <= p.Y && p.Y < a.Y) w += 2;
    else if (a.Y <= p.Y && p.Y < b.Y) w -= 2;
  }
  return w;
}

void TFragment::ScaleBy(int32_t factor) {
  for (uint32_t& packed : Points) {
    const TLatticePt p = UnpackPoint(packed);
    packed = PackPoint({p.X * factor, p.Y * factor});
  }
}

void TFragment::Reverse() {
  std::reverse(Points.begin(), Points.end());
  Colors = ColorKey();
  const uint8_t ends = Flags & (kFragStartAtJunction | kFragEndAtJunction);
  Flags = uint8_t((Flags & ~(kFragStartAtJunction | kFragEndAtJunction)) |
                  ((ends & kFragStartAtJunction) ? kFragEndAtJunction : 0) |
                  ((ends & kFragEndAtJunction) ? kFragStartAtJunction : 0));
  std::swap(StartJunction, EndJunction);
  std::swap(RightContour, LeftContour);
  std::swap(RightReversed, LeftReversed);
}

void TFragment::AppendPoint(const TLatticePt& p) {
  const uint32_t packed = PackPoint(p);
  if (!Points.empty() && Points.back() == packed) return;
  const std::size_t n = Points.size();
  if (n >= 2) {
    const TLatticePt k = UnpackPoint(Points[n - 2]);
    const TLatticePt l = UnpackPoint(Points[n - 1]);
    if ((k.Y == l.Y && p.Y == l.Y) || (k.X == l.X && p.X == l.X)) {
      Points[n - 1] = packed;
      return;
    }
  }
  Points.push_back(packed);
}

void TFragment::PrependPoint(const TLatticePt& p) {
  const uint32_t packed = PackPoint(p);
  if (!Points.empty() && Points.front() == packed) return;
  if (Points.size() >= 2) {
    const TLatticePt k = UnpackPoint(Points[1]);
    const TLatticePt l = UnpackPoint(Points[0]);
    if ((k.Y == l.Y && p.Y == l.Y) || (k.X == l.X && p.X == l.X)) {
      Points[0] = packed;
      return;
    }
  }
  Points.insert(Points.begin(), packed);
}

// A fragment keeps no point that continues a straight stretch, so of G's
// points only the first two joined can merge with this fragment's end; the
// others are copied as they are.

void TFragment::AppendFragment(const TFragment& g) {
  const std::size_t merging = std::min<std::size_t>(g.Points.size(), 2);
  for (std::size_t i = 0; i < merging; ++i) AppendPoint(UnpackPoint(g.Points[i]));
  Points.insert(Points.end(), g.Points.begin() + std::ptrdiff_t(merging), g.Points.end());
  SetFlag(kFragEndAtJunction, g.HasFlag(kFragEndAtJunction));
}

void TFragment::AppendReversed(const TFragment& g) {
  const std::size_t merging = std::min<std::size_t>(g.Points.size(), 2);
  for (std::size_t i = 0; i < merging; ++i) AppendPoint(UnpackPoint(g.Points[g.Points.size() - 1 - i]));
  Points.insert(Points.end(), g.Points.rbegin() + std::ptrdiff_t(merging), g.Points.rend());
  SetFlag(kFragEndAtJunction, g.HasFlag(kFragStartAtJunction));
}

void TFragment::PrependReversed(const TFragment& g) {
  const std::size_t merging = std::min<std::size_t>(g.Points.size(), 2);
  for (std::size_t i = 0; i < merging; ++i) PrependPoint(UnpackPoint(g.Points[i]));
  Points.insert(Points.begin(), g.Points.rbegin(), g.Points.rend() - std::ptrdiff_t(merging));
  SetFlag(kFragStartAtJunction, g.HasFlag(kFragEndAtJunction));
}

}  // namespace zn
