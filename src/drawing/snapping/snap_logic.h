#pragma once
// Measuring routines that pull a dragged rectangle or a placed point onto a
// nearby target. Each call compares the edges and centres of the moving
// rectangle (or the point) with those of one target rectangle and keeps, per
// axis, the best candidate so far in a TSnapData record. A snap provider
// clears the record once, runs the routines against every target and hands
// the record to whoever moves the object, who adds OffsetX and OffsetY.
//
// Scale converts document distances into pixels (pixels per document unit):
// every distance is measured in pixels, so snapping feels the same at every
// zoom.
#include <cstdint>
#include <initializer_list>
#include <string>

#include "geometry/vector2d.h"

namespace zn {

enum TSnapEdge : uint8_t { seNone, seLeft, seTop, seRight, seBottom, seCenterX, seCenterY };

// A set of edges: one byte, bit n for edge n.
class TSnapEdges {
 public:
  constexpr TSnapEdges() = default;
  constexpr TSnapEdges(std::initializer_list<TSnapEdge> edges) {
    for (TSnapEdge e : edges) Include(e);
  }
  static constexpr TSnapEdges FromBits(uint8_t bits) {
    TSnapEdges s;
    s.bits_ = bits;
    return s;
  }

  constexpr uint8_t Bits() const { return bits_; }
  constexpr bool Empty() const { return bits_ == 0; }
  constexpr bool Contains(TSnapEdge e) const { return (bits_ & Bit(e)) != 0; }
  constexpr void Include(TSnapEdge e) { bits_ |= Bit(e); }
  friend constexpr bool operator==(TSnapEdges, TSnapEdges) = default;

 private:
  static constexpr uint8_t Bit(TSnapEdge e) { return static_cast<uint8_t>(1u << e); }
  uint8_t bits_ = 0;
};

static_assert(sizeof(TSnapEdges) == 1);

// Weight and coordinate of "no candidate yet"; any candidate within reach
// weighs less.
inline constexpr float kSnapNoCandidate = 2147483648.0f;
// Reach of snapping in pixels.
inline constexpr float kSnapReachPixels = 8.0f;

// The best candidate per axis. The member initialisers are the cleared state.
struct TSnapData {
  // Edges that snapped; filled by the snap provider after a run (non-zero
  // means something snapped).
  TSnapEdges SnappedEdges;
  TSnapEdge XEdge = seNone;  // moving edge that snapped horizontally
  TSnapEdge YEdge = seNone;  // moving edge that snapped vertically
  TSnapEdge XTargetEdge = seNone;
  TSnapEdge YTargetEdge = seNone;
  float SnapX = kSnapNoCandidate;  // target coordinates
  float SnapY = kSnapNoCandidate;
  float OffsetX = 0.0f;  // shift to add to the moving object
  float OffsetY = 0.0f;
  float DistX = kSnapNoCandidate;  // weight of the best candidate (smaller is better)
  float DistY = kSnapNoCandidate;
  std::string XHint;  // names of the targets, shown to the user
  std::string YHint;
};

// What snap providers pass around: the moving rectangle, the zoom and the
// moving edges to try.
struct TSnapRequest {
  TRect2D Rect{};
  float Scale = 1.0f;
  TSnapEdges Edges;
};

// Clears Data: no edges, no candidates, no offsets, no hints.
void InitSnapData(TSnapData& data);

// The squared pixel distance of (DX, DY) plus one; kSnapNoCandidate beyond
// reach (farther than 8 pixels).
float SnapWeight(float scale, float dx, float dy);

// How strongly Value is pulled onto Target: Offset := Target - Value and a
// Strength that falls from 1 at distance 0 to 0 at 40 pixels, raised to 1
// above 0.5. False (Offset and Strength 0) farther than 40 pixels.
bool SnapStrength(float scale, float target, float value, float& offset, float& strength);

// Snaps the moving edges of Moving onto the target edges of Target. Per axis
// the moving centre, then the near edge (left / top), then the far edge
// (right / bottom) is tried, and the first one that finds a candidate better
// than the one in Data stops the row. Nothing unless the rectangles overlap
// or lie within reach of each other on both axes. Scale 0 is an assertion
// failure that leaves Data unchanged.
void SnapRectToRect(const TRect2D& moving, const TRect2D& target, TSnapEdges movingEdges, TSnapData& data,
                    const std::string& hint, TSnapEdges targetEdges, float scale);

// Snaps P on each axis onto the target edges of Target; the point counts as
// the moving centre. Nothing unless P lies within reach of Target (border
// included). Scale 0 is an assertion failure that leaves Data unchanged.
void SnapPointToRect(const TPoint2D& p, const TRect2D& target, TSnapEdges targetEdges, TSnapData& data,
                     const std::string& hint, float scale);

}  // namespace zn
