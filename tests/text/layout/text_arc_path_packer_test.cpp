/*
 * Checks text set around circles and along curves. TText builds paragraphs of proxies one unit
 * wide, ArcPacker or PathPacker ties them to a packer, and Pack writes positions and angles into
 * the same proxies, which the tests then read back. The packers hold plain pointers to the lines
 * and the path, so both must outlive the call to Pack. Every paragraph opens with a mark of width
 * 0 at index 0, so its letters start at index 1.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <numbers>
#include <string>

#include "geometry/curve/geo_curve.h"
#include "proxy_paragraph.h"
#include "text/layout/text_arc_packer.h"
#include "text/layout/text_path_packer.h"
#include "support/pi.h"

namespace zn {
namespace {

using test::ProxyParagraph;

using zn::test::kPi;

struct TText {
  TProxyLines Lines;
  explicit TText(std::initializer_list<std::u16string> paragraphs) {
    for (const std::u16string& p : paragraphs) Lines.Add(ProxyParagraph(p).Detach());
  }
  TProxyChar& At(int32_t paragraph, int32_t index) const { return *Lines[paragraph]->Proxies[index]; }
};

// The middle of the proxy's advance along its baseline.
TPoint2D CentreOf(const TProxyChar& p) {
  // X and Y are where the advance starts, so half the advance is added along the direction of the
  // baseline.
  return {p.X + p.Advance / 2 * std::cos(p.Angle), p.Y + p.Advance / 2 * std::sin(p.Angle)};
}

// Measured at the middle because a proxy is straight and touches its ring there. On a ring of 10
// with an advance of 1, its start lies at hypot(10, 0.5) = 10.012.
float RadiusOf(const TProxyChar& p) {
  const TPoint2D c = CentreOf(p);
  return std::hypot(c.X, c.Y);
}

TRef<TArcTextPacker> ArcPacker(TText& text, int32_t mode, float radius = 10) {
  auto packer = MakeRef<TArcTextPacker>();
  packer->Lines = &text.Lines;
  packer->ArcMode = mode;
  packer->Radius = radius;
  // Y grows downwards, so this angle is the top of the circle.
  packer->StartAngle = -kPi / 2;
  return packer;
}

TEST(ArcTextPacker, ParagraphsStackOnRingsByMode) {
  struct Case {
    int32_t Mode;
    float Radius[3];  // of the paragraphs' rings
  } cases[] = {
      {kArcAbove, {11.0f, 10.0f, 0}},          // the last paragraph on the circle
      {kArcBelow, {10.0f, 11.0f, 0}},          // the first paragraph on the circle
      {kArcBothSides, {11.0f, 10.0f, 10.496f}},  // two above, one below
      {3, {11.0f, 10.0f, 10.496f}},            // unknown modes set both sides
  };
  for (const Case& c : cases) {
    // A third radius of 0 marks a case with two paragraphs. Neighbouring rings on the same side
    // are 1 apart, the ascent of 0.8 plus the descent of 0.2.
    const bool three = c.Radius[2] != 0;
    TText text = three ? TText({u"\rab", u"\rcd", u"\ref"}) : TText({u"\rab", u"\rcd"});
    ArcPacker(text, c.Mode)->Pack();
    for (int32_t i = 0; i < text.Lines.Count(); ++i)
      for (int32_t k = 1; k <= 2; ++k) EXPECT_NEAR(RadiusOf(text.At(i, k)), c.Radius[i], 1e-4) << c.Mode << " " << i;
  }
}

TEST(ArcTextPacker, AboveRunsClockwiseOverTheTopBelowCounterClockwise) {
  TText text({u"\rab"});
  auto packer = ArcPacker(text, kArcAbove);
  packer->Pack();
  // Advances of 1 on a circle of 10 step 0.1 radians from the top.
  EXPECT_NEAR(text.At(0, 1).Angle, 0.05f, 1e-5);
  EXPECT_NEAR(text.At(0, 2).Angle, 0.15f, 1e-5);
  EXPECT_LT(CentreOf(text.At(0, 1)).Y, -9.9f);
  // Places the same line again, overwriting the angles and positions checked above.
  packer->PlaceLineBelow(*text.Lines[0], 0);
  // Under the circle the baseline still runs left to right, upright.
  EXPECT_NEAR(std::remainder(text.At(0, 1).Angle, 2 * kPi), -0.05f, 1e-5);
  EXPECT_GT(CentreOf(text.At(0, 1)).Y, 9.9f);
  EXPECT_GT(CentreOf(text.At(0, 2)).X, CentreOf(text.At(0, 1)).X);
}

TEST(ArcTextPacker, AlignmentTurnsTheStartBack) {
  struct Case {
    int32_t Mode;
    float FirstAngle;
  } cases[] = {{0, 0.05f}, {2, -0.05f}, {3, -0.15f}};
  // The text spans 0.2 radians. Mode 2 turns it back by half of that, 0.05 - 0.1 = -0.05, and mode
  // 3 by all of it, 0.05 - 0.2 = -0.15.
  for (const Case& c : cases) {
    TText text({u"\rab"});
    text.Lines[0]->Alignment = c.Mode;
    ArcPacker(text, kArcAbove)->Pack();
    EXPECT_NEAR(text.At(0, 1).Angle, c.FirstAngle, 1e-5) << c.Mode;
  }
}

TEST(ArcTextPacker, ZeroRadiusUsesATinyCircle) {
  TText text({u"\ra"});
  ArcPacker(text, kArcAbove, 0)->Pack();
  const TProxyChar& a = text.At(0, 1);
  // An advance divided by a radius of 0 would not give a finite angle, so the values are checked
  // before the radius is.
  EXPECT_TRUE(std::isfinite(a.X) && std::isfinite(a.Y) && std::isfinite(a.Angle));
  EXPECT_NEAR(RadiusOf(a), 0.001f, 1e-5);
}

std::unique_ptr<TGeoCurve> Polyline(std::initializer_list<TPoint2D> points, bool closed) {
  auto c = std::make_unique<TGeoCurve>();
  c->Closed = closed;
  c->BeginUpdate(0.0001f);
  for (const TPoint2D& p : points) c->AddPoint(p);
  c->EndContour(closed);
  c->EndUpdate();
  return c;
}

TRef<TPathTextPacker> PathPacker(TText& text, const TGeoCurve* path, float start) {
  auto packer = MakeRef<TPathTextPacker>();
  packer->Lines = &text.Lines;
  packer->Path = path;
  packer->StartOffset = start;
  return packer;
}

TEST(PathTextPacker, ParagraphsCentreOnTheAnchorAndStackOutwards) {
  auto path = Polyline({{0, 0}, {100, 0}}, false);
  // Whole turns drop out of the offset: 1.5 and -0.5 both mean 0.5, the point at x = 50. Text 2
  // wide centred there starts at 49.
  for (float start : {0.5f, 1.5f, -0.5f}) {
    TText text({u"\rab", u"\rab"});
    PathPacker(text, path.get(), start)->Pack();
    EXPECT_NEAR(text.At(1, 1).X, 49, 1e-4) << start;
    EXPECT_NEAR(text.At(1, 2).X, 50, 1e-4) << start;
    EXPECT_NEAR(text.At(1, 1).Y, 0, 1e-5) << start;
    EXPECT_NEAR(text.At(1, 1).Angle, 0, 1e-5) << start;
    // The earlier paragraph sits its descent plus the later one's ascent
    // above the path.
    EXPECT_NEAR(text.At(0, 1).Y, -1.0f, 1e-5) << start;
  }
}

TEST(PathTextPacker, TextLongerThanAClosedContourWrapsPastItsStart) {
  // The first point is not repeated; closing the contour adds the last side and brings the length
  // to 40.
  auto path = Polyline({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true);
  TText text({u"\r" + std::u16string(45, u'a')});
  PathPacker(text, path.get(), 0)->Pack();
  // The contour is 40 long: the 41st character lands on the first.
  EXPECT_NEAR(text.At(0, 41).X, text.At(0, 1).X, 1e-3);
  EXPECT_NEAR(text.At(0, 41).Y, text.At(0, 1).Y, 1e-3);
  // Only the middles are tested, since a straight proxy near a corner can stick out past the
  // contour.
  for (int32_t i = 1; i < text.Lines[0]->Count(); ++i) {
    const TPoint2D c = CentreOf(text.At(0, i));
    const bool onEdge = std::fabs(c.X) < 1e-3f || std::fabs(c.X - 10) < 1e-3f || std::fabs(c.Y) < 1e-3f ||
                        std::fabs(c.Y - 10) < 1e-3f;
    EXPECT_TRUE(onEdge) << i << " at " << c.X << "," << c.Y;
  }
}

TEST(PathTextPacker, BendsShortenOrLengthenTheStep) {
  auto path = std::make_unique<TGeoCurve>();
  path->BeginUpdate(0.0001f);
  path->AddCircle({0, 0}, 10);
  path->EndUpdate();
  TText text({u"\rab"});
  PathPacker(text, path.get(), 0)->Pack();
  // Curvature 0.1 with advance 1: a quarter of half of it changes the step.
  const TPoint2D a = CentreOf(text.At(0, 1)), b = CentreOf(text.At(0, 2));
  // The angle between the two middles times the radius of 10 gives the arc length of the step. The
  // remainder keeps it right where atan2 jumps from pi to -pi.
  const float step = std::fabs(std::remainder(std::atan2(b.Y, b.X) - std::atan2(a.Y, a.X), 2 * kPi)) * 10;
  // 0.1 / 2 / 4 = 0.0125. The absolute value accepts a longer or a shorter step, whichever way the
  // circle runs.
  EXPECT_NEAR(std::fabs(step - 1), 0.0125f, 2e-3);
}

TEST(PathTextPacker, NothingIsPlacedWithoutAPath) {
  TText text({u"\rab"});
  // A marker value that any placement would overwrite; it must survive both a null path and a
  // curve without points.
  text.At(0, 1).X = 123;
  PathPacker(text, nullptr, 0)->Pack();
  auto empty = std::make_unique<TGeoCurve>();
  PathPacker(text, empty.get(), 0)->Pack();
  EXPECT_FLOAT_EQ(text.At(0, 1).X, 123);
}

}  // namespace
}  // namespace zn
