#pragma once
// TBorderMap: the undecided pixels of a three-colour guide image (trimap)
// as a graph whose values are solved from two fixed sets of seeds. Opaque
// black trimap pixels are no nodes; pure red pixels are fixed inside (+1),
// pure blue ones fixed outside (-1), all others (the green guide band)
// start undecided (0). Neighbours are linked with weights that fall with
// the colour distance of their image pixels, so the seeds' signs spread
// into the band along similar colours and stop at edges.
#include <cstdint>
#include <vector>

#include "foundation/bitmap/bitmap32.h"

namespace zn {

inline constexpr TColor32 kTrimapNone = 0xFF000000;
inline constexpr TColor32 kTrimapInside = 0xFFFF0000;
inline constexpr TColor32 kTrimapOutside = 0xFF0000FF;

struct TFloatingPixel {
  int32_t Index = 0;  // X + Y * W in the image
  float Value = 0;    // -1 outside .. +1 inside
  float NextValue = 0;
  float WeightLeft = 0, WeightRight = 0, WeightUp = 0, WeightDown = 0;
  float WeightSum = 0;  // -1 for a fixed node
  // Neighbour nodes by their index in Pixels; -1 for none.
  int32_t Left = -1, Right = -1, Up = -1, Down = -1;

  bool Fixed() const { return WeightSum == -1.0f; }
};

class TBorderMap {
 public:
  // Trimap and Image of the same size; the common part of other sizes.
  TBorderMap(const TBitmap32& trimap, const TBitmap32& image);

  // One iteration each; the sum of the squared value changes.
  // Propagate: every free node takes the strongest of its own value and its
  // neighbours' values times their link weights.
  float Propagate();
  // Relax: every free node takes the weighted mean of itself and its
  // neighbours (as 0..1 values), all from the previous step's values.
  float Relax(float rate);
  // Propagate, then Relax at Rate, each until a step changes less than 0.1
  // or 50 times.
  void Solve(float rate);

  std::vector<TFloatingPixel> Pixels;
};

}  // namespace zn
