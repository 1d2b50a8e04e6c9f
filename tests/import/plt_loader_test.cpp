// The plotter reader: how command blocks are cut from the text, how the pen
// is followed into contours, and what outlines the logo gets.
#include "import/hpgl/plt_loader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "geometry/curve/geo_curve.h"
#include "import/hpgl/plt_tokenizer.h"
#include "import_test_util.h"
#include "support/test_data_dir.h"

namespace zn::test {
namespace {

std::vector<TPoint2D> TrackOf(const std::string& text) {
  TPltList list;
  if (!list.LoadFromText(text)) return {};
  std::vector<TPoint2D> points;
  for (const TPltPt& p : list.Contours.front().Points()) points.push_back(p.Pt());
  return points;
}

// Contours after splitting, as point lists.
std::vector<std::vector<TPoint2D>> ContoursOf(const std::string& text) {
  TPltList list;
  std::vector<std::vector<TPoint2D>> contours;
  if (!list.LoadFromText(text)) return contours;
  list.SplitContours();
  for (const TPltContour& c : list.Contours) {
    contours.emplace_back();
    for (const TPltPt& p : c.Points()) contours.back().push_back(p.Pt());
  }
  return contours;
}

using Pts = std::vector<TPoint2D>;

TEST(PltTokenizer, CommandsStartBlocksAndOtherCharactersEndThem) {
  const TPltFileTokenizer tokens("in;sp2;PU0,0;PD10 20,-30,+40;XY5,5;D1,2.5,7");
  ASSERT_EQ(tokens.BlockCount(), 4);
  EXPECT_EQ(tokens.GetBlock(0).Kind(), ptkPenUp) << "a pen change lifts the pen";
  EXPECT_EQ(tokens.GetBlock(0).Tokens.size(), 1u) << "and drops the pen number";
  EXPECT_EQ(tokens.GetBlock(1).GetPoints(), (Pts{{0, 0}}));
  EXPECT_EQ(tokens.GetBlock(2).GetPoints(), (Pts{{10, 20}, {-30, 40}}));
  // The unknown XY drops its numbers; the decimal point ends D's block.
  EXPECT_EQ(tokens.GetBlock(3).Kind(), ptkPenDown);
  EXPECT_EQ(tokens.GetBlock(3).GetPoints(), (Pts{{1, 2}}));
}

TEST(PltTokenizer, NumbersThatAreNoIntegersReadAsMinusOne) {
  const TPltFileTokenizer tokens("PA5,+-3,99999999999");
  EXPECT_TRUE(tokens.GetBlock(0).GetPoints().empty()) << "three numbers: odd";
  const TPltFileTokenizer pair("PA+-3,99999999999");
  EXPECT_EQ(pair.GetBlock(0).GetPoints(), (Pts{{-1, -1}}));
}

TEST(PltLoader, FollowsThePenThroughAbsoluteAndRelativeMoves) {
  struct Case {
    const char* text;
    Pts track;  // after the flip: y = largest y - y
  };
  const Case cases[] = {
      {"IN;SP1;PU0,0;PD400,0,400,400;PU;", {{0, 400}, {400, 400}, {400, 0}}},
      {"PU0,0;PD100,100", {{0, 100}, {100, 0}}},  // the last number without separator counts
      {"PU0,0;PD;PR10,0,10,0", {{0, 0}, {10, 0}, {20, 0}}},
      {"PA10;", {}},
      {"PA10,20,30;", {}},
      {"PD10.5,20", {}},
      {"PU0,0;PD10,0;SP2;PD20,0;", {{0, 0}, {10, 0}, {20, 0}}},
      // An equal point merges unless the pen state changes.
      {"PU5,5;PU5,5,5,5;", {{5, 0}, {5, 0}}},
  };
  for (const Case& c : cases) EXPECT_EQ(TrackOf(c.text), c.track) << c.text;
}

TEST(PltLoader, ContoursSplitAtPenUpMoves) {
  // SP between two pen-down blocks does not break the line.
  EXPECT_EQ(ContoursOf("PU0,0;PD10,0;SP2;PD20,0;").size(), 1u);
  // A PU block with two pairs moves to the first and draws to the second,
  // and leaves the pen down for the next block.
  const auto contours = ContoursOf("PU0,0,10,0;PA20,0;PU30,0;PD40,0;");
  ASSERT_EQ(contours.size(), 2u);
  EXPECT_EQ(contours[0], (Pts{{0, 0}, {10, 0}, {20, 0}}));
  EXPECT_EQ(contours[1], (Pts{{30, 0}, {40, 0}}));
  // Single points alone are no contour.
  EXPECT_TRUE(ContoursOf("PU0,0;PU5,5;").empty());
}

TEST(PltLoader, ACornerSplitsTheOutlineIntoStraightPiecesScaledToMillimetres) {
  auto loader = MakeRef<TPltLoader>();
  ASSERT_TRUE(loader->LoadFromText("IN;SP1;PU0,0;PD400,0,400,400;PU;"));
  ASSERT_TRUE(loader->BuildLogo());
  const TmfpLogo& logo = *loader->Logo();
  ASSERT_EQ(logo.GetCount(), 1);
  EXPECT_EQ(logo.Bounds, (TRect2D{0, 0, 10, 10}));
  EXPECT_EQ(AffineTransformPt(logo.Matrix, {400, 400}), (TPoint2D{10, 10}));
  const TVectorPath& path = ItemPath(logo, 0);
  EXPECT_EQ(PathEnds(path), (Pts{{0, 400}, {400, 400}, {400, 0}}));
  EXPECT_FALSE(PathIsClosed(path));
  const auto& item = dynamic_cast<const TmfpGeoPath&>(*logo.GetItem(0));
  EXPECT_EQ(item.PenColor, kMfpBlack);
  EXPECT_EQ(item.FillColor, kMfpNone);
  EXPECT_EQ(item.PenStyle, kMfpPenSolid);
  EXPECT_EQ(item.Matrix, TAffineMatrix{});
}

TEST(PltLoader, ASquareBackAtItsStartIsClosedAndOneShortIsOpen) {
  const char* closed = "PU0,0;PD100,0,100,100,0,100,0,0;";
  const char* open = "PU0,0;PD100,0,100,100,0,100,0,2;";
  for (const auto& [text, expectClosed] : {std::pair{closed, true}, std::pair{open, false}}) {
    auto loader = MakeRef<TPltLoader>();
    ASSERT_TRUE(loader->LoadFromText(text));
    ASSERT_TRUE(loader->BuildLogo());
    EXPECT_EQ(PathIsClosed(ItemPath(*loader->Logo(), 0)), expectClosed) << text;
  }
}

TEST(PltLoader, AStraightLineStillScalesToMillimetres) {
  auto loader = MakeRef<TPltLoader>();
  ASSERT_TRUE(loader->LoadFromText("PU0,0;PD400,0;"));
  ASSERT_TRUE(loader->BuildLogo());
  EXPECT_EQ(AffineTransformPt(loader->Logo()->Matrix, {400, 0}), (TPoint2D{10, 0}));
}

// A circle plotted as 72 short moves comes back as a few smooth pieces that
// stay on the circle.
TEST(PltLoader, ChainsOfShortMovesBecomeFewSmoothPiecesOnTheCurve) {
  constexpr double r = 1000;
  std::string text = "PU1000,0;PD";
  for (int k = 1; k <= 72; ++k) {
    const double a = k * 2 * std::numbers::pi / 72;
    text += std::to_string(std::lround(r * std::cos(a))) + "," + std::to_string(std::lround(r * std::sin(a)));
    text += k < 72 ? "," : ";";
  }
  TPltList list;
  ASSERT_TRUE(list.LoadFromText(text));
  list.SplitContours();
  list.MarkCorners(kPltCornerAngle);
  ASSERT_EQ(list.Contours.size(), 1u);
  EXPECT_TRUE(list.Contours[0].IsClosed());
  const TQRSplineList pieces = list.Contours[0].MakePieces(kPltReduceTolerance, kPltSmoothing);
  ASSERT_FALSE(pieces.empty());
  EXPECT_LT(pieces.size(), 20u);
  // The flip moved the centre to (0, 1000).
  for (const TQRSpline& piece : pieces)
    for (float t : {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}) {
      const TPoint2D p = piece.PointAt(t);
      EXPECT_NEAR(std::hypot(p.X, p.Y - r), r, 3.0) << t;
    }
}

TEST(PltLoader, FilesWithoutDrawingGiveNothing) {
  auto loader = MakeRef<TPltLoader>();
  // The last: a pen-up block drawing from a point to the same point.
  for (const char* text : {"", "IN;SP1;", "PU10,10;", "\x01\x02garbage;;;", "PD5,5;", "PU2400,0,2400,0;"}) {
    EXPECT_FALSE(loader->LoadFromText(text) && loader->BuildLogo()) << text;
  }
  EXPECT_FALSE(loader->LoadFromFile(zn::test::TestDataDir() + "/no such file.plt"));
  EXPECT_FALSE(loader->BuildLogo());
}

}  // namespace
}  // namespace zn::test
