#pragma once
// One clip-art shape of a vector palette: closed figures made of nodes in
// the unit square. A node's kind says what it is:
//   0  starts a new figure at the point
//   1  a straight line to the point
//   2  a quadratic control point (two in a row meet at their midpoint)
//   3  a cubic control point (three in a row: two controls, the end point)
// Other kinds are skipped when the outline is built.
#include <atomic>
#include <cstdint>
#include <vector>

#include "foundation/release_obj.h"
#include "geometry/curve/path_sink.h"
#include "geometry/vector2d.h"

namespace zn {

inline constexpr uint8_t kClipDotMove = 0;
inline constexpr uint8_t kClipDotLine = 1;
inline constexpr uint8_t kClipDotQuadratic = 2;
inline constexpr uint8_t kClipDotCubic = 3;

struct TClipDot {
  float X = 0;
  float Y = 0;
  uint8_t Kind = kClipDotMove;
};

class TClipCrv : public TRefObj, public IPathSource {
 public:
  void AddNode(uint8_t kind, float x, float y);
  // Null when Index is out of range.
  const TClipDot* GetNode(int32_t index) const;
  int32_t GetNodeCount() const { return static_cast<int32_t>(nodes_.size()); }

  // The smallest rectangle holding every node (control points included); a
  // shape without nodes gives the inverted rectangle (left and top
  // 2147483648, right and bottom -2147483648).
  TRect2D GetBounds() const;
  // FNV-1a over each node's X and Y bit patterns (low byte first) and kind;
  // remembered once computed (a hash of 0 is computed again each time).
  uint32_t GetHash() const;
  // Plays the outline into Sink: alternate fill, every figure closed,
  // quadratic pieces raised to cubics.
  void BuildPath(IPathSink& sink) const;

  // IPathSource: GetBounds and BuildPath.
  TRect2D GetPathBounds() const override { return GetBounds(); }
  void ReadPath(IPathSink& sink) const override { BuildPath(sink); }

 private:
  std::vector<TClipDot> nodes_;
  // Pick lists ask from painting threads, so the cache is atomic.
  mutable std::atomic<uint32_t> hash_{0};
};

}  // namespace zn
