/*
 * Probes glyph layers and lists of layers: their empty state, hits on the outline and in the fill,
 * texture brushes and transformed copies of an outline. Hit tests build a rectangle with RectLayer
 * and ask about single points, so the expected answers follow from plain distances. SetPath and
 * SetTexture take over what they are given, while Path, TextureBrush and TextureBitmap hand back
 * raw pointers. The list tests join several layers with ListOf to see which of them answers.
 */
#include <gtest/gtest.h>

#include <QBrush>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <random>

#include "geometry/curve/geo_contour.h"
#include "text/gmf_path.h"
#include "text_test_support.h"

namespace zn {
namespace {

using test::ListOf;
using test::RectLayer;

TEST(GMFPath, NewLayerIsAnEmptyOutlineLayer) {
  auto layer = MakeRef<TGMFPath>();
  EXPECT_EQ(layer->Bounds, kEmptyCurveBounds);
  // The empty box is inverted, Left at 2^31 and Bottom at -2^31. Both are powers of two, which a
  // float holds exactly, so an equality test is sound.
  EXPECT_EQ(layer->Bounds.Left, 2147483648.0f);
  EXPECT_EQ(layer->Bounds.Bottom, -2147483648.0f);
  EXPECT_EQ(layer->Kind, kOutlineLayer);
  EXPECT_EQ(layer->Colour, 0u);
  EXPECT_EQ(layer->Path(), nullptr);
  EXPECT_EQ(layer->TextureBrush(), nullptr);
  EXPECT_FALSE(layer->HitInside({0, 0}));
  EXPECT_FALSE(layer->HitOutline({0, 0}, 1));
}

TEST(GMFPath, OutlineHitIsABandOfTheToleranceWidth) {
  auto layer = RectLayer(0, 0, 1, 1);
  const struct {
    TPoint2D P;
    // Full width of the band, half of it on each side of the edge: 0.7 reaches 0.35 and takes in a
    // point 0.3 away.
    float Tolerance;
    bool Hit;
  } cases[] = {
      {{0.5f, 0}, 0, false},         // no band at all
      {{0.5f, 0}, 1e-6f, true},      // exactly on a straight edge
      {{0.5f, 0}, 1e-3f, true},
      {{1, 0.25f}, 0.5f, true},
      {{0.5f, 0}, 4, true},
      {{0.5f, 0.3f}, 0.5f, false},   // 0.3 from the edge, band reaches 0.25
      {{0.5f, 0.3f}, 0.7f, true},
      {{0.5f, -0.2f}, 0.5f, true},   // outside, within the band
      {{0.5f, 0.5f}, 0.5f, false},   // the middle
  };
  for (const auto& k : cases)
    EXPECT_EQ(layer->HitOutline(k.P, k.Tolerance), k.Hit) << k.P.X << "," << k.P.Y << " tol " << k.Tolerance;
  // Only the kind changes here; the path stays, yet both hit tests must now refuse.
  layer->Kind = kImageLayer;
  EXPECT_FALSE(layer->HitOutline({0.5f, 0}, 0.5f));
  EXPECT_FALSE(layer->HitInside({0.5f, 0.5f}));
}

TEST(GMFPath, HitsOnAnIntegerGridMatchTheDistanceToTheSquare) {
  // Square 0..4; grid points lie on edges, on corners, inside and outside.
  auto layer = RectLayer(0, 0, 4, 4);
  for (int y = -2; y <= 6; ++y) {
    for (int x = -2; x <= 6; ++x) {
      // How far the point lies beyond 0..4 on each axis, 0 within it: x = -2 gives max(2, -6, 0) =
      // 2.
      const int dx = std::max({-x, x - 4, 0}), dy = std::max({-y, y - 4, 0});
      const bool outside = dx > 0 || dy > 0;
      // Mitred corners: outside, the band follows the larger axis distance.
      const int distance = outside ? std::max(dx, dy) : std::min({x, 4 - x, y, 4 - y});
      const TPoint2D p{static_cast<float>(x), static_cast<float>(y)};
      EXPECT_EQ(layer->HitOutline(p, 1.0f), distance == 0) << x << "," << y;
      // A band of 2.5 reaches 1.25. The corner point (-1,-1) is 1.41 away in a straight line but
      // still hits, because its larger axis distance is 1.
      EXPECT_EQ(layer->HitOutline(p, 2.5f), distance <= 1) << x << "," << y;
      // Points exactly on the edge are left out, so no answer is fixed for them.
      if (distance > 0) {
        EXPECT_EQ(layer->HitInside(p), !outside) << x << "," << y;
      }
    }
  }
}

TEST(GMFPath, InsideTestIsExactOnSmallEmCoordinatesAndFollowsTheFillRule) {
  EXPECT_TRUE(RectLayer(0, 0, 0.002f, 0.002f)->HitInside({0.001f, 0.001f}));
  EXPECT_FALSE(RectLayer(0, 0, 0.002f, 0.002f)->HitInside({0.0025f, 0.001f}));

  // A square with a square hole drawn the same way round: alternate filling
  // leaves the hole out, winding filling does not.
  for (Qt::FillRule rule : {Qt::OddEvenFill, Qt::WindingFill}) {
    auto path = std::make_unique<QPainterPath>();
    path->addRect(0, 0, 10, 10);
    path->addRect(3, 3, 4, 4);
    path->setFillRule(rule);
    auto layer = MakeRef<TGMFPath>();
    layer->SetPath(std::move(path));
    // (5,5) lies in both rectangles and is wound twice: an even count is outside for alternate
    // filling, a non-zero one is inside for winding.
    EXPECT_EQ(layer->HitInside({5, 5}), rule == Qt::WindingFill);
    EXPECT_TRUE(layer->HitInside({1, 1}));
  }
}

TEST(GMFPath, RandomPointsNearAnEdgeHitWithinHalfTheTolerance) {
  auto layer = RectLayer(0, 0, 10, 10);
  std::mt19937 rng(7);
  // Keeping x within 1..9 leaves the side edges at least 1 away, beyond the band's reach of 0.5,
  // so only the edge at y = 0 decides.
  std::uniform_real_distribution<float> along(1, 9), off(-1, 1);
  for (int i = 0; i < 500; ++i) {
    const float y = off(rng), x = along(rng);
    const float tol = 1.0f;
    if (std::fabs(std::fabs(y) - 0.5f) < 1e-3f) continue;  // too close to the band's border
    EXPECT_EQ(layer->HitOutline({x, y}, tol), std::fabs(y) < 0.5f) << "seed 7 case " << i << ": " << x << "," << y;
  }
}

TEST(GMFPath, TextureMapsBitmapPixelsByScaleAndOffset) {
  auto layer = MakeRef<TGMFPath>();
  auto bitmap = std::make_unique<TBitmap32>(4, 2);
  // Kept before the move to show that the layer holds this very bitmap and not a copy.
  const TBitmap32* raw = bitmap.get();
  layer->SetTexture(std::move(bitmap), 10, 20, 0.5f, 3);
  ASSERT_NE(layer->TextureBrush(), nullptr);
  EXPECT_EQ(layer->TextureBitmap(), raw);
  EXPECT_EQ(layer->TextureBrush()->textureImage().size(), QSize(4, 2));
  // Pixel (2,1) lands on (11,23): scaled first, then offset.
  const QPointF mapped = layer->TextureBrush()->transform().map(QPointF(2, 1));
  EXPECT_DOUBLE_EQ(mapped.x(), 10 + 2 * 0.5);
  EXPECT_DOUBLE_EQ(mapped.y(), 20 + 1 * 3);

  layer->SetTexture(nullptr, 0, 0, 1, 1);
  EXPECT_EQ(layer->TextureBrush(), nullptr);
  EXPECT_EQ(layer->TextureBitmap(), nullptr);
}

TEST(GMFPath, ReplacingTheTextureBrushDropsItsBitmap) {
  auto layer = MakeRef<TGMFPath>();
  layer->SetTexture(std::make_unique<TBitmap32>(2, 2), 0, 0, 1, 1);
  layer->SetTextureBrush(std::make_unique<QBrush>(Qt::red));
  EXPECT_EQ(layer->TextureBitmap(), nullptr);
  const QBrush* brush = layer->TextureBrush();
  // The pointer the layer already owns arrives in a second unique_ptr, so the setter must notice
  // the match and keep the brush alive.
  layer->SetTextureBrush(std::unique_ptr<QBrush>(const_cast<QBrush*>(brush)));  // the same brush again
  EXPECT_EQ(layer->TextureBrush(), brush);
}

TEST(GMFPathList, LayersAnswerByIndexAndAnyLayerHits) {
  auto list = ListOf({RectLayer(0, 0, 1, 1), RectLayer(5, 5, 6, 6)});
  EXPECT_EQ(list->GetCount(), 2);
  EXPECT_EQ(list->GetPath(2), nullptr);
  EXPECT_EQ(list->GetPath(-1), nullptr);
  EXPECT_TRUE(list->HitInside({5.5f, 5.5f}));
  EXPECT_TRUE(list->HitOutline({6, 5.5f}, 0.1f));
  EXPECT_FALSE(list->HitInside({3, 3}));
  EXPECT_FALSE(list->HitOutline({3, 3}, 0.1f));
}

TEST(GMFPathList, TransformedPathIsACopyOfTheFirstOutlineLayer) {
  auto matrix = TMatrixObj::CreateScaleOffset(2, 2, 10, 0);
  auto imageOnly = ListOf({RectLayer(0, 0, 1, 1, kImageLayer)});
  EXPECT_EQ(imageOnly->GetTransformedPath(matrix.get()), nullptr);
  auto noPath = MakeRef<TGMFPath>();
  noPath->SetPath(nullptr);
  auto list = ListOf({RectLayer(0, 0, 1, 1, kImageLayer), noPath, RectLayer(1, 1, 2, 3)});
  // Without a matrix there is no result, even though the third layer has a usable outline.
  EXPECT_EQ(list->GetTransformedPath(nullptr), nullptr);
  auto path = list->GetTransformedPath(matrix.get());
  ASSERT_TRUE(path);
  // The rectangle from (1,1) to (2,3) doubles to (2,2)-(4,6), then moves right by 10.
  EXPECT_EQ(path->boundingRect(), QRectF(12, 2, 2, 4));
  EXPECT_EQ(list->GetPath(2)->Path()->boundingRect(), QRectF(1, 1, 1, 2));
}

}  // namespace
}  // namespace zn
