/*
 * Tests an icon made of up to five pictures and the rule that picks one for a button's state.
 * ChooseIconState works on flags for the pictures present and is checked from a table;
 * TMultiStateIcon holds the pictures with their sizes, and DrawMultiStateIcon puts the choice on a
 * painter. Solid squares in different colours show by one pixel which picture was drawn.
 */
#include "controls/core/multi_state_icon.h"

#include <QPainter>
#include <gtest/gtest.h>

#include "controls/core/icon_fixtures.h"

namespace zn {
namespace {

using test::SolidIcon;

// The flags follow the order of the picture states: the first is the normal picture, the fourth
// on-hot and the last grey.
constexpr std::array<bool, 5> kAll = {true, true, true, true, true};
constexpr std::array<bool, 5> kNormalOnly = {true, false, false, false, false};
constexpr std::array<bool, 5> kNoGray = {true, true, true, true, false};
constexpr std::array<bool, 5> kNoOnHot = {true, true, true, false, false};

TEST(IconStateRule, PicksThePictureForEveryState) {
  struct TCase {
    std::array<bool, 5> Present;
    bool Hot, Disabled, On;
    TIconChoice Expected;
  };
  // The second field of the choice asks for the disabled look. Disabled beats hot: a grey picture
  // is taken whether or not the button is on, and without one the on state decides between the on
  // and normal pictures, with the look set. The last row has no pictures yet still gets isNormal,
  // so a choice can name a picture that is absent.
  const TCase cases[] = {
      {kAll, false, false, false, {isNormal, false}},
      {kAll, true, false, false, {isHot, false}},
      {kAll, false, false, true, {isOn, false}},
      {kAll, true, false, true, {isOnHot, false}},
      {kAll, false, true, false, {isGray, false}},        // grey in its own colours
      {kAll, true, true, true, {isGray, false}},
      {kNoGray, true, true, false, {isNormal, true}},     // hot ignored while disabled
      {kNoGray, true, true, true, {isOn, true}},          // on picture in the disabled look
      {kNoOnHot, true, false, true, {isOn, false}},       // no on-hot: the on picture
      {kNormalOnly, true, false, true, {isNormal, false}},
      {{false, false, false, false, false}, true, false, false, {isNormal, false}},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    const TCase& c = cases[i];
    EXPECT_EQ(ChooseIconState(c.Present, c.Hot, c.Disabled, c.On), c.Expected);
  }
}

TEST(MultiStateIcon, SizeFollowsThePictureSetLastAndMaxSizeTheLargest) {
  TMultiStateIcon icon;
  EXPECT_EQ(icon.Size(), 0);
  icon.SetPicture(isNormal, SolidIcon(32, 0xFF0000FF));
  icon.SetPicture(isHot, SolidIcon(16, 0xFF00FF00));
  EXPECT_EQ(icon.Size(), 16);
  EXPECT_EQ(icon.MaxSize(), 32);
  // Setting a picture overwrites Size even when the picture is empty; the sizes go 32, 16, 0 while
  // the 32-pixel picture still sets MaxSize.
  icon.SetPicture(isOn, TIconPicture());
  EXPECT_EQ(icon.Size(), 0) << "an empty picture has width 0";
  EXPECT_EQ(icon.MaxSize(), 32);
  icon.FillPicture(isGray, SolidIcon(48, 0xFF808080));
  EXPECT_EQ(icon.Size(), 0) << "filling in keeps Size";
}

TEST(MultiStateIcon, AssignCopiesPicturesAndTakesTheSourceSize) {
  TMultiStateIcon source;
  source.SetPicture(isNormal, SolidIcon(24, 0xFF112233));
  source.SetPicture(isGray, SolidIcon(24, 0xFF445566));
  // No picture is 7 wide, so a copy with Size 7 must have taken the number from the source and not
  // worked it out from the pictures.
  source.SetSize(7);
  TMultiStateIcon copy;
  // The source has no hot picture, so this one must be gone after Assign: the whole set is
  // replaced, not merged.
  copy.SetPicture(isHot, SolidIcon(16, 0xFFFFFFFF));
  copy.Assign(source);
  EXPECT_EQ(copy.Size(), 7);
  EXPECT_EQ(copy.Present(), (std::array<bool, 5>{true, false, false, false, true}));
  EXPECT_EQ(copy.Pic_Gray().Image().pixel(0, 0), 0xFF445566u);
  EXPECT_EQ(copy.MaxSize(), 24);
}

// Draws at (2, 3) on a clear 20 x 20 image. A 16-pixel picture then covers x 2 to 17 and y 3 to
// 18, which leaves a clear border to test against.
QImage Draw(const TMultiStateIcon* icon, bool hot, bool disabled, bool on) {
  QImage target(20, 20, QImage::Format_ARGB32);
  target.fill(Qt::transparent);
  QPainter p(&target);
  DrawMultiStateIcon(p, icon, 2, 3, hot, disabled, on);
  return target;
}

TEST(MultiStateIcon, DrawsTheChosenPictureAtItsPlace) {
  TMultiStateIcon icon;
  icon.SetPicture(isNormal, SolidIcon(16, 0xFF0000FF));
  icon.SetPicture(isHot, SolidIcon(16, 0xFFFF0000));
  const QImage hot = Draw(&icon, true, false, false);
  EXPECT_EQ(hot.pixel(2, 3), 0xFFFF0000u);
  EXPECT_EQ(hot.pixel(17, 18), 0xFFFF0000u);
  EXPECT_EQ(qAlpha(hot.pixel(1, 3)), 0);
  // Disabled without a grey picture: the normal picture, no longer its own blue.
  EXPECT_NE(Draw(&icon, true, true, false).pixel(5, 5), 0xFF0000FFu);
  icon.SetPicture(isGray, SolidIcon(16, 0xFF808080));
  EXPECT_EQ(Draw(&icon, true, true, false).pixel(5, 5), 0xFF808080u);
}

TEST(MultiStateIcon, DrawsNothingWithoutIconOrNormalPicture) {
  TMultiStateIcon onlyHot;
  onlyHot.SetPicture(isHot, SolidIcon(16, 0xFFFF0000));
  // The casts give both list entries one type, which the braced list needs. The second icon is
  // drawn while not hot, so its hot picture is not chosen and nothing is left to draw.
  for (const TMultiStateIcon* icon : {static_cast<const TMultiStateIcon*>(nullptr), static_cast<const TMultiStateIcon*>(&onlyHot)}) {
    const QImage drawn = Draw(icon, false, false, false);
    EXPECT_EQ(qAlpha(drawn.pixel(5, 5)), 0);
  }
}

}  // namespace
}  // namespace zn
