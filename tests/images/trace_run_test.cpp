// Tracing synthetic bitmaps drawn on integer grids: the vectorizer's
// classification, the trace run's outlines and the curves they become.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "drawing/zn_link.h"
#include "images/trace/colour_spread.h"
#include "images/trace/real_canvas.h"
#include "images/trace/trace_run.h"

namespace zn {
namespace {

constexpr TColor32 kRunWhite = 0xFFFFFFFFu, kRunBlack = 0xFF000000u, kRunRed = 0xFFFF0000u, kRunBlue = 0xFF0000FFu,
                   kRunGreen = 0xFF00A000u;

// A bitmap of Scale x Scale pixel blocks, one per character: '.' white,
// '#' black, 'r' red, 'b' blue, 'g' green.
TBitmap32 DrawTraceRunBitmap(const std::vector<std::string>& rows, int32_t scale) {
  TBitmap32 bmp(int32_t(rows.front().size()) * scale, int32_t(rows.size()) * scale);
  for (int32_t y = 0; y < bmp.Height(); ++y)
    for (int32_t x = 0; x < bmp.Width(); ++x) {
      const char c = rows[std::size_t(y / scale)][std::size_t(x / scale)];
      bmp.SetPixel(x, y, c == '#' ? kRunBlack : c == 'r' ? kRunRed : c == 'b' ? kRunBlue : c == 'g' ? kRunGreen : kRunWhite);
    }
  return bmp;
}

struct TTraceRunResult {
  TVectorizer Vectorizer;
  std::unique_ptr<TTraceRun> Run;
};

std::unique_ptr<TTraceRunResult> TraceRunOf(const TBitmap32& bmp, TTraceSettings settings = {}) {
  auto t = std::make_unique<TTraceRunResult>();
  t->Vectorizer.SetBitmap(&bmp);
  t->Run = std::make_unique<TTraceRun>(t->Vectorizer, settings);
  t->Run->Run();
  return t;
}

TColor32 TraceRunColorOf(const TTraceRunResult& t, const TRealSegFrag& chain) { return t.Vectorizer.Palette->GetColor(chain.Colors); }

std::vector<TPoint2D> TraceRunEndPoints(const TRealSegFrag& chain) {
  std::vector<TPoint2D> pts;
  for (const TQRSegmentPtr& s : chain.Segments) pts.push_back(s->StartPt);
  return pts;
}

TEST(RealCanvas, MapsBetweenImageAndScreen) {
  TRealCanvas view(nullptr);
  view.Scale = 2;
  view.OriginX = 10;
  view.OriginY = 20;
  EXPECT_EQ(view.ImageToScreen(12, 21), (TPoint2D{4, 2}));
  EXPECT_EQ(view.ScreenToImage(4, 2), (TPoint2D{12, 21}));
  EXPECT_EQ(view.RectToScreen(15, 25, 11.25f, 21.25f), (TRect{10, 10, 2, 2})) << "corners keep their order";
  view.Scale = 0;
  EXPECT_EQ(view.ScreenToImage(3, 4), (TPoint2D{13, 24}));
  EXPECT_EQ(view.Scale, 1);
}

TEST(ClusterPalette, MergeCostAndMerge) {
  TClusterPal pal;
  pal.AddColor(TRGBItem{255, 255, 255, 0, 0, 0, 2});
  pal.AddColor(TRGBItem{0, 0, 0, 0, 0, 0, 1});
  int32_t a = -1, b = -1;
  const float cost = FindClosestPair(pal, a, b);
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 1);
  const double expected = 3.0 * 255 * 255 * (2 * 3 * 85.0 * 85 + 3 * 170.0 * 170);
  EXPECT_NEAR(cost, expected, expected * 1e-5);
  pal.MergeClusters(0, 1);
  ASSERT_EQ(pal.Count(), 1);
  EXPECT_NEAR(pal.GetItem(0).R, 170, 1e-3);
  EXPECT_EQ(pal.GetItem(0).Count, 3);
  EXPECT_EQ(pal.Clusters[0]->Children.size(), 2u);
  EXPECT_EQ(pal.GetColor(5), 0xFF00FF00u);
}

TEST(ClusterPalette, ColourCountEstimateAndNearest) {
  TClusterPal greys;
  for (float v : {0.0f, 80.0f, 160.0f, 240.0f}) greys.AddColor(TRGBItem{v, v, v, 0, 0, 0, 10});
  EXPECT_EQ(greys.EstimateColorCount(), 2);
  TClusterPal three;
  for (const TColor32 c : {kRunRed, kRunBlue, kRunGreen}) three.AddColor(RGBItemFromColor32(c));
  EXPECT_EQ(three.EstimateColorCount(), 3);
  TClusterPal many;
  for (int32_t i = 0; i < 12; ++i) many.AddColor(TRGBItem{float(i * 20), 0, 255, 0, 0, 0, 10});
  EXPECT_LE(many.EstimateColorCount(), 4);
  EXPECT_EQ(three.FindNearest(RGBItemFromColor32(kRunRed), 1), 2) << "index 0 is never chosen from 1";
  EXPECT_EQ(three.FindNearest(RGBItemFromColor32(kRunRed), 3), 0);
  EXPECT_EQ(three.FindNearestByBlend(RGBItemFromColor32(kRunBlue)), 1);
  EXPECT_EQ(three.FindNearestInMask(0, 0b100), 2);
  EXPECT_EQ(three.FindNearestInMask(0, 0b001), 0) << "none qualifies";
}

TEST(ImageVectorizer, UniformAndTinyPictures) {
  const TBitmap32 flat = DrawTraceRunBitmap({"....", "....", "....", "...."}, 3);
  TVectorizer v;
  v.SetBitmap(&flat);
  EXPECT_EQ(v.FullPalette->Count(), 1);
  EXPECT_EQ(v.Palette->Count(), 2) << "the outside entry and the one colour";
  for (int32_t y = 0; y < flat.Height(); ++y)
    for (int32_t x = 0; x < flat.Width(); ++x) {
      EXPECT_EQ(v.EdgeMap.Value(x, y), 0);
      EXPECT_EQ(v.IndexMap.Value(x, y), 1);
    }
  // Wider than the lattice can hold in quarter pixels: refused, not wrapped.
  TBitmap32 wide(16384, 3);
  wide.Clear(kRunWhite);
  EXPECT_THROW(TraceRunOf(wide), std::length_error);
  for (const TBitmap32& bmp : {TBitmap32(), TBitmap32(1, 1), TBitmap32(0, 5)}) {
    const auto t = TraceRunOf(bmp);
    EXPECT_EQ(t->Run->BuildResult({}), nullptr) << bmp.Width() << "x" << bmp.Height();
  }
}

// A repeatable pseudo-random number below N.
uint32_t NextBelow(uint32_t& state, uint32_t n) {
  state = state * 1664525u + 1013904223u;
  return (state >> 8) % n;
}

// The edge map is the colour spread of each pixel's 3 x 3 and 5 x 5 blocks
// (squared distances from the block's mean): checked against the blocks
// summed pixel by pixel, up to rounding, and 0 within 2 of the border. The
// noise makes every block mixed; the drawing has mostly plain blocks, with
// specks and a colour border, in rows of both kinds.
TEST(ImageVectorizer, EdgeMapMeasuresBothBlocksAndSkipsTheBorder) {
  uint32_t state = 7;
  TBitmap32 noise(13, 9);
  for (int32_t y = 0; y < noise.Height(); ++y)
    for (int32_t x = 0; x < noise.Width(); ++x)
      noise.SetPixel(x, y, Color32(uint8_t(NextBelow(state, 256)), uint8_t(NextBelow(state, 256)), uint8_t(x * 19)));
  TBitmap32 drawing(40, 14);
  for (int32_t y = 0; y < drawing.Height(); ++y)
    for (int32_t x = 0; x < drawing.Width(); ++x) {
      TColor32 c = x < 17 ? kRunWhite : Color32(30, 90, 200);
      if (NextBelow(state, 150) == 0) c = Color32(uint8_t(NextBelow(state, 256)), 10, 250);
      if (y >= 9) c = NextBelow(state, 2) ? kRunWhite : Color32(uint8_t(x * 6), uint8_t(y * 9), 7);
      drawing.SetPixel(x, y, c);
    }
  // Stripes on both sides of a plain middle: rows of mostly mixed blocks
  // with a plain stretch between.
  TBitmap32 stripes(30, 12);
  for (int32_t y = 0; y < stripes.Height(); ++y)
    for (int32_t x = 0; x < stripes.Width(); ++x)
      stripes.SetPixel(x, y, (x < 10 || x >= 20) && (x / 2 + y / 5) % 2 ? Color32(200, uint8_t(x * 8), 40) : kRunWhite);
  for (const TBitmap32* bmp : {&noise, &drawing, &stripes}) {
    auto spread = [&](int32_t x, int32_t y, int32_t r) {
      double mean[3] = {0, 0, 0}, s = 0;
      const double n = (2 * r + 1) * (2 * r + 1);
      for (int32_t pass = 0; pass < 2; ++pass)
        for (int32_t dy = -r; dy <= r; ++dy)
          for (int32_t dx = -r; dx <= r; ++dx) {
            const TColor32 c = bmp->Pixel(x + dx, y + dy);
            const double v[3] = {double(RedComponent(c)), double(GreenComponent(c)), double(BlueComponent(c))};
            for (int32_t k = 0; k < 3; ++k) {
              if (pass == 0) mean[k] += v[k] / n;
              else s += (v[k] - mean[k]) * (v[k] - mean[k]);
            }
          }
      return s;
    };
    TVectorizer v;
    v.Bitmap = bmp;
    v.BuildEdgeMap(400);
    for (int32_t y = 0; y < bmp->Height(); ++y)
      for (int32_t x = 0; x < bmp->Width(); ++x) {
        const bool inner = x >= 2 && y >= 2 && x + 2 < bmp->Width() && y + 2 < bmp->Height();
        const double expected =
            inner ? std::min(255.0, std::sqrt(spread(x, y, 1) / 9 + spread(x, y, 2) * 0.04) * 255 / 400) : 0;
        EXPECT_NEAR(v.EdgeMap.Value(x, y), expected, 0.51) << bmp->Width() << ": " << x << "," << y;
      }
  }
}

// The edge map is worked out in bands of rows: rows taken from any first
// row on come out as those of the whole picture taken from the top, on
// plain areas, a border and specks.
TEST(ImageVectorizer, EdgeRowsFromAnyFirstRowMatchTheWholePicture) {
  uint32_t state = 11;
  TBitmap32 bmp(23, 17);
  for (int32_t y = 0; y < bmp.Height(); ++y)
    for (int32_t x = 0; x < bmp.Width(); ++x) {
      TColor32 c = (x + y / 3) % 9 < 4 ? kRunWhite : Color32(30, 90, 200);
      if (NextBelow(state, 12) == 0) c = Color32(uint8_t(NextBelow(state, 256)), 10, 250);
      bmp.SetPixel(x, y, c);
    }
  const std::size_t w = std::size_t(bmp.Width());
  std::vector<std::vector<uint8_t>> whole(std::size_t(bmp.Height()), std::vector<uint8_t>(w));
  TColorSpreadRows fromTop(bmp);
  for (int32_t y = 0; y < bmp.Height(); ++y) fromTop.Row(y, 400, whole[std::size_t(y)].data());
  for (int32_t first = 0; first < bmp.Height(); ++first) {
    TColorSpreadRows band(bmp, first);
    std::vector<uint8_t> row(w);
    for (int32_t y = first; y < bmp.Height(); ++y) {
      band.Row(y, 400, row.data());
      EXPECT_EQ(row, whole[std::size_t(y)]) << "from row " << first << ", row " << y;
    }
  }
}

// Refining edges and despeckling change the map in place, yet every pixel
// is decided from the map as it was before the pass: checked against
// blocks read from a copy, on speckled colour noise where most decisions
// see pixels the pass has already changed. The picture is tall enough to be
// refined in bands of rows, which read the rows where they meet as they
// were.
TEST(ImageVectorizer, RefineAndDespeckleReadTheMapAsItWasBeforeThePass) {
  uint32_t state = 5;
  TBitmap32 bmp(41, 150);
  const TColor32 colours[] = {kRunWhite, kRunBlack, kRunRed, Color32(120, 110, 100)};
  for (int32_t y = 0; y < bmp.Height(); ++y)
    for (int32_t x = 0; x < bmp.Width(); ++x)
      bmp.SetPixel(x, y, colours[NextBelow(state, (x / 7 + y / 5) % 2 ? 4 : 2)]);
  TVectorizer v;
  v.SetBitmap(&bmp);
  v.MarkBoundaries();
  const int32_t n = v.Palette->Count(), w = bmp.Width(), h = bmp.Height();
  auto indexIn = [n](const TByteMap& m, int32_t x, int32_t y) {
    const int32_t i = m.Value(x, y) & 63;
    return i >= n ? 0 : i;
  };
  for (const int32_t radius : {1, 3}) {
    TVectorizer refined;
    refined.Bitmap = &bmp;
    refined.Palette = v.Palette->Clone();
    refined.IndexMap = v.IndexMap;
    refined.RefineEdges(radius);
    for (int32_t y = 3; y < h - 3; ++y)
      for (int32_t x = 3; x < w - 3; ++x) {
        if (!(v.IndexMap.Value(x, y) & 0x80)) {
          ASSERT_EQ(refined.IndexMap.Value(x, y), v.IndexMap.Value(x, y));
          continue;
        }
        std::vector<int32_t> counts(std::size_t(n), 0);
        for (int32_t dy = -radius; dy <= radius; ++dy)
          for (int32_t dx = -radius; dx <= radius; ++dx) ++counts[std::size_t(indexIn(v.IndexMap, x + dx, y + dy))];
        int32_t best = indexIn(v.IndexMap, x, y), second = best;
        for (int32_t i = 0, bestCount = 0, secondCount = 0; i < n; ++i) {
          if (counts[std::size_t(i)] > bestCount) {
            second = std::exchange(best, i);
            secondCount = std::exchange(bestCount, counts[std::size_t(i)]);
          } else if (counts[std::size_t(i)] > secondCount) {
            second = i;
            secondCount = counts[std::size_t(i)];
          }
        }
        const TRGBItem own = RGBItemFromColor32(bmp.Pixel(x, y));
        const bool keepBest = ColorDist2(own, v.Palette->GetItem(second)) > ColorDist2(own, v.Palette->GetItem(best));
        ASSERT_EQ(refined.IndexMap.Value(x, y), (keepBest ? best : second) | 0x80) << radius << ": " << x << "," << y;
      }
  }
  for (const int32_t minSame : {3, 6}) {
    TVectorizer despeckled;
    despeckled.IndexMap = v.IndexMap;
    despeckled.Despeckle(minSame);
    for (int32_t y = 1; y < h - 1; ++y)
      for (int32_t x = 1; x < w - 1; ++x) {
        uint8_t cells[9];
        int32_t k = 0, same = 0;
        for (int32_t dy = -1; dy <= 1; ++dy)
          for (int32_t dx = -1; dx <= 1; ++dx) {
            cells[k] = v.IndexMap.Value(x + dx, y + dy) & 63;
            same += cells[k++] == (v.IndexMap.Value(x, y) & 63);
          }
        std::sort(cells, cells + 9);
        const int32_t expected = same >= minSame ? v.IndexMap.Value(x, y) & 63 : cells[4];
        ASSERT_EQ(despeckled.IndexMap.Value(x, y), expected) << minSame << ": " << x << "," << y;
      }
  }
}

// Boundary marking flags both pixels of every pair of neighbours whose
// indices differ and changes no index, whatever flags the map held: checked
// pair by pair on noise, for widths on both sides of whole words of eight.
TEST(ImageVectorizer, MarkBoundariesFlagsEveryPixelWithAnotherNeighbour) {
  uint32_t state = 3;
  for (const int32_t w : {1, 2, 8, 9, 16, 17, 43}) {
    TVectorizer v;
    v.IndexMap.SetSize(w, 6);
    for (int32_t y = 0; y < 6; ++y)
      for (int32_t x = 0; x < w; ++x)
        v.IndexMap.SetValue(x, y, uint8_t(NextBelow(state, 3) * 21 | (NextBelow(state, 4) == 0 ? 0x80 : 0)));
    const TByteMap before = v.IndexMap;
    v.MarkBoundaries();
    auto index = [&before](int32_t x, int32_t y) { return before.Value(x, y) & 63; };
    for (int32_t y = 0; y < 6; ++y)
      for (int32_t x = 0; x < w; ++x) {
        bool differs = false;
        for (const auto& [dx, dy] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}})
          if (x + dx >= 0 && x + dx < w && y + dy >= 0 && y + dy < 6) differs |= index(x + dx, y + dy) != index(x, y);
        const uint8_t expected = before.Value(x, y) | (differs ? 0x80 : 0);
        ASSERT_EQ(v.IndexMap.Value(x, y), expected) << w << ": " << x << "," << y;
      }
  }
}

