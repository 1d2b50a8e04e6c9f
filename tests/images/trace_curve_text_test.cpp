// The line-based curve text: reading rules at the edges, writing and
// reading back, and the geometric curve built from a curve node.
#include "images/trace/curve_palette_text.h"

#include <gtest/gtest.h>

namespace zn::test {
namespace {

// Feeds short line lists to TZNFLoader::Parse and checks the tree of curves, contours, points and
// palettes it builds. Damaged input is expected to give defaults or fewer items rather than an
// error. Further tests write a tree out and read it back, and turn a curve node into a TGeoCurve.
// This helper returns null when the item at that place is not a curve.
const TZNFCurve* CurveAt(const TZNFList& root, int32_t i) { return dynamic_cast<const TZNFCurve*>(root.GetItem(i)); }

TEST(CurveText, CurveWithoutEndConsumesTheRestOfTheLines) {
  auto root = TZNFLoader::Parse({"BegCrv=2", "BegCnt=0", "Pt=1,2", "EndCnt", "BegPal=1", "RGB=1,2,3", "EndPal"});
  ASSERT_EQ(root->GetCount(), 1);
  const TZNFCurve* c = CurveAt(*root, 0);
  ASSERT_TRUE(c);
  EXPECT_EQ(c->ColorIndex, 2);
  EXPECT_EQ(c->GetCount(), 1) << "the palette lines were read as unknown curve lines";
  EXPECT_EQ(root->FindByKind(kZNFPalette), nullptr);
}

TEST(CurveText, OnlyFlagOneMarksAnOpenContour) {
  // Neither -1 nor the unreadable x counts as 1, so both contours are closed.
  auto root = TZNFLoader::Parse({"BegCrv=0", "BegCnt=-1", "EndCnt", "BegCnt=1", "EndCnt", "BegCnt=x", "EndCnt",
                                 "EndCrv"});
  const TZNFCurve* c = CurveAt(*root, 0);
  ASSERT_EQ(c->GetCount(), 3);
  const bool open[3] = {false, true, false};
  for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(dynamic_cast<TZNFContour*>(c->GetItem(i))->Open, open[i]) << i;
}

TEST(CurveText, ShortAndBadRgbLines) {
  auto root = TZNFLoader::Parse({"BegPal=3", "RGB=10,20", "RGB=10,20,x", "RGB=1,2,3,", "EndPal"});
  const TZNFList* pal = dynamic_cast<TZNFList*>(root->FindByKind(kZNFPalette));
  ASSERT_TRUE(pal);
  EXPECT_EQ(PaletteColor(pal, 0), 0u) << "fewer than three fields: transparent black";
  // The unreadable third field counts as 0 while the others are kept: 10, 20, 0 gives 0x0A1400
  // with full alpha.
  EXPECT_EQ(PaletteColor(pal, 1), 0xFF0A1400u);
  EXPECT_EQ(PaletteColor(pal, 2), 0xFF010203u) << "an empty last field is dropped";
  // An index past the last entry and a missing palette both give transparent black.
  EXPECT_EQ(PaletteColor(pal, 3), 0u);
  EXPECT_EQ(PaletteColor(nullptr, 0), 0u);
}

TEST(CurveText, GroupDepthAndShortPointLines) {
  // The last line opens a curve with nothing after it, and the line before has an empty key;
  // neither adds an item, so two curves remain.
  auto root = TZNFLoader::Parse({"BegCrv=1", "EndCrv", "BegGrp", "BegCrv=3", "BegCnt=0", "Pt=5", "PtW=1,2",
                                 "Pt=1,2=5", "EndCnt", "EndCrv", "EndGrp", "=skipped", "BegCrv"});
  ASSERT_EQ(root->GetCount(), 2) << "a nested reader at the end of the lines adds nothing";
  EXPECT_EQ(CurveAt(*root, 0)->Group, 0);
  EXPECT_EQ(CurveAt(*root, 1)->Group, 1);
  const auto* contour = dynamic_cast<TZNFContour*>(CurveAt(*root, 1)->GetItem(0));
  // Short point lines still add a point, with its coordinates left at 0, so the number of points
  // matches the number of lines.
  ASSERT_EQ(contour->GetCount(), 3);
  const auto* pt = dynamic_cast<TZNFPt*>(contour->GetItem(0));
  EXPECT_EQ(pt->X, 0);
  const auto* ptw = dynamic_cast<TZNFPtW*>(contour->GetItem(1));
  EXPECT_EQ(ptw->X, 0) << "PtW needs three fields";
  const auto* joined = dynamic_cast<TZNFPt*>(contour->GetItem(2));
  // The value 1,2=5 is read as 1,25, which makes Y 25.
  EXPECT_EQ(joined->Y, 25) << "further '=' are dropped from the value";
}

TEST(CurveText, WrittenLinesReadBack) {
  TZNFList root;
  auto* pal = static_cast<TZNFPalette*>(root.Add(std::make_unique<TZNFPalette>()));
  auto rgb = std::make_unique<TZNFRGB>();
  rgb->Color = 0xFF102030u;
  pal->Add(std::move(rgb));
  auto* curve = static_cast<TZNFCurve*>(root.Add(std::make_unique<TZNFCurve>()));
  curve->ColorIndex = 4;
  auto* contour = static_cast<TZNFContour*>(curve->Add(std::make_unique<TZNFContour>()));
  for (const auto& [x, y] : {std::pair{0.f, 0.f}, {10.f, 0.f}, {10.f, 10.f}}) {
    auto pt = std::make_unique<TZNFPt>();
    pt->X = x;
    pt->Y = y;
    contour->Add(std::move(pt));
  }
  auto ctrl = std::make_unique<TZNFPtW>();
  // More digits than the text keeps: the coordinate is written as 0.123457, and the weight, more
  // coarsely, as 0.7071.
  ctrl->X = 0.123456789f;
  ctrl->Y = 10;
  ctrl->W = 0.70710678f;
  contour->Add(std::move(ctrl));
  std::vector<std::string> lines;
  root.WriteTo(lines);
  const std::vector<std::string> expected = {"BegPal=1", "RGB=16,32,48", "EndPal", "BegCrv=4", "BegCnt=0",
                                             "Pt=0,0",   "Pt=10,0",      "Pt=10,10", "PtW=0.123457,10,0.7071",
                                             "EndCnt",   "EndCrv"};
  EXPECT_EQ(lines, expected);
  // Compared as text, because the rounded numbers no longer equal the floats set above. A second
  // round must change nothing more.
  std::vector<std::string> again;
  TZNFLoader::Parse(lines)->WriteTo(again);
  EXPECT_EQ(again, expected);
}

TEST(CurveText, CurveNodeBuildsAGeometricCurve) {
  // A closed contour whose control point (8, 8) bends the piece from (8, 0) to (0, 8), then an
  // open one that alone reaches x = 24. The right bound therefore shows that both were built.
  auto root = TZNFLoader::Parse({"BegCrv=7", "BegCnt=0", "Pt=0,0", "Pt=8,0", "PtW=8,8,0.7071", "Pt=0,8", "EndCnt",
                                 "BegCnt=1", "Pt=20,0", "Pt=24,0", "EndCnt", "EndCrv"});
  const std::unique_ptr<TGeoCurve> geo = TZNFLoader::BuildGeoCurve(*CurveAt(*root, 0));
  EXPECT_EQ(geo->Color, 7u);
  ASSERT_EQ(geo->GetContourCount(), 2);
  const TRect2D b = geo->GetBounds();
  EXPECT_FLOAT_EQ(b.Left, 0);
  EXPECT_FLOAT_EQ(b.Right, 24);
  // A damaged contour opening with a control point keeps what follows it.
  root = TZNFLoader::Parse({"BegCrv=1", "BegCnt=0", "PtW=50,50,0.7071", "Pt=0,0", "Pt=8,0", "EndCnt", "EndCrv"});
  const std::unique_ptr<TGeoCurve> damaged = TZNFLoader::BuildGeoCurve(*CurveAt(*root, 0));
  ASSERT_EQ(damaged->GetContourCount(), 1);
  // The stray control point at 50 is left out, or the right bound would lie beyond 8.
  EXPECT_FLOAT_EQ(damaged->GetBounds().Right, 8);
}

}  // namespace
}  // namespace zn::test
