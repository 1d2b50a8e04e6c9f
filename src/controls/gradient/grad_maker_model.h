#pragma once
// TGradMakerModel: the gradient maker without widgets. A picture, a line
// across it, the colours sampled along the line and the gradient that
// reduces them to a few nodes: the worst-fitting sample is made a node,
// again and again, until the blend between nodes is close enough or the
// node limit is reached.
//
// Points are in picture pixels. An empty picture, a line shorter than two
// pixels or one outside the picture gives no samples and no gradient.
#include <cstdint>
#include <vector>

#include "foundation/bitmap/bitmap32.h"
#include "geometry/vector2d.h"
#include "resources/gradient/grad_range.h"

namespace zn {

// Drag targets of the line.
enum TGradLineTarget : int32_t { glNone = -1, glStart = 1, glEnd = 2, glWhole = 3 };

class TGradMakerModel {
 public:
  TBitmap32 Picture;
  // 0 no line, 2 a line with two ends.
  int32_t LineState = 0;
  TPoint2D P0;
  TPoint2D P1;
  std::vector<uint32_t> Samples;
  std::vector<int32_t> Nodes;

  // A loaded picture: the line runs up the middle from the bottom row to
  // the top row and is sampled. A pasted picture: no line.
  void SetLoadedPicture(const TBitmap32& picture);
  void SetPastedPicture(const TBitmap32& picture);

  // Samples the line (see the header); Nodes become the two ends.
  void SampleLine();
  // The gradient of the samples with at most Limit + 2 nodes; null with
  // fewer than three samples.
  TRef<TGradRange> MakeGradient(int32_t limit);

  // The colour at a picture point, bilinear between the four pixels
  // around it (edge pixels repeat).
  uint32_t FilteredPixel(float x, float y) const;
};

// Which part of the line a view point Q grabs: E0 and E1 are the ends in
// view pixels, TwoEnds whether E1 counts. Within 8 pixels of an end grabs
// that end; beside the line (not beyond an end) grabs the whole line.
TGradLineTarget HitLine(const TPoint2D& q, const TPoint2D& e0, const TPoint2D& e1, bool twoEnds);

// With Ctrl held a dragged end lines up with the other end: horizontally
// when the horizontal distance is at least the vertical one.
TPoint2D AlignedEnd(const TPoint2D& end, const TPoint2D& other);

// Worst fit: the squared RGB distance (0..255 a channel) between a sample
// and the blend of the two node samples around it.
double BlendError(uint32_t sample, uint32_t a, uint32_t b, double t);

}  // namespace zn
