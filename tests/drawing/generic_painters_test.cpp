/*
 * Checks stage-driven painters, preview job sizes and drawing-quality settings by painting small
 * surfaces and reading pixels back. A painter gets a surface and a stage and draws nothing at a
 * stage that is not its own, so PaintStage is called with wrong and right stages in turn. A
 * TDrawSurface32 draws into its own bitmap, while a plain TDrawSurface draws through its device
 * and gets neither frost nor page shadow. The frost level is shared state and is put back after
 * use.
 */
#include "drawing/generic_painters.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <limits>
#include <numbers>

#include "drawing/draw_surface32.h"
#include "drawing/preview/drawable_preview_job.h"
#include "foundation/assertion.h"
#include "foundation/bitmap/page_shadow.h"
#include "geometry/matrix_obj.h"

namespace zn {
namespace {

constexpr TColor32 kPageColor = 0xFFFFFFF0;

class TFillDrawable final : public TInterfacedObj, public IDrawable {
 public:
  // Counts before the cast, so a surface that is no TDrawSurface32 still counts as a call although
  // nothing is painted on it. The black fills the whole bitmap and gives frosting a known start
  // value.
  void Draw(TDrawSurface& surface) override {
    ++calls;
    if (auto* s = dynamic_cast<TDrawSurface32*>(&surface)) s->Bitmap->Clear(0xFF000000);
  }
  int calls = 0;
};

// The level outlives a test, and the loop below ends at 7; the destructor puts back 1 even when a
// test leaves early.
struct FrostLevelGuard {
  ~FrostLevelGuard() { SetFrostLevel(1); }
};

TEST(GenericDrawablePainter, DrawsAtItsStageAndFrostsMasterPagesByTheLevel) {
  FrostLevelGuard guard;
  const TRef<IMatrix> m = TMatrixObj::Create();
  auto drawable = MakeRef<TFillDrawable>();
  auto painter = MakeRef<TPainter_Generic_Drawable>(psCurrentPage, TRef<IDrawable>(drawable.get()));
  TDrawSurface32 surface(4, 2, nullptr, nullptr, m.get());
  painter->PaintStage(surface, psMasterPage);
  EXPECT_EQ(drawable->calls, 0);
  painter->PaintStage(surface, psCurrentPage);
  EXPECT_EQ(drawable->calls, 1);
  EXPECT_EQ(surface.Bitmap->Pixel(0, 0), 0xFF000000u);  // not a master page: as drawn

  // Frosting pulls black towards white and halves the distance per level: 255 becomes 127, 63 and
  // 31, which gives 128, 192 and 224 (0x80, 0xC0, 0xE0). Level 7 has to look like level 3, so the
  // strength stops growing there.
  struct Case {
    int32_t level;
    TColor32 pixel;
  } cases[] = {{0, 0xFF000000}, {1, 0xFF808080}, {2, 0xFFC0C0C0}, {3, 0xFFE0E0E0}, {7, 0xFFE0E0E0}};
  auto master = MakeRef<TPainter_Generic_Drawable>(psMasterPage, TRef<IDrawable>(drawable.get()));
  for (const Case& c : cases) {
    SetFrostLevel(c.level);
    master->PaintStage(surface, psMasterPage);
    // The view's two rows are bitmap rows 10 and 11, so row 12 checks that frost also covers the
    // band below them.
    EXPECT_EQ(surface.Bitmap->Pixel(3, 12), c.pixel) << c.level;
  }
  // Another surface is drawn on but not frosted.
  TDrawSurface plain(nullptr, {0, 0, 4, 2}, nullptr, nullptr, m.get());
  master->PaintStage(plain, psMasterPage);
  // One call at psCurrentPage, five from the cases and one on the plain surface make 7.
  EXPECT_EQ(drawable->calls, 7);
}

TEST(DrawablePreviewJob, SurfaceCoversTheAreaWithWholePixelsOrNothing) {
  const TRef<IMatrix> view = TMatrixObj::Create();
  auto drawable = MakeRef<TFillDrawable>();
  const float inf = std::numeric_limits<float>::infinity();
  // Sizes round up: 30.5 - 10 = 20.5 gives 21 columns, and a quarter of a pixel still gives 1. An
  // infinite or empty side gives no job, and neither does 1e5 x 1e5: both sides fit an integer,
  // but the surface would hold 1e10 pixels.
  struct Case {
    TRect2D area;
    int32_t width, height;  // 0: no job
  } cases[] = {
      {{10, 20, 30.5f, 25}, 21, 5},
      {{-4.5f, -4, 4, 4}, 9, 8},
      {{0, 0, 0.25f, 10}, 1, 10},
      {{0, 0, inf, 10}, 0, 0},
      {{-inf, 0, 10, 10}, 0, 0},
      {{-3e9f, 0, 3e9f, 10}, 0, 0},  // beyond the integers, and far too large
      {{0, 0, 1e5f, 1e5f}, 0, 0},
      {{0, 0, 0, 10}, 0, 0},
  };
  for (const Case& c : cases) {
    const std::unique_ptr<TPaintJob> job = MakeDrawablePreviewJob(*drawable, c.area, view.get(), 0, 1);
    if (c.width == 0) {
      EXPECT_EQ(job, nullptr) << c.area.Left << " " << c.area.Right;
      continue;
    }
    ASSERT_NE(job, nullptr);
    EXPECT_EQ(job->Surface->DeviceRect, (TRect{0, 0, c.width, c.height}));
  }
}

struct MediaFrameTest : ::testing::Test {
  // A 200 x 100 view at one pixel per document unit; bitmap rows start 10
  // rows lower (the band).
  TRef<IMatrix> view = TMatrixObj::Create();
  // Has to follow view, whose pointer it takes while the members are initialised in order.
  TDrawSurface32 surface{200, 100, nullptr, nullptr, view.get()};
  TRef<TPainter_MediaFrame> Frame(const TRect2D& page) {
    return MakeRef<TPainter_MediaFrame>(psMediaFrame, psMediaBorder, page, kPageColor);
  }
  TColor32 At(int32_t x, int32_t y) const { return surface.Bitmap->Pixel(x, y + 10); }
  bool Untouched() const {
    for (int32_t y = 0; y < surface.Bitmap->Height(); ++y)
      for (int32_t x = 0; x < surface.Bitmap->Width(); ++x)
        if (surface.Bitmap->Pixel(x, y) != 0) return false;
    return true;
  }
};

TEST_F(MediaFrameTest, AxisAlignedPageGetsShadowFillAndOutline) {
  auto frame = Frame({10, 10, 110, 60});
  EXPECT_EQ(frame->ShadowStage, psMediaFrame);
  frame->PaintStage(surface, psGridLayer);  // not its stage
  EXPECT_TRUE(Untouched());
  frame->PaintStage(surface, psMediaFrame);
  EXPECT_EQ(At(50, 30), kPageColor);
  EXPECT_EQ(At(110, 40), 44u << 24);  // the shadow blended over transparent pixels
  EXPECT_EQ(At(50, 67), 5u << 24);
  EXPECT_EQ(At(10, 10), kPageColor);  // no outline yet
  frame->PaintStage(surface, psMediaBorder);
  EXPECT_EQ(At(10, 10), 0xFF000000u);
  EXPECT_EQ(At(109, 59), 0xFF000000u);
  EXPECT_EQ(At(11, 11), kPageColor);
}

TEST_F(MediaFrameTest, PageIsSkippedOnlyWhenItsShadowAndOutlineMissTheArea) {
  Frame({-100, 10, -5, 60})->PaintStage(surface, psMediaFrame);  // its shadow reaches in
  // ShadowAlpha takes the squared distance: 6 pixels from the page edge give 36.
  EXPECT_EQ(At(1, 40), ShadowAlpha(36) << 24);                   // column -5 + 6
  surface.Bitmap->Clear(0);
  Frame({-100, 10, -11, 60})->PaintStage(surface, psMediaFrame);
  Frame({10, 103, 50, 150})->PaintStage(surface, psMediaFrame);  // 2 pixels grown up still miss
  EXPECT_TRUE(Untouched());
}

TEST_F(MediaFrameTest, RotatedPageIsAPolygonThatNeedsGraphics) {
  const TRef<IMatrix> rotated = TMatrixObj::Create();
  rotated->Rotate(float(std::numbers::pi / 4));
  rotated->Translate(100, 30);
  TDrawSurface32 draft(200, 100, nullptr, nullptr, rotated.get());
  draft.Quality = dqDraft;
  // A rotated page is filled through the surface's graphics, so they are opened before PaintStage
  // and released before the pixels are read.
  draft.InitGraphics();
  auto frame = Frame({0, 0, 40, 40});
  frame->PaintStage(draft, psMediaFrame);
  draft.FreeGraphics();
  // The surface's own Matrix gives bitmap positions, so the 10 rows that At adds are not added
  // here.
  const TPoint centre = draft.Matrix->TransformXYRounded(20, 20);
  EXPECT_EQ(draft.Bitmap->Pixel(centre.X, centre.Y), kPageColor);
  const TPoint corner = draft.Matrix->TransformXYRounded(0, 0);
  EXPECT_EQ(draft.Bitmap->Pixel(corner.X - 3, corner.Y), 0u);  // no shadow around a rotated page

  TDrawSurface32 realtime(200, 100, nullptr, nullptr, rotated.get());
  realtime.Quality = dqRealtime;
  try {
    // No InitGraphics was called: on a realtime surface the polygon outline has to fail with the
    // assertion text instead of drawing.
    frame->PaintStage(realtime, psMediaBorder);
    FAIL();
  } catch (const EAssertionFailed& e) {
    EXPECT_EQ(e.Message(), "Cant use DS.Gr in Realtime");
  }
}

TEST_F(MediaFrameTest, OtherSurfacesDrawThroughTheirGraphics) {
  QImage device(200, 100, QImage::Format_ARGB32);
  device.fill(0);
  {
    TDrawSurface plain(&device, {0, 0, 200, 100}, nullptr, nullptr, view.get());
    auto frame = Frame({10, 10, 110, 60});
    frame->PaintStage(plain, psMediaFrame);
    frame->PaintStage(plain, psMediaBorder);
  }
  EXPECT_EQ(device.pixel(50, 30), kPageColor);
  EXPECT_EQ(device.pixel(10, 10), 0xFF000000u);
  EXPECT_EQ(device.pixel(109, 59), 0xFF000000u);
  EXPECT_EQ(device.pixel(110, 40), 0u);  // no shadow
}

TEST(GraphicsQuality, SettingsByQuality) {
  EXPECT_EQ(GraphicsQualityFor(true), (TGraphicsQuality{4, 2, 4, 2, 3}));
  EXPECT_EQ(GraphicsQualityFor(false), (TGraphicsQuality{2, 1, 5, 2, 3}));
  QImage image(4, 4, QImage::Format_ARGB32);
  QPainter painter(&image);
  SetGraphicsQuality(painter, true);
  EXPECT_TRUE(painter.testRenderHint(QPainter::Antialiasing));
  EXPECT_TRUE(painter.testRenderHint(QPainter::TextAntialiasing));
  EXPECT_TRUE(painter.testRenderHint(QPainter::SmoothPixmapTransform));
  // The second call on the same painter shows that low quality clears the hints instead of leaving
  // them as they were.
  SetGraphicsQuality(painter, false);
  EXPECT_FALSE(painter.testRenderHint(QPainter::Antialiasing));
  EXPECT_FALSE(painter.testRenderHint(QPainter::TextAntialiasing));
  EXPECT_FALSE(painter.testRenderHint(QPainter::SmoothPixmapTransform));
}

}  // namespace
}  // namespace zn
