/*
 * Checks how clip curves turn lists of nodes into drawing commands and how a palette's packed
 * arrays turn into curves. The path tests add nodes to a curve and let it draw into a sink that
 * writes each command as text, so a whole figure compares as one string. The palette tests first
 * undo the differences between stored coordinates, then cut the arrays into curves at the stored
 * ends. Each curve's coordinates are running sums scaled to the range 0 to 1.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "resources/vector_palette/clip_curve.h"
#include "resources/vector_palette/clip_palette.h"

namespace zn {
namespace {

// Writes the path as text, one command a word: "M x,y", "L x,y",
// "C x,y x,y x,y", "Z".
class TTextSink final : public IPathSink {
 public:
  void SetFillMode(TPathFillMode mode) override { Mode = mode; }
  void MoveTo(const TPoint2D& p) override { Add("M " + Pt(p)); }
  void LineTo(const TPoint2D& p) override { Add("L " + Pt(p)); }
  void CubicTo(const TPoint2D& c1, const TPoint2D& c2, const TPoint2D& p) override {
    Add("C " + Pt(c1) + " " + Pt(c2) + " " + Pt(p));
  }
  void CloseFigure() override { Add("Z"); }

  std::string Text;
  // Starts on the value the tests do not expect, so Alternate shows that the curve set the mode
  // itself, even for a path with no commands.
  TPathFillMode Mode = TPathFillMode::Winding;

 private:
  // "%g" leaves out trailing zeros, which lets the expected paths use plain whole numbers.
  static std::string Num(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
    return buf;
  }
  static std::string Pt(const TPoint2D& p) { return Num(p.X) + "," + Num(p.Y); }
  void Add(const std::string& s) { Text += (Text.empty() ? "" : " ") + s; }
};

struct TPathCase {
  const char* Name;
  std::vector<TClipDot> Nodes;
  const char* Path;
};

// A quadratic control becomes a cubic by moving two thirds of the way from each end towards it. In
// the midpoint case controls (3,0) and (3,6) meet at (3,3), so the first cubic from (0,0) has
// controls (2,0) and (3,1). The line node that ends such a run is still written as a line, here of
// zero length.
TEST(ClipCurve, BuildsFiguresFromNodeKinds) {
  const TPathCase cases[] = {
      {"lines close the figure", {{0, 0, 0}, {3, 0, 1}, {3, 3, 1}}, "M 0,0 L 3,0 L 3,3 Z"},
      {"a second start closes the first figure",
       {{0, 0, 0}, {3, 0, 1}, {6, 6, 0}, {9, 6, 1}},
       "M 0,0 L 3,0 Z M 6,6 L 9,6 Z"},
      {"two quadratic controls meet at their midpoint",
       {{0, 0, 0}, {3, 0, 2}, {3, 6, 2}, {0, 6, 1}},
       "M 0,0 C 2,0 3,1 3,3 C 3,5 2,6 0,6 L 0,6 Z"},
      {"a trailing quadratic control pairs with the figure's first node",
       {{0, 0, 0}, {3, 0, 1}, {3, 3, 2}},
       "M 0,0 L 3,0 C 3,2 2,2 0,0 Z"},
      {"three cubic nodes after a line make one cubic",
       {{0, 0, 0}, {3, 0, 1}, {4, 1, 3}, {4, 2, 3}, {3, 3, 3}},
       "M 0,0 L 3,0 C 4,1 4,2 3,3 Z"},
      {"a line between the controls discards them",
       {{0, 0, 0}, {1, 0, 3}, {2, 0, 3}, {2, 2, 1}, {3, 3, 3}},
       "M 0,0 L 2,2 Z"},
      {"unknown kinds are skipped and keep collected controls",
       {{0, 0, 0}, {1, 0, 3}, {9, 9, 7}, {2, 0, 3}, {3, 0, 3}},
       "M 0,0 C 1,0 2,0 3,0 Z"},
      {"without a start node the figure begins at the origin", {{3, 0, 1}}, "M 0,0 L 3,0 Z"},
      {"a lone start node draws nothing", {{5, 5, 0}}, ""},
  };
  for (const TPathCase& c : cases) {
    auto curve = MakeRef<TClipCrv>();
    for (const TClipDot& d : c.Nodes) curve->AddNode(d.Kind, d.X, d.Y);
    TTextSink sink;
    curve->BuildPath(sink);
    EXPECT_EQ(sink.Text, c.Path) << c.Name;
    EXPECT_EQ(sink.Mode, TPathFillMode::Alternate) << c.Name;
  }
}

// Empty bounds are inverted, so the first node sets all four sides through plain minimum and
// maximum. Control nodes count too, so the box may be larger than the drawn outline.
TEST(ClipCurve, BoundsHoldEveryNodeAndStartInvertedWhenEmpty) {
  auto curve = MakeRef<TClipCrv>();
  const TRect2D empty = curve->GetBounds();
  EXPECT_EQ(empty.Left, 2147483648.0f);
  EXPECT_EQ(empty.Top, 2147483648.0f);
  EXPECT_EQ(empty.Right, -2147483648.0f);
  EXPECT_EQ(empty.Bottom, -2147483648.0f);
  curve->AddNode(kClipDotMove, 0.25f, 0.5f);
  curve->AddNode(kClipDotCubic, 0.75f, 0.125f);
  EXPECT_EQ(curve->GetBounds(), Rect2D(0.25f, 0.125f, 0.75f, 0.5f));
  EXPECT_EQ(curve->GetNode(1)->Kind, kClipDotCubic);
  EXPECT_EQ(curve->GetNode(2), nullptr);
  EXPECT_EQ(curve->GetNode(-1), nullptr);
}

TEST(ClipCurve, HashFollowsNodesAndIsFnvOfTheirBytes) {
  auto a = MakeRef<TClipCrv>();
  auto b = MakeRef<TClipCrv>();
  // FNV-1a of nothing is the offset basis.
  EXPECT_EQ(a->GetHash(), 0x811C9DC5u);
  for (TClipCrv* c : {a.get(), b.get()}) c->AddNode(kClipDotMove, 0.5f, 0.25f);
  EXPECT_EQ(a->GetHash(), b->GetHash());
  b->AddNode(kClipDotLine, 0.5f, 0.25f);
  EXPECT_NE(a->GetHash(), b->GetHash());
  // Both curves now have two nodes at the same coordinates, so just the kind of the second one can
  // make the hashes differ.
  a->AddNode(kClipDotQuadratic, 0.5f, 0.25f);
  EXPECT_NE(a->GetHash(), b->GetHash());
}

// The high and low bytes are summed separately, each modulo 256 with no carry between them. 0x0203
// plus 0x00FF gives 0x0202, where a 16-bit sum would give 0x0302; 0xFFFF plus 0x0101 gives 0
// rather than 0x0100.
TEST(ClipPalette, UndoesByteLaneDeltasWithWrapAround) {
  auto palette = MakeRef<TClipPalette>();
  palette->Xs = {0x0102, 0x0101, 0x00FF};
  palette->Ys = {0xFFFF, 0x0101};
  palette->UndoCoordinateDeltas();
  EXPECT_EQ(palette->Xs, (std::vector<uint16_t>{0x0102, 0x0203, 0x0202}));
  EXPECT_EQ(palette->Ys, (std::vector<uint16_t>{0xFFFF, 0x0000}));
}

TEST(ClipPalette, CurvesStepFromTheCentreAndEqualEndsGiveEmptyShapes) {
  auto palettePtr = MakeRef<TClipPalette>();
  TClipPalette& palette = *palettePtr;
  // Each end is the index after the curve's last node: curve 0 has nodes 0 and 1, curve 1 has none
  // and curve 2 has node 2.
  palette.CurveEnds = {2, 2, 3};
  palette.Kinds = {0, 1, 0};
  palette.Xs = {0, 0x4000, 0xFFFF};
  // Sums wrap at 16 bits: from 0x8000 a step of 0x8000 lands on 0, and an X step of 0xFFFF acts as
  // minus one, giving 0x7FFF.
  palette.Ys = {0x8000, 0, 1};
  const TRef<TClipCrv> first = palette.GetCurve(0);
  ASSERT_EQ(first->GetNodeCount(), 2);
  EXPECT_FLOAT_EQ(first->GetNode(0)->X, 0x8000 / 65535.0f);
  EXPECT_FLOAT_EQ(first->GetNode(0)->Y, 0.0f);
  EXPECT_FLOAT_EQ(first->GetNode(1)->X, 0xC000 / 65535.0f);
  EXPECT_EQ(palette.GetCurve(1)->GetNodeCount(), 0);
  // Each curve starts again at $8000.
  EXPECT_FLOAT_EQ(palette.GetCurve(2)->GetNode(0)->X, 0x7FFF / 65535.0f);
  EXPECT_FLOAT_EQ(palette.GetCurve(2)->GetNode(0)->Y, 0x8001 / 65535.0f);
  EXPECT_EQ(palette.GetCurve(3), nullptr);
  EXPECT_EQ(palette.GetCurve(-1), nullptr);
}

}  // namespace
}  // namespace zn
