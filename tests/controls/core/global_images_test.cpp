/*
 * Registers multi-state icon sets and single named icons and follows them back through the handles
 * returned to list indices and painted pixels. The pictures of a set are appended to the shared
 * list of their size, and a handle together with a size and state flags selects one of them.
 * Handles of sets count up from 0x40000, while those of named icons hold a size code above the low
 * 16 bits and the list index in them. Each test starts with a fresh registry, so exact handles and
 * indices can be expected.
 */
#include "controls/core/global_images.h"

#include <QPainter>
#include <gtest/gtest.h>
#include <map>

#include "controls/core/icon_fixtures.h"
#include "controls/core/icon_resources.h"

namespace zn {
namespace {

using test::SolidIcon;
using test::SolidImage;

// Named icons of any size, drawn in one colour.
class TFakeIcons : public IIconResources {
 public:
  // rfind from position 0 only tests the start of the name, so "Missing" and the empty name give a
  // null image and play the absent resource.
  QImage LoadIcon(const std::string& name, int32_t size) const override {
    return name.rfind("OM_", 0) == 0 ? SolidImage(size, 0xFF00AA00) : QImage();
  }
};

// Each state has its own opaque colour, so a drawn pixel tells which state was chosen.
TMultiStateIcon SetOf(int32_t size) {
  TMultiStateIcon icon;
  icon.SetPicture(isNormal, SolidIcon(size, 0xFF0000FF));
  icon.SetPicture(isHot, SolidIcon(size, 0xFFFF0000));
  icon.SetPicture(isGray, SolidIcon(size, 0xFF808080));
  return icon;
}

class GlobalImagesTest : public testing::Test {
 protected:
  // Must stay above images_, which takes its address on construction and is destroyed before it.
  TFakeIcons icons_;
  TGlobalImages images_{&icons_};
};

TEST_F(GlobalImagesTest, SetsFillOnlyTheRowOfTheirSize) {
  const TMultiStateIcon icon = SetOf(24);
  const int32_t handle = images_.RegisterIconSet(&icon);
  EXPECT_EQ(handle, 0x40000);
  EXPECT_EQ(images_.GetGlobalIconIndex(handle, 24, false, false, false), 0);
  EXPECT_EQ(images_.GetGlobalIconIndex(handle, 24, true, false, false), 1);
  // Hot and grey are both asked for here, and grey wins.
  EXPECT_EQ(images_.GetGlobalIconIndex(handle, 24, true, true, false), 2) << "the grey picture, added third";
  // The set has 24-pixel pictures only; another size gives -1 and not the nearest picture.
  EXPECT_EQ(images_.GetGlobalIconIndex(handle, 16, false, false, false), -1);
  EXPECT_EQ(images_.List(1).Count(), 3);
  EXPECT_EQ(images_.List(0).Count(), 0);
  // Registering the same set again is not recognised as a repeat: it gets the next handle.
  EXPECT_EQ(images_.RegisterIconSet(&icon), 0x40001);
}

TEST_F(GlobalImagesTest, RefusesHandlesAndSizesItDoesNotKnow) {
  const TMultiStateIcon icon = SetOf(16);
  const int32_t handle = images_.RegisterIconSet(&icon);
  // Only 0x40000 is registered. The first three values lie below the range of sets, the last two
  // inside it but past its end.
  for (const int32_t bad : {-1, 0, 1, 0x40001, 0x4FFFF}) EXPECT_EQ(images_.GetGlobalIconIndex(bad, 16, false, false, false), -1) << bad;
  EXPECT_EQ(images_.GetGlobalIconIndex(handle, 20, false, false, false), -1);
}

TEST_F(GlobalImagesTest, SetsWithNothingToAddGiveNoHandleAndNoRecord) {
  TMultiStateIcon empty;
  EXPECT_EQ(images_.RegisterIconSet(nullptr), -1);
  EXPECT_EQ(images_.RegisterIconSet(&empty), -1);
  TMultiStateIcon emptyPictures;
  // A size alone, without pictures, does not make a set worth recording.
  emptyPictures.SetSize(16);
  EXPECT_EQ(images_.RegisterIconSet(&emptyPictures), -1);
  // 32-pixel icons in a set of size 48 are not taken.
  TMultiStateIcon wrongIcons = SetOf(32);
  wrongIcons.SetSize(48);
  EXPECT_EQ(images_.RegisterIconSet(&wrongIcons), -1);
  // The pictures and the set agree on 20 here, but there is no list for that size.
  TMultiStateIcon oddSize = SetOf(20);
  EXPECT_EQ(images_.RegisterIconSet(&oddSize), -1);
  // None of the five refusals above may leave a record behind.
  EXPECT_TRUE(images_.IconSets().empty());
}

TEST_F(GlobalImagesTest, BitmapsAreAddedByTheirDepth) {
  TMultiStateIcon icon;
  icon.SetPicture(isOn, TIconPicture::FromBitmap(SolidImage(20, qRgba(0, 0, 255, 255)), 32));
  QImage translucent = SolidImage(16, qRgba(255, 0, 0, 128));
  icon.SetPicture(isNormal, TIconPicture::FromBitmap(translucent, 32));
  icon.SetPicture(isHot, TIconPicture::FromBitmap(SolidImage(16, qRgba(0, 255, 0, 255)), 24));
  const int32_t handle = images_.RegisterIconSet(&icon);
  // The 20-pixel bitmap was set first but takes no place in any list, so the normal picture is
  // image 0 and the hot one image 1.
  EXPECT_EQ(images_.List(0).Image(0).pixel(3, 3), qRgba(255, 0, 0, 128)) << "32-bit bitmaps keep their alpha";
  EXPECT_EQ(images_.List(0).Image(1).pixel(3, 3), qRgba(0, 255, 0, 255));
  EXPECT_EQ(images_.IconSets()[0].Index[0][isOn], -1) << "a 32-bit bitmap that cannot be an icon is absent";
  // The entry for isOn is -1, so the lookup falls back to the normal picture at index 0.
  EXPECT_EQ(images_.GetGlobalIconIndex(handle, 16, false, false, true), 0);
}

TEST_F(GlobalImagesTest, ResourceHandlesCarryTheSizeCode) {
  // Five rounds fill places 0 to 4 in three lists, so the next icon lands at 5 in each. The handle
  // adds the size code to it: nothing for 16, 0x10000 for 24, 0x30000 for 48.
  for (int i = 0; i < 5; ++i)
    for (int32_t size : {16, 24, 48}) images_.RegisterResourceIcon("OM_Fill", size);
  EXPECT_EQ(images_.RegisterResourceIcon("OM_Group", 16), 5);
  EXPECT_EQ(images_.RegisterResourceIcon("OM_Group", 24), 0x10005);
  EXPECT_EQ(images_.RegisterResourceIcon("OM_Group", 48), 0x30005);
  EXPECT_EQ(images_.RegisterResourceIcon("OM_Group", 20), -1);
  EXPECT_EQ(images_.RegisterResourceIcon("", 16), -1);
  EXPECT_EQ(images_.RegisterResourceIcon("Missing", 16), -1);
  // In a caller's own list the result is a plain index into that list, so it starts at 0 although
  // the shared 16-pixel list already holds six images.
  TImageList own(16, 16);
  EXPECT_EQ(images_.AddResourceIcon("OM_Text", own, 16), 0);
  EXPECT_EQ(images_.AddResourceIcon("Missing", own, 16), -1);
  EXPECT_TRUE(images_.LoadResourceIcon("Missing", 32).isNull());
  EXPECT_EQ(images_.LoadResourceIcon("OM_Text", 32).size(), QSize(32, 32));
}

TEST_F(GlobalImagesTest, DrawsTheStateImageOfTheList) {
  TMultiStateIcon icon = SetOf(16);
  const int32_t handle = images_.RegisterIconSet(&icon);
  QImage target(16, 16, QImage::Format_ARGB32);
  target.fill(Qt::transparent);
  QPainter p(&target);
  images_.DrawGlobalIcon(p, handle, 0, 0, 16, true, false, false);
  EXPECT_EQ(target.pixel(8, 8), 0xFFFF0000u);
  // Painted over the red without clearing; the grey picture is opaque, so it hides what was there.
  images_.DrawGlobalIcon(p, handle, 0, 0, 16, true, true, false);
  EXPECT_EQ(target.pixel(8, 8), 0xFF808080u);
}

}  // namespace
}  // namespace zn