// Despeckling until settled looks again only near the last pass's changes:
// it ends where whole-map passes end, on noise that takes several passes.
TEST(ImageVectorizer, DespeckleSettlesAsWholeMapPassesDo) {
  TVectorizer v;
  v.IndexMap.SetSize(48, 40);
  uint32_t state = 11;
  for (int32_t y = 0; y < 40; ++y)
    for (int32_t x = 0; x < 48; ++x) v.IndexMap.SetValue(x, y, uint8_t(1 + NextBelow(state, 3)));
  TVectorizer reference;
  reference.IndexMap = v.IndexMap;
  int32_t passes = 0;
  while (passes < 10 && reference.Despeckle(3) > 9) ++passes;
  ASSERT_GE(passes, 2) << "the noise settles too soon to show anything";
  v.DespeckleUntilSettled(3);
  for (int32_t y = 0; y < 40; ++y)
    for (int32_t x = 0; x < 48; ++x) ASSERT_EQ(v.IndexMap.Value(x, y), reference.IndexMap.Value(x, y)) << x << "," << y;
}

// Refining until settled likewise: the same map as whole-map passes, for
// both radii, on colour noise whose uncertain pixels take several passes.
TEST(ImageVectorizer, RefineSettlesAsWholeMapPassesDo) {
  uint32_t state = 7;
  TBitmap32 bmp(64, 48);
  const TColor32 colours[] = {kRunWhite, kRunBlack, kRunRed, Color32(120, 110, 100)};
  for (int32_t y = 0; y < bmp.Height(); ++y)
    for (int32_t x = 0; x < bmp.Width(); ++x) bmp.SetPixel(x, y, colours[NextBelow(state, 4)]);
  TVectorizer v;
  v.SetBitmap(&bmp);
  v.MarkBoundaries();
  for (const int32_t radius : {1, 3}) {
    SCOPED_TRACE(radius);
    TVectorizer reference, settled;
    for (TVectorizer* t : {&reference, &settled}) {
      t->Bitmap = &bmp;
      t->Palette = v.Palette->Clone();
      t->IndexMap = v.IndexMap;
    }
    int32_t passes = 0;
    while (passes < 10 && reference.RefineEdges(radius) > 9) ++passes;
    ASSERT_GE(passes, 2) << "the noise settles too soon to show anything";
    settled.RefineEdgesUntilSettled(radius);
    for (int32_t y = 0; y < bmp.Height(); ++y)
      for (int32_t x = 0; x < bmp.Width(); ++x)
        ASSERT_EQ(settled.IndexMap.Value(x, y), reference.IndexMap.Value(x, y)) << x << "," << y;
  }
}

