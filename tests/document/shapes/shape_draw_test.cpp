/*
 * Tests how a shape's style, the surface's draw flags and the application options decide what is
 * painted. Flags and options first give a draw mode, the mode and style then give a fill brush, an
 * outline brush or a pen, and DrawShapePaths paints the paths accordingly. Earlier tests check
 * these steps one by one; the last draws onto a small image and reads a pixel. The options are
 * shared by the process, so a test that sets them relies on TearDown to put the defaults back.
 */
#include "document/shapes/shape_draw.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include "../document_fixture.h"
#include "document/shapes/app_draw_options.h"
#include "document/shapes/print_color_options.h"
#include "drawing/draw_surface.h"
#include "geometry/fill/fill_style.h"

namespace zn {
namespace {

using test::AddLink;
using test::TFilledLink;

// References starting with 0x10 carry a plain RGB colour, as kRed is drawn as 0xFFFF0000; those
// starting with 0x20 name system colours, whose printing depends on options.
constexpr int32_t kWhite = 0x10FFFFFF;
constexpr int32_t kRed = 0x10FF0000;
constexpr int32_t kCut = 0x20000001;
constexpr int32_t kRegistration = 0x20000002;
constexpr int kSize = 16;

class ShapeDraw : public test::DocumentFixture {
 protected:
  void TearDown() override {
    SetAppDrawOptions({});
    SetPrintColorOptions({});
    DocumentFixture::TearDown();
  }
  IznLinkObj* Link() { return AddLink<TFilledLink>(*document); }
  // With the defaults the style has a fill and no line; a fill of -1 leaves nothing to paint.
  static std::unique_ptr<TFillStyle> Style(int32_t fill, int32_t lineStyle = 0, int32_t lineColor = -1,
                                           float lineWidth = 0) {
    auto style = std::make_unique<TFillStyle>();
    style->SetParam(0, fill);
    style->SetParam(kLineStyleSlot, lineStyle);
    style->SetParam(kLineColorSlot, lineColor);
    style->SetParamFloat(kLineWidthSlot, lineWidth);
    return style;
  }
  // A 16 x 16 surface at scale 1 with the given drawing flags, painting
  // Device when given.
  std::unique_ptr<TDrawSurface> Surface(uint16_t flags, QPaintDevice* device = nullptr) {
    auto surface = std::make_unique<TDrawSurface>(device, TRect{0, 0, kSize, kSize}, nullptr, nullptr, view.get());
    surface->DrawFlags = flags;
    surface->DocRectF = {0, 0, kSize, kSize};
    return surface;
  }
  // Draws a filled 16 x 16 square with Style; the pixel at the centre.
  uint32_t DrawSquare(uint16_t flags, const TFillStyle& style, bool visible = true) {
    image = QImage(kSize, kSize, QImage::Format_ARGB32);
    // A pixel the drawing does not touch reads as 0.
    image.fill(Qt::transparent);
    auto surface = Surface(flags, &image);
    TShapePaths paths;
    paths.Main = std::make_unique<QPainterPath>();
    paths.Main->addRect(0, 0, kSize, kSize);
    DrawShapePaths(surface.get(), &style, Link(), true, visible, true, true, paths);
    // DrawShapePaths consumes the main path, so the struct must be filled anew for another
    // drawing.
    EXPECT_EQ(paths.Main, nullptr);
    surface->Graphics.reset();
    return image.pixel(kSize / 2, kSize / 2);
  }
  TRef<TMatrixObj> view = TMatrixObj::Create();
  QImage image;
};

TEST(ShapeDrawMode, LightnessCapKeepsHueAndAlpha) {
  struct Case {
    uint32_t in, out;
  } cases[] = {
      {0xFFFFFFFF, 0xFFCCCCCC}, {0x80FFFFFF, 0x80CCCCCC}, {0xFF000000, 0xFF000000},
      {0xFFFF0000, 0xFFFF0000}, {0xFFCCCCCC, 0xFFCCCCCC}, {0xFFC0C0C0, 0xFFC0C0C0},
  };
  for (const Case& c : cases) EXPECT_EQ(CapLightness(c.in), c.out) << std::hex << c.in;
  // A pale blue keeps a blue hue and gets darker.
  const QColor capped = QColor::fromRgba(CapLightness(0xFFE0E0FF));
  EXPECT_NEAR(capped.toHsl().lightnessF(), 0.8, 0.01);
  EXPECT_GT(capped.blue(), capped.red());
}

TEST(ShapeDrawMode, FillWantedUnlessOutlineWithoutPrint) {
  struct Case {
    uint8_t mode;
    bool wants;
  } cases[] = {{0, true}, {1, true}, {2, false}, {3, true}, {5, true}, {6, false}, {10, false}};
  // The bit of value 2 rules the fill out, as in 6 and 10, unless the bit of value 1 is set too,
  // as in 3.
  for (const Case& c : cases) EXPECT_EQ(WantsFill(c.mode), c.wants) << int(c.mode);
}

TEST_F(ShapeDraw, ModeComesFromTheFlagsThePrinterAndTheWireframeView) {
  struct Case {
    uint16_t flags;
    bool wireframe;
    int32_t style;
    uint8_t mode;
  } cases[] = {
      {0, false, 0, 0},
      {0x04, false, 0, 2},
      {kDrawFlagPrinterOutput, false, 0, 1},
      {kDrawFlagPrinterOutput | 0x10, true, 1, 5},
      {kDrawFlagPrinterOutput | 0x14, false, 0, 7},
      {0, true, 0, 2},
      {0, true, 1, 6},
      {0, true, 2, 10},
      {0x04, true, 7, 2},
  };
  // The wireframe view gives 2, plus 4 for style 1 or 8 for style 2, but not on a printer: the
  // fourth case gets 5 = 1 + 4 from its flags alone. With flag 0x04 set, a style of 7 adds nothing
  // and the mode is plain 2.
  for (const Case& c : cases) {
    SetAppDrawOptions({c.wireframe, c.style, false, false});
    EXPECT_EQ(GetShapeDrawMode(*Surface(c.flags)), c.mode) << c.flags << " " << c.wireframe << c.style;
  }
}

TEST_F(ShapeDraw, SystemColoursAreDrawableOnPrintersOnlyWhenTheirOptionIsOn) {
  EXPECT_FALSE(IsFillDrawable(kRed, nullptr));
  auto screen = Surface(0);
  EXPECT_TRUE(IsFillDrawable(kCut, screen.get()));
  // An aborted surface refuses colours it would otherwise draw.
  screen->SetAborted(true);
  EXPECT_FALSE(IsFillDrawable(kRed, screen.get()));

  auto printer = Surface(kDrawFlagPrinterOutput);
  EXPECT_TRUE(IsFillDrawable(kRed, printer.get()));
  for (int32_t ref : {kCut, kRegistration, 0x20000003}) EXPECT_FALSE(IsFillDrawable(ref, printer.get()));
  // The first switch belongs to the registration colour; the contour cut has its own and stays
  // refused.
  SetPrintColorOptions({1, 0, 0, 0xFF000000, 0xFF000000, 0xFF000000});
  EXPECT_TRUE(IsFillDrawable(kRegistration, printer.get()));
  EXPECT_FALSE(IsFillDrawable(kCut, printer.get()));
}

TEST_F(ShapeDraw, OutlineModeDrawsAOneUnitPenAtCappedLightness) {
  TShapeBrushParams params;
  params.Mode = kDrawModeOutline;
  TShapeBrushes brushes;
  ASSERT_TRUE(MakeShapeBrushes(Style(kWhite).get(), Link(), params, brushes));
  EXPECT_EQ(brushes.FillBrush, nullptr);
  ASSERT_TRUE(brushes.Pen);
  EXPECT_EQ(brushes.Pen->widthF(), 1.0);
  EXPECT_EQ(brushes.Pen->color().rgba(), 0xFFCCCCCCu);
  EXPECT_EQ(brushes.Pen->style(), Qt::SolidLine);
}

TEST_F(ShapeDraw, PrintedContourCutFollowsItsOption) {
  TShapeBrushParams params;
  params.Mode = kDrawModePrint;
  TShapeBrushes brushes;
  EXPECT_FALSE(MakeShapeBrushes(Style(kCut).get(), Link(), params, brushes));
  EXPECT_FALSE(brushes.Pen);

  SetPrintColorOptions({0, 1, 0, 0xFF000000, 0xFF00FF00, 0xFF000000});
  struct Case {
    bool fillOn;
    qreal dash, gap;
  } cases[] = {{true, 10, 5}, {false, 3, 3}};
  // The fill switch picks the dash pattern here, not a brush: the cut line is a pen either way, in
  // the colour from the options.
  for (const Case& c : cases) {
    params.FillOn = c.fillOn;
    ASSERT_TRUE(MakeShapeBrushes(Style(kCut).get(), Link(), params, brushes));
    EXPECT_EQ(brushes.FillBrush, nullptr);
    ASSERT_TRUE(brushes.Pen);
    EXPECT_EQ(brushes.Pen->widthF(), 1.0);
    EXPECT_EQ(brushes.Pen->color().rgba(), 0xFF00FF00u);
    EXPECT_EQ(brushes.Pen->dashPattern(), (QList<qreal>{c.dash, c.gap}));
  }
}

TEST_F(ShapeDraw, InvisibleShapesShowOnlyAsGreyOutlinesInTheWireframe) {
  TShapeBrushParams params;
  params.Visible = false;
  TShapeBrushes brushes;
  EXPECT_FALSE(MakeShapeBrushes(Style(kRed).get(), Link(), params, brushes));
  // In this mode an invisible shape still gets a pen, in a colour of its own instead of red; in
  // the normal view above there was nothing to paint.
  params.Mode = kDrawModeOutline | kDrawModeGrey;
  ASSERT_TRUE(MakeShapeBrushes(Style(kRed).get(), Link(), params, brushes));
  ASSERT_TRUE(brushes.Pen);
  EXPECT_EQ(brushes.Pen->color().rgba(), kInvisibleShapeColor);
}

TEST_F(ShapeDraw, GreyAndBlackModesRecolourTheShape) {
  struct Case {
    uint8_t mode;
    bool slot1;
    uint32_t color;
  } cases[] = {
      {kDrawModeOutline | kDrawModeGrey, false, kGreyedShapeColor},
      {kDrawModeOutline | kDrawModeGrey, true, 0xFFFF0000},
      {kDrawModeOutline | kDrawModeBlack, true, kBlackShapeColor},
  };
  for (const Case& c : cases) {
    TShapeBrushParams params;
    params.Mode = c.mode;
    params.Slot1 = c.slot1;
    TShapeBrushes brushes;
    ASSERT_TRUE(MakeShapeBrushes(Style(kRed).get(), Link(), params, brushes));
    ASSERT_TRUE(brushes.Pen);
    EXPECT_EQ(brushes.Pen->color().rgba(), c.color) << int(c.mode);
  }
}

TEST_F(ShapeDraw, NormalViewMakesFillBrushAndScaledLinePen) {
  TShapeBrushParams params;
  auto scale = TMatrixObj::CreateScaleOffset(3, 3, 0, 0);
  params.Matrix = scale.get();
  TShapeBrushes brushes;
  ASSERT_TRUE(MakeShapeBrushes(Style(kRed, 1, kWhite, 0.5f).get(), Link(), params, brushes));
  EXPECT_NE(brushes.FillBrush, nullptr);
  ASSERT_TRUE(brushes.Pen);
  // The matrix scales the style's line width: 0.5 * 3 = 1.5.
  EXPECT_FLOAT_EQ(brushes.Pen->widthF(), 1.5);
  EXPECT_EQ(brushes.Pen->color().rgba(), 0xFFFFFFFFu);

  params.OutlineAsBrush = true;
  ASSERT_TRUE(MakeShapeBrushes(Style(kRed, 1, kWhite, 0.5f).get(), Link(), params, brushes));
  // The struct is reused, so the pen of the previous call has to be cleared here.
  EXPECT_FALSE(brushes.Pen);
  EXPECT_NE(brushes.OutlineBrush, nullptr);

  // No fill and no line: nothing to paint.
  EXPECT_FALSE(MakeShapeBrushes(Style(-1).get(), Link(), params, brushes));
}

TEST_F(ShapeDraw, UnfilledShapeGetsAHairlineInItsFillColour) {
  auto style = Style(kRed);
  style->SetLineMode(true);
  TShapeBrushes brushes;
  ASSERT_TRUE(MakeShapeBrushes(style.get(), Link(), {}, brushes));
  EXPECT_EQ(brushes.FillBrush, nullptr);
  ASSERT_TRUE(brushes.Pen);
  // Width 0 is Qt's cosmetic pen, one pixel wide at any scale.
  EXPECT_EQ(brushes.Pen->widthF(), 0.0);
  EXPECT_EQ(brushes.Pen->color().rgba(), 0xFFFF0000u);
}

TEST_F(ShapeDraw, PathsArePaintedAsTheModeSays) {
  EXPECT_EQ(DrawSquare(0, *Style(kRed)), 0xFFFF0000u);
  EXPECT_EQ(DrawSquare(0, *Style(kRed), false), 0u);
  EXPECT_EQ(DrawSquare(kDrawFlagPrinterOutput, *Style(kCut)), 0u);
  EXPECT_EQ(DrawSquare(kDrawFlagPrinterOutput | 0x10, *Style(kRed)), 0xFF000000u);
  // Outline mode leaves the inside unpainted.
  EXPECT_EQ(DrawSquare(0x04, *Style(kRed)), 0u);
}

}  // namespace
}  // namespace zn
