/*
 * Checks how fill references become brushes, swatches, frames and grey maps by painting into small
 * images and reading pixels back. The fixture puts a filled object into a document, and its
 * attributes together with the reference decide what CreateFillBrush returns. Painted then runs
 * that brush over a transparent square, so tests can compare exact colours at chosen points.
 * Textures and gradients have to be added to the document first, since a reference holds just
 * their index combined with a kind.
 */
#include "document/fill_brush.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include "document/fill_ref_names.h"
#include "document/fill_swatch.h"
#include "document/fill_texture.h"
#include "document_fixture.h"
#include "geometry/fill/fill_style.h"

namespace zn {
namespace {

using test::AddLink;
using test::DocumentFixture;
using test::TFilledLink;

// Shared by the test images and the object bounds, so a fill spans the whole image.
constexpr int kBrushImageSize = 16;

// Fills the whole of a transparent 16 x 16 image with Brush.
QImage Painted(const TBorrowedFillBrush* brush) {
  QImage image(kBrushImageSize, kBrushImageSize, QImage::Format_ARGB32);
  // Pixels the brush leaves alone stay 0, which the clamped texture case relies on.
  image.fill(Qt::transparent);
  QPainter painter(&image);
  QPainterPath path;
  path.addRect(0, 0, kBrushImageSize, kBrushImageSize);
  brush->FillPath(&painter, &path);
  return image;
}

// A 2 x 2 texture: red, green / blue, white.
TRef<TStoredTexture32> Quad() {
  auto texture = test::MemoryTexture(2, 2, 0);
  auto bitmap = std::make_unique<TBitmap32>(2, 2);
  bitmap->SetPixel(0, 0, 0xFFFF0000);
  bitmap->SetPixel(1, 0, 0xFF00FF00);
  bitmap->SetPixel(0, 1, 0xFF0000FF);
  bitmap->SetPixel(1, 1, 0xFFFFFFFF);
  TRef<TFileTexture32> image = TFileTexture32::CreateFromBitmap(std::move(bitmap), {}, kPixelKindColor);
  image->MemoryOnly = true;
  return MakeRef<TStoredTexture32>(image);
}

class FillBrush : public DocumentFixture {
 protected:
  TFilledLink* Object(int32_t ref) {
    auto* object = AddLink<TFilledLink>(*document, ref);
    object->Attrs.Bounds = {0, 0, kBrushImageSize, kBrushImageSize};
    object->Attrs.TextureBounds = {0, 0, 2, 2};  // each texel 1 x 1 before the view
    return object;
  }
  // Builds the brush through a view that scales without moving. At a scale of 2 the 1 x 1 texels
  // set up in Object cover 2 x 2 image pixels.
  TRef<TBorrowedFillBrush> Brush(TFilledLink* object, float viewScale = 1) {
    const auto view = TMatrixObj::CreateScaleOffset(viewScale, viewScale, 0, 0);
    return CreateFillBrush(object, false, {0, 0, kBrushImageSize, kBrushImageSize}, view.get());
  }
};

TEST_F(FillBrush, ColoursWithTransparencyAndThePaleWash) {
  // The low 24 bits are the RGB value, here pure red; the leading 1 marks the kind.
  TFilledLink* object = Object(0x10FF0000);
  auto brush = Brush(object);
  ASSERT_TRUE(brush);
  EXPECT_FALSE(brush->Translucent);
  EXPECT_EQ(Painted(brush.get()).pixel(5, 5), 0xFFFF0000u);

  // Transparency runs opposite to alpha: 255 - 128 leaves 127.
  object->Attrs.Transparency = 128;
  brush = Brush(object);
  EXPECT_TRUE(brush->Translucent);
  EXPECT_EQ(qAlpha(Painted(brush.get()).pixel(5, 5)), 127);

  // The transparency is still 128 and the reference still red, yet the brush takes exactly the
  // wash colour.
  object->Attrs.FillFlags = kFillFlagPaleWash;
  EXPECT_EQ(Brush(object)->Brush.color().rgba(), kPaleWashColor);
}

TEST_F(FillBrush, EachKindGetsItsBrush) {
  // The leading hex digit selects the kind and the low digits pick an entry within it. Made is
  // false for kinds that give no brush and for an index 5 the document does not have.
  const struct {
    int32_t Ref;
    bool Made;
    bool Hatch;
    uint32_t Color;  // solid colour or hatch back colour
  } cases[] = {
      {static_cast<int32_t>(0xC0000000), true, true, kMaskHatchBack},
      {0x20000001, true, true, 0x800080FF},
      {0x20000002, true, false, 0xFF808080},
      {0x20000003, true, true, 0x80C0C0C0},
      {0x20000009, true, false, 0xFFC0C0C0},
      {static_cast<int32_t>(0x80000000), false, false, 0},
      {0x70000001, false, false, 0},
      {0x40000005, false, false, 0},  // not in the document
      {0x60000005, false, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.Ref);
    const auto brush = Brush(Object(c.Ref));
    ASSERT_EQ(brush != nullptr, c.Made);
    if (!brush) continue;
    EXPECT_EQ(brush->HasHatchBack, c.Hatch);
    EXPECT_EQ(c.Hatch ? brush->HatchBack : brush->Brush.color().rgba(), c.Color);
    if (c.Hatch) {
      // Pixel 8, 8 may lie on a hatch line or between two, so its colour is left open. Lines are
      // painted over the back, so the alpha cannot drop below that of the back.
      EXPECT_GE(Painted(brush.get()).pixel(8, 8) >> 24, c.Color >> 24);
    }
  }
  EXPECT_EQ(CreateFillBrush(nullptr, false, {}, nullptr), nullptr);
  // A reference that takes its fill from elsewhere gives no brush when nothing supplies one.
  auto* inheriting = AddLink<TFilledLink>(*document, static_cast<int32_t>(0xD0000000));
  EXPECT_EQ(CreateFillBrush(inheriting, false, {}, nullptr), nullptr) << "no fill source";
}

TEST_F(FillBrush, TexturesTileMirrorOrPaintOnce) {
  const int32_t index = AddTexture(document, Quad());
  TFilledLink* object = Object(index | kTextureFillRef);
  // The deciding pixel is 5, 1. At scale 2 it falls on texel column 5 / 2 = 2, row 0, just past
  // the two-texel width. Clamping leaves it empty, tiling wraps to column 0 (red), mirroring in x
  // reflects it to column 1 (green), and mirroring in y changes nothing in row 0. The mirror mode
  // sits in the flags from bit 1 upwards.
  const struct {
    int32_t Flags;
    uint32_t At00, At20, At02, At51;  // pixels of the view scaled by 2: one texel is 2 x 2
  } cases[] = {
      {0, 0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0},                             // clamp: nothing beyond
      {kFillFlagTiled, 0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFF0000},       // tile
      {kFillFlagTiled | 1 << 1, 0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFF00FF00},  // mirrored in x
      {kFillFlagTiled | 2 << 1, 0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFF0000},  // mirrored in y
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Flags);
    object->Attrs.FillFlags = c.Flags;
    const auto brush = Brush(object, 2);
    ASSERT_TRUE(brush);
    EXPECT_FALSE(brush->Translucent);
    EXPECT_TRUE(brush->ImageHolder);
    const QImage image = Painted(brush.get());
    EXPECT_EQ(image.pixel(0, 0), c.At00);
    EXPECT_EQ(image.pixel(2, 0), c.At20);
    EXPECT_EQ(image.pixel(0, 2), c.At02);
    EXPECT_EQ(image.pixel(5, 1), c.At51);
  }
  object->Attrs.FillFlags = kFillFlagTiled | 2 << 1;
  // Row 5 / 2 = 2 is the first one below the texture. Mirrored, it shows texel row 1, blue in
  // column 0; plain tiling would give red.
  EXPECT_EQ(Painted(Brush(object, 2).get()).pixel(1, 5), 0xFF0000FFu) << "the tile below is mirrored";
}

TEST_F(FillBrush, GradientsPaintAcrossTheirBounds) {
  const int32_t index = AddGradient(document, 0xFF000000, 0xFFFFFFFF);
  TFilledLink* object = Object(index | kGradientFillRef);
  // With this matrix the colours run from left to right, so the black start makes x = 1 darker
  // than x = 14.
  object->Attrs.FillMatrix = {0, 0, 1, 0, 0, 1};
  const auto brush = Brush(object);
  ASSERT_TRUE(brush);
  const QImage image = Painted(brush.get());
  EXPECT_LT(qRed(image.pixel(1, 8)), qRed(image.pixel(14, 8)));
}

TEST_F(FillBrush, StyleBrushesForTheSolidKinds) {
  TZnLink* object = Object(0);
  TFillStyle style;
  // Alpha becomes 255 - 55 = 200, the C8 in the expected colour.
  style.SetParam(kTransparencySlot, 55);
  auto brush = CreateStyleBrush(0x100000FF, &style, object);
  ASSERT_TRUE(brush);
  EXPECT_EQ(brush->Brush.color().rgba(), 0xC80000FFu);
  EXPECT_TRUE(brush->Translucent);
  EXPECT_TRUE(CreateStyleBrush(static_cast<int32_t>(0xC0000000), &style, object)->HasHatchBack);
  EXPECT_EQ(CreateStyleBrush(0x20000002, &style, object)->Brush.color().rgba(), 0xFF808080u);
  // This kind has no single colour, so a style alone cannot make a brush for it.
  EXPECT_EQ(CreateStyleBrush(0x40000000, &style, object), nullptr);
  EXPECT_EQ(CreateStyleBrush(0x100000FF, nullptr, object), nullptr);
  EXPECT_EQ(CreateStyleBrush(0x100000FF, &style, nullptr), nullptr);
  // The flag wins over the kind: the reference refused above now gives the wash colour.
  style.SetFillFlag5(true);
  EXPECT_EQ(CreateStyleBrush(0x40000000, &style, object)->Brush.color().rgba(), kPaleWashColor);
}

TEST_F(FillBrush, StrokesAndMissingPainters) {
  const auto brush = TBorrowedFillBrush::CreateSolid(0xFF000000);
  QPainterPath path;
  path.moveTo(0, 8);
  path.lineTo(16, 8);
  // A missing painter or path must be ignored without a crash.
  brush->FillPath(nullptr, &path);
  brush->StrokePath(nullptr, &path, 0xFF000000, 1, nullptr);
  QImage image(kBrushImageSize, kBrushImageSize, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  {
    // The inner block ends the painter before the image is read.
    QPainter painter(&image);
    brush->StrokePath(&painter, nullptr, 0xFFFF0000, 2, nullptr);
    // An odd number of entries, whereas Qt expects dashes and gaps in pairs.
    const std::vector<float> dashes{2, 2, 1};
    brush->StrokePath(&painter, &path, 0xFFFF0000, 2, &dashes);
  }
  int red = 0;
  // A 2 wide line centred on y = 8 covers rows 7 and 8. Counting the pure red pixels of row 8
  // tells a dashed line (some) from a solid one (all 16) or none.
  for (int x = 0; x < kBrushImageSize; ++x) red += image.pixel(x, 8) == 0xFFFF0000u;
  EXPECT_GT(red, 2);
  EXPECT_LT(red, kBrushImageSize) << "dashed";
}

TEST_F(FillBrush, SwatchesOfEveryKind) {
  // Gives index 0 a colour, so reference 0 can be painted while 7 has no entry.
  AddColor(0, 1, 0);
  const int32_t gradient = AddGradient(document, 0xFF000000, 0xFFFFFFFF) | kGradientFillRef;
  const int32_t texture = AddTexture(document, test::MemoryTexture(4, 4, 0xFF336699)) | kTextureFillRef;
  TZnLink* object = Object(0);
  const TRect r{2, 2, 10, 10};
  // Result and Painted are separate because -1 and 0xD0000000 are accepted but leave the bitmap
  // untouched. 0x20000001 is refused here although CreateFillBrush makes a brush for it.
  const struct {
    int32_t Ref;
    bool Result;
    bool Painted;
  } cases[] = {
      {0x10FF0000, true, true},  {0, true, true},          {7, false, false},
      {gradient, true, true},    {texture, true, true},    {static_cast<int32_t>(0xC0000000), true, true},
      {-1, true, false},         {static_cast<int32_t>(0xD0000000), true, false},
      {0x70000001, false, false}, {0x20000001, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.Ref);
    TBitmap32 bitmap(12, 12);
    bitmap.Clear(0);
    EXPECT_EQ(DrawFillRefSwatch(object, c.Ref, bitmap, r), c.Result);
    EXPECT_EQ(bitmap.Pixel(5, 5) != 0, c.Painted);
    EXPECT_EQ(bitmap.Pixel(0, 0), 0u) << "only R is painted";
  }
  TBitmap32 bitmap(4, 4);
  EXPECT_FALSE(DrawFillRefSwatch(nullptr, 0x10FF0000, bitmap, r));
}

TEST_F(FillBrush, FillFrameShowsSquareBoundsAndAxes) {
  TFilledLink* object = Object(0x10000000);
  object->Attrs.Bounds = {2, 2, 14, 10};
  // The bounds are 12 by 8, so the square derived from them cannot coincide with their outline.
  object->Attrs.TextureBounds = SquareRect(object->Attrs.Bounds);
  object->Attrs.FillMatrix = {0, 0, 1, 0, 0, 1};
  QImage image(kBrushImageSize, kBrushImageSize, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  {
    QPainter painter(&image);
    DrawFillFrame(object, false, &painter, nullptr);
    DrawFillFrame(nullptr, false, &painter, nullptr);
  }
  // Looks for one pixel of exactly this colour anywhere, which leaves the position of the lines
  // open.
  const auto shows = [&](uint32_t color) {
    for (int y = 0; y < kBrushImageSize; ++y)
      for (int x = 0; x < kBrushImageSize; ++x)
        if (image.pixel(x, y) == color) return true;
    return false;
  };
  for (uint32_t color : {kFillFrameSquareColor, kFillFrameBoundsColor, kFillFrameFirstAxisColor,
                         kFillFrameSecondAxisColor})
    EXPECT_TRUE(shows(color)) << std::hex << color;
  EXPECT_EQ(image.pixel(15, 15), 0u);
}

TEST_F(FillBrush, TextureMapsHoldGreyValues) {
  // Takes index 0, so the texture under test gets a usable index and this one can serve as the
  // out-of-range case.
  const int32_t plain = AddTexture(document, test::MemoryTexture(1, 1, 0xFF000000));
  const int32_t index = AddTexture(document, test::MemoryTexture(8, 4, 0xFF1E3C5A));  // 30, 60, 90
  ASSERT_EQ(plain, 0);
  TZnLink* object = Object(0);
  auto map = CreateTextureMap(object, index, 0);
  ASSERT_TRUE(map);
  EXPECT_EQ(map->Width(), 8);
  EXPECT_EQ(map->Height(), 4);
  // The plain mean, (30 + 60 + 90) / 3 = 60. The usual luminance weights 0.299, 0.587 and 0.114
  // would give about 54.
  EXPECT_EQ(map->Value(3, 2), 60);
  // Level 2 halves the size twice: 8 becomes 2.
  map = CreateTextureMap(object, index, 2);  // scale 0.25: the preview
  ASSERT_TRUE(map);
  EXPECT_EQ(map->Width(), 2);
  EXPECT_EQ(CreateTextureMap(object, plain, 0), nullptr) << "index 0 is outside 1..$FFFFFE";
  EXPECT_EQ(CreateTextureMap(object, 9, 0), nullptr);
  EXPECT_EQ(CreateTextureMap(nullptr, index, 0), nullptr);
  EXPECT_EQ(CreateGlobalTextureMap(12, 0), nullptr) << "not catalogued";
  EXPECT_EQ(CreateGlobalTextureMap(0, 0), nullptr);
}

}  // namespace
}  // namespace zn