// The fine trace's sub-pixel rows: the outermost pixels stay outside (0),
// every other pixel row is traced (the one above the last included), and a
// remap entry beyond the palette repeats the sub-pixel before it.
TEST(ImageVectorizer, SubpixelRowsKeepAnOutsideFrame) {
  const TBitmap32 bmp = DrawTraceRunBitmap({"####", "####", "####", "####", "####"}, 1);
  TVectorizer v;
  v.SetBitmap(&bmp);
  ASSERT_EQ(v.Palette->Count(), 2);
  v.BeginSubpixelTrace(4, 5);
  for (int32_t p = 0; p < 5; ++p) {
    v.FillRowMap(p);
    const bool inside = p >= 1 && p <= 3;
    for (int32_t q = 0; q < 4; ++q)
      for (int32_t x = 0; x < 16; ++x)
        EXPECT_EQ(v.RowMap.Value(x, q), inside && x >= 4 && x < 12 ? 1 : 0) << p << " " << q << " " << x;
  }
  v.ColorRemap[1] = 9;  // beyond the palette
  v.FillRowMap(2);
  EXPECT_EQ(v.RowMap.Value(4, 0), 0) << "repeats the value written before it";
  v.EndTrace();
}

// A trace colour that looks exactly like the outside entry's display
// colour must still be traced in the fine trace.
TEST(TraceRun, WhiteArtworkOnColouredPaperIsTraced) {
  const TBitmap32 bmp = DrawTraceRunBitmap({"bbbbbbbb", "bbbbbbbb", "bb....bb", "bb....bb", "bbbbbbbb", "bbbbbbbb"}, 6);
  TTraceSettings settings;
  settings.RawTrace = false;
  const auto t = TraceRunOf(bmp, settings);
  ASSERT_EQ(t->Run->Groups().size(), 1u);
  EXPECT_EQ(TraceRunColorOf(*t, *t->Run->Groups()[0].Outer), kRunWhite);
}

