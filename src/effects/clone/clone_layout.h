#pragma once
// Where a clone draws its copies. Every kind places copies of a frame box
// rather than of the raw source: the source's bounds B scaled so that the
// larger side stays at the size the source had when it was bound (RefSize),
// so resizing the source keeps the clone's copies the same size. A copy's
// transform is the frame matrix, then its layout matrix, then the clone's
// placement.
//
// Kinds: 0 one copy, 1 a matrix of copies filling a W x H rectangle, 2
// copies around a circle of radius R leaving a gap angle G, 3 a page.
// Every function answers false (outputs untouched) when the frame or the
// layout fails: a source of (almost) zero width or height.
#include <cstdint>
#include <vector>

#include "geometry/affine_matrix.h"

namespace zn {

inline constexpr int32_t kCloneSingle = 0;
inline constexpr int32_t kCloneMatrix = 1;
inline constexpr int32_t kCloneCircle = 2;
inline constexpr int32_t kClonePage = 3;

// The most copies a matrix clone lays out: a base rectangle read from a file
// may be any size, and every copy is a matrix kept and drawn.
inline constexpr int32_t kMaxCloneCopies = 65536;

struct TCloneFrame {
  TAffineMatrix Matrix;  // B onto the frame box (0, 0, Width, Height)
  float Width = 0;
  float Height = 0;
};

struct TCloneLayout {
  std::vector<TAffineMatrix> Copies;  // layout matrices, in drawing order
  TRect2D Local{};                    // the clone's own rectangle
  int32_t Columns = 1;
  int32_t Rows = 1;
  float GapX = 0;
  float GapY = 0;
};

bool MakeCloneFrame(const TRect2D& bounds, float refSize, TCloneFrame& frame);
// Columns and rows from W and H (Trunc(W / W0), at least 1, together at
// most kMaxCloneCopies), the gaps spreading the remainder; row by row, each
// row from column 0.
bool MatrixCloneLayout(float frameWidth, float frameHeight, float width, float height, TCloneLayout& layout);
// As many copies as fit around the circle less the gap (2 to 360), each
// standing on the circle above the centre before it is turned, its bottom
// edge towards the centre.
bool CircleCloneLayout(float frameWidth, float frameHeight, float radius, float gapAngle, TCloneLayout& layout);
// Kinds 0 and 3: one copy in the frame box.
bool SingleCloneLayout(float frameWidth, float frameHeight, TCloneLayout& layout);
// The layout of Kind from the frame and the two base sizes.
bool CloneLayoutOf(int32_t kind, const TCloneFrame& frame, float base0, float base1, TCloneLayout& layout);

}  // namespace zn
