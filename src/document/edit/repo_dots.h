#pragma once
// The handle images of the transform frame: one strip of nine 32 x 32
// images, white shapes on black so that an inverting copy changes only the
// shape's pixels. 0 a filled square, 1 a small diagonal cross, 2 a ring
// with a dot, 3, 5, 7 and 8 curved double arrows for the top-left,
// top-right, bottom-right and bottom-left corners, 4 a horizontal and 6 a
// vertical double arrow.
#include <array>
#include <cstdint>

#include <QImage>

namespace zn {

inline constexpr int32_t kRepoDotSize = 32;
inline constexpr int32_t kRepoDotCount = 9;

// The strip, 288 x 32, opaque ARGB.
QImage MakeRepoDots();
// The strip cut into its images (image i from x = 32 i).
std::array<QImage, kRepoDotCount> CutRepoDots(const QImage& strip);

}  // namespace zn