TEST(TraceRun, FilledSquareIsOneFourCornerContour) {
  for (const bool raw : {true, false}) {
    TTraceSettings settings;
    settings.RawTrace = raw;
    const TBitmap32 bmp = DrawTraceRunBitmap({"......", ".####.", ".####.", ".####.", ".####.", "......"}, 8);
    const auto t = TraceRunOf(bmp, settings);
    ASSERT_EQ(t->Run->Groups().size(), 1u) << raw;
    TRealSegFrag& outer = *t->Run->Groups()[0].Outer;
    EXPECT_EQ(TraceRunColorOf(*t, outer), kRunBlack);
    EXPECT_TRUE(t->Run->Groups()[0].Holes.empty());
    EXPECT_NEAR(std::abs(outer.GetArea()), 32.0 * 32, 32.0 * 32 * 0.03) << raw;
    // Each corner of the square is kept as a sharp node.
    for (const TPoint2D corner : {TPoint2D{8, 8}, {40, 8}, {40, 40}, {8, 40}}) {
      float nearest = 1e9f;
      for (const TPoint2D& p : TraceRunEndPoints(outer)) nearest = std::min(nearest, std::sqrt(PtDistSqr(p, corner)));
      EXPECT_LT(nearest, 0.8f) << raw << " corner " << corner.X << "," << corner.Y;
    }
    EXPECT_LE(outer.Segments.size(), 8u) << raw;
    const TRef<TZnLink> result = t->Run->BuildResult({});
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->GetChildCount(), 1);
  }
}

