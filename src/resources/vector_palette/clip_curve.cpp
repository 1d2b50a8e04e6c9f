/*
 * Keeps a shape as a flat list of nodes and replays it as move, line, cubic and close calls on a
 * path sink. Bounds, hash and outline are each worked out by one walk over that list. The outline
 * goes through a small writer, which remembers the current point and starts a figure in the sink
 * only when its first segment arrives. The hash cache is atomic but the node list is not, so nodes
 * must be added before other threads read the shape.
 */
#include "resources/vector_palette/clip_curve.h"

#include <algorithm>
#include <bit>

#include "foundation/general_utils.h"
#include "foundation/stream/checksum.h"

namespace zn {
namespace {

// The controls of a cubic equal to the quadratic from P over C to E use
// two thirds, taken as the nearest single.
constexpr float kTwoThirds = 0.6666667f;

// Walks the nodes and writes the figures; a figure is opened lazily, so a
// lone start node leaves nothing behind.
class TClipPathWriter {
 public:
  explicit TClipPathWriter(IPathSink& sink) : sink_(sink) {}

  // Closing first keeps figures apart: a move ends the figure before it, and a move straight after
  // a move writes nothing.
  void StartFigure(const TPoint2D& p) {
    Close();
    current_ = p;
  }
  void Line(const TPoint2D& p) {
    Open();
    sink_.LineTo(p);
    current_ = p;
  }
  void Cubic(const TPoint2D& c1, const TPoint2D& c2, const TPoint2D& p) {
    Open();
    sink_.CubicTo(c1, c2, p);
    current_ = p;
  }
  void Close() {
    if (open_) sink_.CloseFigure();
    open_ = false;
  }
  const TPoint2D& Current() const { return current_; }

 private:
  void Open() {
    if (!open_) sink_.MoveTo(current_);
    open_ = true;
  }

  IPathSink& sink_;
  TPoint2D current_{0, 0};
  bool open_ = false;
};

TPoint2D NodePoint(const TClipDot& d) { return {d.X, d.Y}; }

// Gives one cubic control from an end point and the quadratic control. From (0, 0) towards (0.3,
// 0.6) it yields about (0.2, 0.4); the caller does the same from the other end.
TPoint2D TowardControl(const TPoint2D& from, const TPoint2D& control) {
  return VecAdd(from, VecScale(VecSub(control, from), kTwoThirds));
}

}  // namespace

void TClipCrv::AddNode(uint8_t kind, float x, float y) {
  nodes_.push_back({x, y, kind});
  // 0 means not computed, so the next GetHash walks the nodes again.
  hash_.store(0, std::memory_order_relaxed);
}

const TClipDot* TClipCrv::GetNode(int32_t index) const {
  return index >= 0 && index < GetNodeCount() ? &nodes_[static_cast<size_t>(index)] : nullptr;
}

TRect2D TClipCrv::GetBounds() const {
  TRect2D r{kSafeDivideFailure, kSafeDivideFailure, -kSafeDivideFailure, -kSafeDivideFailure};
  for (const TClipDot& d : nodes_) {
    r.Left = std::min(r.Left, d.X);
    r.Top = std::min(r.Top, d.Y);
    r.Right = std::max(r.Right, d.X);
    r.Bottom = std::max(r.Bottom, d.Y);
  }
  return r;
}

uint32_t TClipCrv::GetHash() const {
  // Relaxed order is enough, because threads that race here compute the same number from the same
  // nodes.
  uint32_t hash = hash_.load(std::memory_order_relaxed);
  if (hash != 0) return hash;
  FnvStart(hash);
  for (const TClipDot& d : nodes_) {
    FnvAddInteger(hash, std::bit_cast<int32_t>(d.X));
    FnvAddInteger(hash, std::bit_cast<int32_t>(d.Y));
    FnvAddByte(hash, d.Kind);
  }
  hash_.store(hash, std::memory_order_relaxed);
  return hash;
}

void TClipCrv::BuildPath(IPathSink& sink) const {
  sink.SetFillMode(TPathFillMode::Alternate);
  TClipPathWriter path(sink);
  size_t figureStart = 0;
  TPoint2D cubic[3];
  int32_t collected = 0;
  for (size_t i = 0; i < nodes_.size(); ++i) {
    const TClipDot& node = nodes_[i];
    const TPoint2D p = NodePoint(node);
    switch (node.Kind) {
      case kClipDotMove:
        path.StartFigure(p);
        figureStart = i;
        collected = 0;
        break;
      case kClipDotLine:
        path.Line(p);
        collected = 0;
        break;
      case kClipDotQuadratic: {
        // The node after the last one is the figure's first.
        const TClipDot& next = i + 1 < nodes_.size() ? nodes_[i + 1] : nodes_[figureStart];
        // With controls at (0.2, 0.4) and (0.6, 0.4) this piece ends at (0.4, 0.4), which becomes
        // the current point the next piece starts from.
        const TPoint2D end = next.Kind == kClipDotQuadratic ? VecLerp(p, NodePoint(next), 0.5f) : NodePoint(next);
        path.Cubic(TowardControl(path.Current(), p), TowardControl(end, p), end);
        collected = 0;
        break;
      }
      case kClipDotCubic:
        // The index stays within 0 to 2, as the third point writes the cubic and resets the count.
        // A move, line or quadratic node drops an unfinished group; a skipped kind leaves it
        // waiting.
        cubic[collected++] = p;
        if (collected == 3) {
          path.Cubic(cubic[0], cubic[1], cubic[2]);
          collected = 0;
        }
        break;
      default:
        break;
    }
  }
  path.Close();
}

}  // namespace zn
