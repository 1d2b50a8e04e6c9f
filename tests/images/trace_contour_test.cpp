// Outlines traced from transparency: the soft cut-out, the contour around
// drawn objects, and the outline of what an image's mask shows.
#include <gtest/gtest.h>

#include <cmath>

#include "foundation/document_lock.h"
#include "images/trace/contour_trace.h"
#include "support/image_pictures.h"

namespace zn {
namespace {

// A 100 x 100 picture: an opaque disc of radius 30 around (50, 50) on
// transparent black.
TBitmap32 Disc() {
  return PaintedBitmap(100, 100, [](int32_t x, int32_t y) {
    return std::hypot(x - 49.5, y - 49.5) < 30 ? Color32(200, 40, 40) : TColor32(0);
  });
}

void ExpectDiscBounds(const TRect2D& r, float centre, float radius, float tolerance) {
  EXPECT_NEAR(r.Left, centre - radius, tolerance);
  EXPECT_NEAR(r.Right, centre + radius, tolerance);
  EXPECT_NEAR(r.Top, centre - radius, tolerance);
  EXPECT_NEAR(r.Bottom, centre + radius, tolerance);
}

TEST(ContourTrace, TheSoftCutOutRemovesTheSurroundings) {
  TBitmap32 bitmap = Disc();
  AlphaToSoftMask(bitmap, 0);
  EXPECT_EQ(bitmap.Pixel(50, 50), 0xFFFFFFFFu);
  EXPECT_EQ(bitmap.Pixel(2, 2), 0u);
  EXPECT_EQ(bitmap.Pixel(95, 50), 0u);
  // A hole not joined to the corner stays: only the surroundings go.
  TBitmap32 ring = PaintedBitmap(60, 60, [](int32_t x, int32_t y) {
    const double r = std::hypot(x - 29.5, y - 29.5);
    return r < 25 && r > 10 ? Color32(0, 0, 0) : TColor32(0);
  });
  AlphaToSoftMask(ring, 0);
  EXPECT_EQ(ring.Pixel(30, 30), 0xFFFFFFFFu) << "the hole is inside the cut";
  EXPECT_EQ(ring.Pixel(1, 1), 0u);
}

TEST(ContourTrace, ObjectsAreCutAroundWhatTheyShow) {
  CreateDocumentLock();
  // The disc placed at 0.5 mm a pixel from (10, 10): 30 mm across.
  const TRef<TznImageShape> image = PictureObject(Disc(), {10, 10}, 0.5f);
  const TRef<TCompoundGeo> contour =
      TraceObjectsContour({TRef<IInterface>(static_cast<IznLinkObj*>(image.get()))}, 300 / 25.4f);
  ASSERT_TRUE(contour);
  EXPECT_EQ(contour->GetCurve(0)->Color, 0x10000000u);
  ExpectDiscBounds(contour->GetBounds(), 35, 15, 0.8f);
  EXPECT_FALSE(TraceObjectsContour({}, 10));
}

TEST(ContourTrace, AMasksOutlineFollowsWhatShows) {
  const TRef<TznImageShape> image = PictureObject(Disc());
  const TRef<TZnLink> traced = TraceImageMask(*image);
  ASSERT_TRUE(traced);
  ASSERT_EQ(traced->GetChildCount(), 1) << "the disc, not its surroundings";
  const TRect2D r = dynamic_cast<ISizeable*>(traced->GetChildObj(0))->GetBounds(nullptr);
  ExpectDiscBounds(r, 50, 30, 1.5f);
}

}  // namespace
}  // namespace zn