TEST(TraceRun, RingHasOuterContourAndHole) {
  for (const bool raw : {true, false}) {
    TTraceSettings settings;
    settings.RawTrace = raw;
    const TBitmap32 bmp = DrawTraceRunBitmap({".......", ".#####.", ".#...#.", ".#...#.", ".#...#.", ".#####.", "......."}, 6);
    const auto t = TraceRunOf(bmp, settings);
    ASSERT_EQ(t->Run->Groups().size(), 1u) << raw;
    const TRealSegGroup& ring = t->Run->Groups()[0];
    ASSERT_EQ(ring.Holes.size(), 1u) << raw;
    const float outer = ring.Outer->GetArea(), hole = ring.Holes[0]->GetArea();
    EXPECT_NEAR(std::abs(outer), 30.0 * 30, 30.0 * 30 * 0.03) << raw;
    EXPECT_NEAR(std::abs(hole), 18.0 * 18, 18.0 * 18 * 0.06) << raw;
    EXPECT_LT(outer * hole, 0) << "the hole runs the other way round";
    const TRef<TZnLink> result = t->Run->BuildResult({});
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->GetChildCount(), 1) << "one curve object with two contours";
  }
}

// Two colours side by side share their border: the same chain walked
// both ways, so the areas add up to the whole block.
TEST(TraceRun, TouchingRegionsShareTheirBorder) {
  for (const bool raw : {true, false}) {
    TTraceSettings settings;
    settings.RawTrace = raw;
    const TBitmap32 bmp = DrawTraceRunBitmap({"........", ".rrrbbb.", ".rrrbbb.", ".rrrbbb.", "........"}, 8);
    const auto t = TraceRunOf(bmp, settings);
    ASSERT_EQ(t->Run->Groups().size(), 2u) << raw;
    TRealSegFrag& a = *t->Run->Groups()[0].Outer;
    TRealSegFrag& b = *t->Run->Groups()[1].Outer;
    EXPECT_NE(TraceRunColorOf(*t, a), TraceRunColorOf(*t, b));
    EXPECT_NEAR(std::abs(a.GetArea()) + std::abs(b.GetArea()), 48.0 * 24, 48.0 * 24 * 0.02) << raw;
    // The border's segments appear in both outlines, reversed.
    int32_t shared = 0;
    for (const TQRSegmentPtr& s : a.Segments)
      for (const TQRSegmentPtr& r : b.Segments)
        if (s->StartPt == r->EndPt && s->EndPt == r->StartPt) ++shared;
    EXPECT_GE(shared, 1) << raw;
  }
}

