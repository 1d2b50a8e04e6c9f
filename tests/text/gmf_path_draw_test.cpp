/*
 * Checks how a list of glyph layers is painted, by drawing onto a small white image and reading
 * single pixels back. The fixture's matrix turns one em into ten pixels, so a layer from 3 to 5
 * covers the pixels from 30 to 50. The tests tell apart the drawing of plain layers, of image
 * layers, of both together and of outlines only. Painting has to end before the pixels are read,
 * hence the inner blocks and the calls to end().
 */
#include <gtest/gtest.h>

#include <QBrush>
#include <QImage>
#include <QPainter>
#include <QPen>

#include "text/gmf_path.h"
#include "text_test_support.h"
#include "support/colours.h"

namespace zn {
namespace {

using zn::test::kWhite;
using zn::test::kRed;
using zn::test::kGreen;
using zn::test::kBlue;

using test::ListOf;
using test::RectLayer;

// Glyph coordinates in em are mapped by 10 onto a 100 x 40 image.
class GMFDraw : public ::testing::Test {
 protected:
  GMFDraw() : image_(100, 40, QImage::Format_ARGB32) { image_.fill(kWhite); }
  QRgb At(int x, int y) const { return image_.pixel(x, y); }

  QImage image_;
  TRef<TMatrixObj> em_ = TMatrixObj::CreateScaleOffset(10, 10, 0, 0);
};

TEST_F(GMFDraw, LaterLayersKeepTheOwnBrushOfAnEarlierLayer) {
  auto second = RectLayer(3, 0, 5, 2);
  // Only this layer has a brush of its own. The third has none and is expected in green, as the
  // brush stays in force for the layers after it.
  second->SetOwnBrush(std::make_unique<QBrush>(QColor(kGreen)));
  auto image = RectLayer(8, 0, 9, 2, kImageLayer);
  auto list = ListOf({RectLayer(0, 0, 2, 2), second, RectLayer(6, 0, 8, 2), image});
  const QBrush red(QColor{kRed});
  {
    QPainter painter(&image_);
    list->DrawLayers(painter, nullptr, em_.get(), &red);
  }
  EXPECT_EQ(At(10, 10), kRed);
  EXPECT_EQ(At(40, 10), kGreen);
  EXPECT_EQ(At(70, 10), kGreen);
  EXPECT_EQ(At(85, 10), kWhite) << "image layers are not drawn as layers";
  EXPECT_EQ(At(25, 10), kWhite);
}

TEST_F(GMFDraw, LayersWithoutBrushGetOnlyTheirTextureAndPen) {
  auto textured = RectLayer(0, 0, 2, 2);
  auto bitmap = std::make_unique<TBitmap32>(1, 1);
  bitmap->SetPixel(0, 0, kBlue);
  // The single blue pixel is spread over the unit square, so the texture looks the same wherever
  // it is sampled.
  textured->SetTexture(std::move(bitmap), 0, 0, 1, 1);
  auto list = ListOf({textured, RectLayer(3, 0, 5, 2)});
  const QPen pen(QColor(kRed), 0.2);  // two pixels once mapped
  {
    QPainter painter(&image_);
    // With no brush passed, a layer without texture keeps an open interior and shows only its pen.
    list->DrawLayers(painter, &pen, em_.get(), nullptr);
  }
  EXPECT_EQ(At(10, 10), kBlue);
  EXPECT_EQ(At(40, 10), kWhite);
  EXPECT_EQ(At(30, 10), kRed) << "the outline of the second layer";
}

TEST_F(GMFDraw, DrawFillsEveryLayerWithAPathAndRestoresTheWorldTransform) {
  // The last layer has neither path nor texture and must simply be skipped.
  auto list = ListOf({RectLayer(0, 0, 2, 2), RectLayer(3, 0, 5, 2, kImageLayer), MakeRef<TGMFPath>()});
  const QBrush red(QColor{kRed});
  QPainter painter(&image_);
  // The layer matrix maps the rectangles to y 0 to 20, and this shift moves them to 10 to 30. In
  // the other order the shift would be scaled to 100 pixels, off the image.
  const QTransform before = QTransform::fromTranslate(0, 10);
  painter.setWorldTransform(before);
  list->Draw(painter, nullptr, em_.get(), &red);
  EXPECT_EQ(painter.worldTransform(), before);
  painter.end();
  // The layer matrix comes first, then the painter's own transform.
  EXPECT_EQ(At(10, 25), kRed);
  EXPECT_EQ(At(40, 25), kRed);
  EXPECT_EQ(At(10, 5), kWhite);
}

TEST_F(GMFDraw, DrawOutlinesMapsThePathsButLeavesTheWorldTransform) {
  auto list = ListOf({RectLayer(1, 1, 3, 3), RectLayer(5, 1, 7, 3, kImageLayer)});
  const QPen pen(QColor(kRed), 1);
  QPainter painter(&image_);
  // A missing pen and a missing matrix are tried in turn; each makes the call do nothing.
  list->DrawOutlines(painter, nullptr, em_.get());
  list->DrawOutlines(painter, &pen, nullptr);
  painter.end();
  EXPECT_EQ(image_.pixel(10, 20), kWhite) << "nothing without pen or matrix";
  painter.begin(&image_);
  list->DrawOutlines(painter, &pen, em_.get());
  // The matrix is applied to the paths themselves, so the painter's transform is still the
  // identity.
  EXPECT_TRUE(painter.worldTransform().isIdentity());
  painter.end();
  EXPECT_EQ(At(10, 20), kRed);
  EXPECT_EQ(At(20, 20), kWhite) << "outlined, not filled";
  EXPECT_EQ(At(50, 20), kWhite) << "image layers have no outline";
}

TEST_F(GMFDraw, ImageLayerWithoutPathFillsExactlyItsBounds) {
  auto image = MakeRef<TGMFPath>();
  image->Kind = kImageLayer;
  // Mapped by ten, these bounds cover x from 10 to 29 and y from 10 to 19.
  image->Bounds = {1, 1, 3, 2};
  auto bitmap = std::make_unique<TBitmap32>(1, 1);
  bitmap->SetPixel(0, 0, kGreen);
  image->SetTexture(std::move(bitmap), 0, 0, 1, 1);
  // The plain layer must stay undrawn here, so its area counts as white in the scan below.
  auto list = ListOf({image, RectLayer(5, 0, 7, 2)});
  {
    QPainter painter(&image_);
    list->DrawImageLayers(painter, em_.get());
  }
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 100; ++x) {
      // The right and bottom edges are exclusive. Every pixel is compared, so a fill that is one
      // pixel too large or blended at the edge fails.
      const bool inside = x >= 10 && x < 30 && y >= 10 && y < 20;
      ASSERT_EQ(At(x, y), inside ? kGreen : kWhite) << x << "," << y;
    }
}

TEST_F(GMFDraw, ImageLayerWithPathFillsThePathWithItsTexture) {
  // The layer has a path this time, which then decides the filled area: pixels 0 to 20 in both
  // directions.
  auto image = RectLayer(0, 0, 2, 2, kImageLayer);
  auto bitmap = std::make_unique<TBitmap32>(1, 1);
  bitmap->SetPixel(0, 0, kBlue);
  image->SetTexture(std::move(bitmap), 0, 0, 1, 1);
  auto list = ListOf({image});
  {
    QPainter painter(&image_);
    list->DrawImageLayers(painter, em_.get());
  }
  EXPECT_EQ(At(10, 10), kBlue);
  EXPECT_EQ(At(30, 10), kWhite);
}

}  // namespace
}  // namespace zn
