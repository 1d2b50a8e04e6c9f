/*
 * Turns the bounds of a source and the two base sizes of a clone into the matrices that place the
 * copies. MakeCloneFrame comes first and fixes the size of one copy; CloneLayoutOf then passes
 * that size to the layout of the kind. Results are built in a local and handed over at the end,
 * which is how a failure leaves the caller's output as it was.
 */
#include "effects/clone/clone_layout.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "foundation/checked_int.h"
#include "foundation/general_utils.h"
#include "geometry/transformed_bounds.h"
#include "geometry/vector2d.h"

namespace zn {

bool MakeCloneFrame(const TRect2D& bounds, float refSize, TCloneFrame& frame) {
  const float w = bounds.Right - bounds.Left;
  const float h = bounds.Bottom - bounds.Top;
  if (AlmostZero(w) || AlmostZero(h)) return false;
  // The smaller factor makes the larger side equal to refSize: bounds of 200 x 100 with refSize 50
  // give min(0.25, 0.5) and a frame of 50 x 25.
  const float c = std::min(refSize / w, refSize / h);
  TCloneFrame made;
  made.Width = c * w;
  made.Height = c * h;
  AffineRectToRect(bounds, TRect2D{0, 0, made.Width, made.Height}, made.Matrix);
  frame = made;
  return true;
}

bool MatrixCloneLayout(float frameWidth, float frameHeight, float width, float height, TCloneLayout& layout) {
  if (AlmostZero(frameWidth) || AlmostZero(frameHeight)) return false;
  auto count = [](float base, float frame, int32_t most) {
    if (frame >= base) return 1;
    return std::clamp(ClampedToInt(base / frame, 1), 1, most);
  };
  TCloneLayout made;
  made.Columns = count(width, frameWidth, kMaxCloneCopies);
  // Rows get what the columns leave of the limit, so the product stays within it.
  made.Rows = count(height, frameHeight, kMaxCloneCopies / made.Columns);
  // With a width of 100 and a frame of 30, three columns leave 10 for two gaps of 5, and the
  // copies start at 0, 35 and 70. A single column has no gap to divide by.
  made.GapX = made.Columns > 1 ? (width - made.Columns * frameWidth) / (made.Columns - 1) : 0;
  made.GapY = made.Rows > 1 ? (height - made.Rows * frameHeight) / (made.Rows - 1) : 0;
  for (int32_t j = 0; j < made.Rows; ++j)
    for (int32_t i = 0; i < made.Columns; ++i)
      made.Copies.push_back(TAffineMatrix{(frameWidth + made.GapX) * i, (frameHeight + made.GapY) * j, 1, 0, 0, 1});
  made.Local = {0, 0, std::max(frameWidth, width), std::max(frameHeight, height)};
  layout = std::move(made);
  return true;
}

bool CircleCloneLayout(float frameWidth, float frameHeight, float radius, float gapAngle, TCloneLayout& layout) {
  if (AlmostZero(frameWidth) || AlmostZero(frameHeight)) return false;
  const double pi = std::numbers::pi;
  // Half the angle one copy's width takes up at the radius. Width 20 and radius 10 give 45
  // degrees, so 180 / 45 allows 4 copies without a gap.
  double theta = std::atan2(std::max(frameWidth / 2.0, frameWidth * 0.05), static_cast<double>(radius));
  if (theta < 0) theta += 2 * pi;
  int32_t copies = 360;
  // An angle of almost zero keeps 360. The quotient is clamped as a double first, because casting
  // one beyond the int range is undefined.
  if (!AlmostZero(static_cast<float>(theta)))
    copies = std::clamp(static_cast<int32_t>(std::clamp(std::trunc((pi - gapAngle) / theta), -1e6, 1e6)), 2, 360);
  TCloneLayout made;
  made.Columns = copies;
  const TTriPoints box{{0, 0}, {frameWidth, 0}, {0, frameHeight}};
  const float w2 = frameWidth / 2;
  const float top = -radius - frameHeight;
  // The clone's rectangle holds the copies as they stand: a circle through
  // their outer corners would reach beyond them wherever no corner lies.
  TRect2D local{};
  for (int32_t k = 0; k < copies; ++k) {
    // The copies are spread evenly over the whole turn; the gap angle only lowers their number.
    const double a = k * 2 * pi / copies;
    const double ca = std::cos(a), sa = std::sin(a);
    auto turn = [&](float x, float y) {
      return TPoint2D{static_cast<float>(x * ca - y * sa), static_cast<float>(x * sa + y * ca)};
    };
    TAffineMatrix m;
    const TTriPoints placed{turn(-w2, top), turn(w2, top), turn(-w2, -radius)};
    AffineMapTriPoints(box, placed, m);
    made.Copies.push_back(m);
    const TRect2D standing = TriPointsBoundingRect(placed);
    local = k == 0 ? standing : RectUnion(local, standing);
  }
  made.Local = local;
  layout = std::move(made);
  return true;
}

bool SingleCloneLayout(float frameWidth, float frameHeight, TCloneLayout& layout) {
  if (AlmostZero(frameWidth) || AlmostZero(frameHeight)) return false;
  TCloneLayout made;
  made.Copies.push_back(TAffineMatrix{});
  made.Local = {0, 0, frameWidth, frameHeight};
  layout = std::move(made);
  return true;
}

bool CloneLayoutOf(int32_t kind, const TCloneFrame& frame, float base0, float base1, TCloneLayout& layout) {
  if (kind == kCloneMatrix) return MatrixCloneLayout(frame.Width, frame.Height, base0, base1, layout);
  if (kind == kCloneCircle) return CircleCloneLayout(frame.Width, frame.Height, base0, base1, layout);
  return SingleCloneLayout(frame.Width, frame.Height, layout);
}

}  // namespace zn