TEST(TraceRun, RegionsMeetingAtCornersTileThePicture) {
  // Whole-pixel traces of colours that touch at corners only, every colour
  // traced: each colour keeps its regions, the regions cover the picture
  // with neither gap nor overlap, and every border ends on a pixel corner
  // where at least two more end. Among them, a colour's two pixels meeting
  // at a corner between two other colours, a hole touching its outline at
  // a corner, and two regions of one colour touching at a corner.
  const std::vector<std::string> pictures[] = {
      {"rb", "br"}, {"rb.g", "brg.", ".gbr", "g.rb"}, {"r.r", ".b.", "r.."},
      {"grb", "#gr", "rrr"}, {"#rr", "rgr", "rrr"}, {"bg#", "rrg", "rrr"},
  };
  for (const std::vector<std::string>& rows : pictures) {
    TTraceSettings settings;
    settings.RawTrace = true;
    settings.BackgroundMask = 1;
    const TBitmap32 bmp = DrawTraceRunBitmap(rows, 4);
    const auto t = TraceRunOf(bmp, settings);
    double covered = 0;
    for (const TRealSegGroup& g : t->Run->Groups()) {
      covered += std::abs(g.Outer->GetArea());
      for (TRealSegFrag* hole : g.Holes) covered -= std::abs(hole->GetArea());
    }
    EXPECT_NEAR(covered, double(bmp.Width()) * bmp.Height(), 1e-3) << rows[0];
    std::set<TColor32> drawn, traced;
    for (int32_t y = 0; y < bmp.Height(); ++y)
      for (int32_t x = 0; x < bmp.Width(); ++x) drawn.insert(bmp.Pixel(x, y));
    for (const TRealSegGroup& g : t->Run->Groups()) traced.insert(TraceRunColorOf(*t, *g.Outer));
    EXPECT_EQ(traced, drawn) << rows[0];
    std::vector<TPoint2D> ends;
    for (const auto& chain : t->Run->FragmentChains())
      if (chain && !chain->Closed) {
        ends.push_back(chain->Segments.front()->StartPt);
        ends.push_back(chain->Segments.back()->EndPt);
      }
    for (const TPoint2D& p : ends) {
      EXPECT_EQ(p.X, std::round(p.X)) << rows[0];
      EXPECT_EQ(p.Y, std::round(p.Y)) << rows[0];
      EXPECT_GE(std::count(ends.begin(), ends.end(), p), 3) << rows[0] << " " << p.X << "," << p.Y;
    }
  }
}

