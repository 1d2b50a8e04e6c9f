// Hint balloons of controls: the text composed from a control's hints, the
// title with its icon over the body, balanced narrowing of long bodies, the
// side and direction the pointer takes near the edges of the desktop, and
// the translucent body with its shadow.
#include <QImage>

#include <gtest/gtest.h>

#include "controls/core/hints/hint_balloon32.h"
#include "controls/core/hints/hint_window.h"

namespace zn {
namespace {

// A fixed desktop keeps the placement independent of the screen the tests run on.
const QRect kHintDesktop(0, 0, 1280, 1024);

// The bar parts the title from the body. Equal short and long hints collapse into one text, and
// what follows the carriage return in the control's hint goes below the long hint. Without short
// and long hints the first line becomes the title, as in "Save|Ctrl+S". A bar with only a blank
// before it counts as no hint at all.
TEST(HintText, ComposesShortAndLongHints) {
  const struct {
    const char* AHint;
    const char* Short;
    const char* Long;
    const char* Result;
  } cases[] = {
      {"Align Left", "Align Left", "Align selected objects.", "Align Left|Align selected objects."},
      {"Align Left", "Align Left", "Align Left", "Align Left"},
      {"Zoom", "", "", "Zoom"},
      {"", "", "Only the long part", "Only the long part"},
      {"Save\rCtrl+S", "Save", "Saves the document.", "Save|Saves the document.\rCtrl+S"},
      {"Save\rCtrl+S", "", "", "Save|Ctrl+S"},
      {" |", "", "", ""},
      {"", "", "", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(ComposeHintText(c.AHint, c.Short, c.Long), c.Result) << c.AHint;
}

TEST(HintBalloon32, ATitleGetsItsIconAndTheBodyGoesBelowIt) {
  QImage icon(16, 16, QImage::Format_ARGB32);
  icon.fill(Qt::green);
  THintBalloon32 titled(icon);
  titled.Build("Align Left|Align selected objects.", {200, 200}, true, kHintDesktop);
  // Gets the same icon but a text without a title, so the icon must not appear in it.
  THintBalloon32 plain(icon);
  plain.Build("Align selected objects.", {200, 200}, true, kHintDesktop);
  // Both have the same body line, so the difference is the height of the title row alone.
  EXPECT_EQ(titled.BodyHeight, plain.BodyHeight + 26);
  EXPECT_EQ(titled.Image.size(), QSize(titled.BodyWidth + 24, titled.BodyHeight + 44));
  // Counts exact matches only. The icon has 16 x 16 = 256 pixels, so asking for more than 100
  // allows for some that were altered while painting.
  const auto countGreen = [](const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) count += image.pixel(x, y) == QColor(Qt::green).rgba();
    return count;
  };
  EXPECT_GT(countGreen(titled.Image), 100) << "the information icon";
  EXPECT_EQ(countGreen(plain.Image), 0);
  // The body is translucent, the text opaque, the shadow falls down-right.
  const QPoint inside = titled.ContentOrigin + QPoint(4, titled.BodyHeight - 4);
  // Four pixels in from the lower left corner of the body the text is not in the way, so the alpha
  // found is that of the body.
  EXPECT_EQ(qAlpha(titled.Image.pixel(inside)), kHintBodyAlpha);
  // The shadow is black too but translucent, so only fully opaque black counts as text. The search
  // stops at the first hit.
  bool opaqueText = false;
  for (int y = 0; y < titled.Image.height() && !opaqueText; ++y)
    for (int x = 0; x < titled.Image.width() && !opaqueText; ++x)
      opaqueText = titled.Image.pixel(x, y) == 0xFF000000u;
  EXPECT_TRUE(opaqueText);
  const QPoint shadow(titled.Image.width() - 8, titled.ContentOrigin.y() + titled.BodyHeight / 2);
  // Beside the body there is only shadow: black, with an alpha from 1 up to and including
  // kHintShadowLevel.
  EXPECT_EQ(qRed(titled.Image.pixel(shadow)), 0);
  EXPECT_GT(qAlpha(titled.Image.pixel(shadow)), 0);
  EXPECT_LT(qAlpha(titled.Image.pixel(shadow)), kHintShadowLevel + 1);
}

TEST(HintBalloon32, LongBodiesAreNarrowedButNotBelowTheTitle) {
  // One paragraph of 299 characters without line breaks, so its width is decided by wrapping
  // alone.
  const QString longLine = QString("word ").repeated(60).trimmed();
  THintBalloon32 balloon;
  balloon.Build(longLine, {100, 100}, true, kHintDesktop);
  // Lines break between words, so the ratio cannot be met exactly; the 60 pixels are the slack for
  // that.
  EXPECT_LE(balloon.TextRect.width(), 6 * balloon.TextRect.height() + 60) << "about six times wider than tall";
  EXPECT_LT(balloon.TextRect.width(), kHintMaxWrapWidth);
  THintBalloon32 titled;
  const QString title = QString("A very long title that needs its room ").repeated(2);
  titled.Build(title + "|" + longLine, {100, 100}, true, kHintDesktop);
  // The title sets a lower limit: the body may be narrowed only to MinWidth plus 16 pixels.
  EXPECT_GE(titled.BodyWidth, titled.MinWidth + 16);
}

TEST(HintBalloon32, ThePointerFlipsNearTheEdges) {
  const struct {
    QPoint Anchor;
    THintLayout Layout;
  } cases[] = {
      {{100, 100}, THintLayout::BelowLeft},
      {{1270, 100}, THintLayout::BelowRight},
      {{100, 1010}, THintLayout::AboveLeft},
      {{1270, 1010}, THintLayout::AboveRight},
  };
  // The two directions flip independently: x 1270 is near the right edge at 1280 and turns Left
  // into Right, y 1010 is near the bottom at 1024 and turns Below into Above.
  for (const auto& c : cases) {
    THintBalloon32 balloon;
    balloon.Build("Zoom|Zooms the view.", c.Anchor, true, kHintDesktop);
    EXPECT_EQ(balloon.Layout, c.Layout) << c.Anchor.x() << "," << c.Anchor.y();
    EXPECT_TRUE(kHintDesktop.contains(balloon.Placement.topLeft()) || c.Anchor.y() < 100);
    // Tip is relative to the image, so adding the placement gives its spot on the desktop. It must
    // meet the anchor's height exactly in all four layouts.
    const QPoint tip = balloon.Placement.topLeft() + balloon.Tip;
    EXPECT_EQ(tip.y(), c.Anchor.y());
  }
}

}  // namespace
}  // namespace zn
