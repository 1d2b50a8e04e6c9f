/*
 * Tests a list of equally sized pictures: making it, adding to it, converting it and drawing from
 * it. Additions return the new index, which Image and Draw then take; an index outside the list
 * gives a null image or draws nothing. Pixels are read back from the stored images or from a
 * transparent target to see what arrived.
 */
#include "controls/core/image_list.h"

#include <QPainter>
#include <gtest/gtest.h>

#include "controls/core/icon_fixtures.h"

namespace zn {
namespace {

using test::SolidImage;

TEST(ImageList, ListsWithoutAreaCannotBeMade) {
  for (const auto& [w, h] : {std::pair{0, 16}, std::pair{16, 0}, std::pair{-4, 16}}) {
    try {
      TImageList list(w, h);
      // Reached when the constructor did not throw; the failure is recorded and the loop goes on
      // to the next size.
      ADD_FAILURE() << w << " x " << h;
    } catch (const EInvalidOperation& e) {
      EXPECT_STREQ(e.what(), "InvalidImageList");
    }
  }
}

TEST(ImageList, IconsAreStretchedAndBitmapsCut) {
  TImageList list(16, 16);
  EXPECT_EQ(list.AddIcon(SolidImage(32, 0xFF112233)), 0);
  QImage wide(40, 8, QImage::Format_RGB32);
  wide.fill(0xFF445566);
  EXPECT_EQ(list.AddBitmap(wide, 24), 1);
  // A null icon is refused with -1 and takes no place, so the count stays at 2.
  EXPECT_EQ(list.AddIcon(QImage()), -1);
  EXPECT_EQ(list.Count(), 2);
  EXPECT_EQ(list.Image(0).size(), QSize(16, 16));
  // The last pixel of the 32-pixel icon's stored copy still has its colour, as scaling a solid
  // square leaves it solid.
  EXPECT_EQ(list.Image(0).pixel(15, 15), 0xFF112233u);
  EXPECT_EQ(list.Image(1).pixel(15, 7), 0xFF445566u);
  EXPECT_EQ(qAlpha(list.Image(1).pixel(15, 8)), 0) << "below a short bitmap stays clear";
  EXPECT_TRUE(list.Image(2).isNull());
  EXPECT_TRUE(list.Image(-1).isNull());
}

TEST(ImageList, ConvertingKeepsSizeStepAndImages) {
  TImageList list(24, 24, false, 7);
  list.AddIcon(SolidImage(24, 0xFF00FF00));
  list.AddIcon(SolidImage(24, 0xFF0000FF));
  ConvertImageListTo32Bit(list);
  EXPECT_EQ(list.Width(), 24);
  EXPECT_FALSE(list.Masked());
  EXPECT_EQ(list.GrowStep(), 7);
  ASSERT_EQ(list.Count(), 2);
  EXPECT_EQ(list.Image(1).pixel(0, 0), 0xFF0000FFu);
}

TEST(ImageList, DrawingOutsideTheListDoesNothing) {
  TImageList list(16, 16);
  list.AddIcon(SolidImage(16, 0xFFFF0000));
  QImage target(16, 16, QImage::Format_ARGB32);
  target.fill(Qt::transparent);
  QPainter p(&target);
  // The list holds one image, so 1 is the first index past the end.
  list.Draw(p, 1, 0, 0);
  list.Draw(p, -1, 0, 0);
  EXPECT_EQ(qAlpha(target.pixel(8, 8)), 0);
  list.Draw(p, 0, 0, 0, false);
  EXPECT_NE(target.pixel(8, 8), 0xFFFF0000u) << "the disabled look";
  // The picture is opaque, so drawing it normally covers what the disabled look left on the
  // target.
  list.Draw(p, 0, 0, 0);
  EXPECT_EQ(target.pixel(8, 8), 0xFFFF0000u);
}

}  // namespace
}  // namespace zn