TEST(TraceRun, DiagonalStaircaseSmoothsToALine) {
  // Black below a staircase of one-pixel steps from the top left corner
  // to the bottom right one.
  const int32_t n = 48;
  TBitmap32 bmp(n, n);
  for (int32_t y = 0; y < n; ++y)
    for (int32_t x = 0; x < n; ++x) bmp.SetPixel(x, y, x > 3 && y > 3 && x < n - 4 && y < n - 4 && x <= y ? kRunBlack : kRunWhite);
  TTraceSettings settings;
  settings.RawTrace = true;
  const auto t = TraceRunOf(bmp, settings);
  ASSERT_EQ(t->Run->Groups().size(), 1u);
  TRealSegFrag& outer = *t->Run->Groups()[0].Outer;
  // Points along the hypotenuse stay near the line x = y.
  int32_t onDiagonal = 0;
  for (const TQRSegmentPtr& s : outer.Segments)
    for (float u = 0; u <= 1.0f; u += 0.125f) {
      const TPoint2D p = s->PointAt(u);
      if (p.Y > 10 && p.Y < n - 10 && p.X > 10 && p.X < n - 10) {
        ++onDiagonal;
        EXPECT_LT(std::abs(p.X - p.Y - 0.5f), 0.75f) << p.X << "," << p.Y;
      }
    }
  EXPECT_GT(onDiagonal, 0);
  EXPECT_LE(outer.Segments.size(), 10u) << "the steps are not kept";
}

// Whether the closed chain holds (PX, PY), even-odd, its conics flattened
// finely.
bool TraceRunHolds(const TRealSegFrag& chain, float px, float py) {
  bool inside = false;
  for (const TQRSegmentPtr& s : chain.Segments) {
    TPoint2D a = s->StartPt;
    for (int32_t k = 1; k <= 64; ++k) {
      const TPoint2D b = k == 64 ? s->EndPt : s->PointAt(float(k) / 64);
      if ((a.Y > py) != (b.Y > py) && px < a.X + (py - a.Y) * (b.X - a.X) / (b.Y - a.Y)) inside = !inside;
      a = b;
    }
  }
  return inside;
}

TEST(TraceRun, WholePixelDiscsBecomeFewConicsOverTheirPixels) {
  // Discs off the pixel grid: the outline fills back the disc's pixels at
  // their centres but for a few, in few conics (merged within half a pixel;
  // within the accuracy alone they took 34 in all).
  std::size_t pieces = 0;
  for (const float radius : {9.6f, 17.3f, 31.2f}) {
    const int32_t n = 96;
    TBitmap32 bmp(n, n);
    for (int32_t y = 0; y < n; ++y)
      for (int32_t x = 0; x < n; ++x)
        bmp.SetPixel(x, y, std::hypot(float(x) + 0.5f - 47.7f, float(y) + 0.5f - 48.2f) < radius ? kRunBlack : kRunWhite);
    TTraceSettings settings;
    settings.RawTrace = true;
    const auto t = TraceRunOf(bmp, settings);
    ASSERT_EQ(t->Run->Groups().size(), 1u);
    const TRealSegFrag& outer = *t->Run->Groups()[0].Outer;
    int32_t wrong = 0;
    for (int32_t y = 0; y < n; ++y)
      for (int32_t x = 0; x < n; ++x)
        wrong += TraceRunHolds(outer, float(x) + 0.5f, float(y) + 0.5f) != (bmp.Pixel(x, y) == kRunBlack);
    EXPECT_LE(wrong, 2) << radius;
    pieces += outer.Segments.size();
  }
  EXPECT_LE(pieces, 24u);
}

TEST(TraceRun, ColourPictureGivesOneGroupPerColour) {
  const TBitmap32 bmp = DrawTraceRunBitmap({"..........", ".rr..bb...", ".rr..bb...", "..........", "...gggg...",
                              "...gggg...", ".........."},
                             8);
  const auto t = TraceRunOf(bmp);
  EXPECT_EQ(t->Vectorizer.Palette->Count(), 5) << "outside, white and three colours";
  std::vector<TColor32> colors;
  for (const TRealSegGroup& g : t->Run->Groups()) colors.push_back(TraceRunColorOf(*t, *g.Outer));
  std::sort(colors.begin(), colors.end());
  EXPECT_EQ(colors, (std::vector<TColor32>{kRunBlue, kRunGreen, kRunRed})) << "white is the background and not traced";
  const TRef<TZnLink> result = t->Run->BuildResult({});
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(result->GetChildCount(), 3);
}

TEST(TraceRun, DetailDropsSmallRegions) {
  const TBitmap32 bmp = DrawTraceRunBitmap({"..........", ".##.......", ".##...###.", "......###.", "......###.", ".........."}, 4);
  TTraceSettings settings;
  settings.Detail = 0.5f;  // regions below 10 x 10 pixels are left out
  const auto t = TraceRunOf(bmp, settings);
  ASSERT_EQ(t->Run->Groups().size(), 2u);
  const TRef<TZnLink> result = t->Run->BuildResult({});
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(result->GetChildCount(), 1) << "the 12 x 12 block stays, the 8 x 8 one goes";
}

}  // namespace
}  // namespace zn
