// Editing the trace colours of a small drawn picture and tracing it: merged
// colours trace as one, a colour marked as background is left out, a
// recoloured one fills with its new colour, and the pixel tools and undo
// keep to their limits.
#include "images/trace/vectorize_session.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "document/curve_object/zn_curve_obj.h"
#include "images/trace/trace_job.h"

namespace zn::test {
namespace {

// Drives a TVectorizeSession through its editing calls and checks the result either in the
// session's own index map and palette or by tracing it. Each test gets a new session over the
// picture from TwoSquares. Trace runs a TTraceJob on the session as it then stands, and Fills
// reduces the result to a multiset of fill colours. Palette indexes count from 1 and can change
// with an edit, so tests mostly find a colour through IndexOf.
constexpr TColor32 kWhite = 0xFFFFFFFFu, kRed = 0xFFFF0000u, kBlue = 0xFF0000FFu;

// 40 x 40 white pixels with a red square (4..19) and a blue one (22..37).
std::shared_ptr<TBitmap32> TwoSquares() {
  auto b = std::make_shared<TBitmap32>(40, 40);
  for (int32_t y = 0; y < 40; ++y)
    for (int32_t x = 0; x < 40; ++x) {
      // Each square is 16 x 16, 256 pixels, which leaves 1088 white. White is thus clearly the
      // most frequent colour, while red and blue tie, so no test may rely on which of them comes
      // first.
      const bool red = x >= 4 && x < 20 && y >= 4 && y < 20, blue = x >= 22 && x < 38 && y >= 22 && y < 38;
      b->SetPixel(x, y, red ? kRed : blue ? kBlue : kWhite);
    }
  return b;
}

// Runs the job to its end and hands the result's ownership to the caller, who may pass it on to a
// later job. EXPECT is used because ASSERT needs a function returning void.
std::unique_ptr<TTraceResult> Trace(const TVectorizeSession& s) {
  TTraceJob job(s);
  job.Wait();
  std::unique_ptr<TTraceResult> r = job.Take();
  EXPECT_TRUE(r && r->Error.empty());
  return r;
}

// The fill colours of the traced curve objects, one per object.
std::multiset<int32_t> Fills(const TVectorizeSession& s) {
  // A multiset ignores the order of the objects but counts repeats, so two squares of one colour
  // give two entries.
  std::multiset<int32_t> fills;
  const std::unique_ptr<TTraceResult> r = Trace(s);
  TRef<TZnLink> group = r->Run->BuildResult(s.Frame());
  // A null group, when there is nothing to build, counts as no fills.
  if (!group) return fills;
  for (int32_t i = 0; i < group->GetChildCount(); ++i)
    if (auto* curve = dynamic_cast<TznCurveObj*>(group->GetChildObj(i)))
      fills.insert(curve->GetFillData().GetFillRef());
  return fills;
}

// The form a traced fill takes: alpha is replaced by 0x10 in the top byte, so kRed 0xFFFF0000
// becomes 0x10FF0000.
int32_t FillOf(TColor32 c) { return int32_t((c & 0xFFFFFF) | 0x10000000); }

class TraceColours : public ::testing::Test {
 protected:
  TVectorizeSession session{TwoSquares(), TAffineMatrix{}};

  // The first entry shown in this colour, or -1 if there is none. When two entries look alike the
  // lower index wins.
  int32_t IndexOf(TColor32 c) const {
    for (int32_t i = 1; i <= session.ColorCount(); ++i)
      if (session.DisplayColor(i) == c) return i;
    return -1;
  }
};

TEST_F(TraceColours, PictureStartsWithPaperAsBackground) {
  ASSERT_EQ(session.ColorCount(), 3);
  EXPECT_EQ(session.DisplayColor(1), kWhite) << "most frequent first";
  EXPECT_TRUE(session.IsBackground(1));
  EXPECT_EQ(Fills(session), (std::multiset<int32_t>{FillOf(kRed), FillOf(kBlue)}));
}

TEST_F(TraceColours, MergedColoursTraceAsOneColour) {
  session.SelectColor(IndexOf(kRed));
  ASSERT_TRUE(session.MergeColor(IndexOf(kBlue)));
  ASSERT_EQ(session.ColorCount(), 2);
  // Read back from the session, since merging took the palette from three colours to two and an
  // earlier index may no longer fit.
  const int32_t merged = session.CurrentColor();
  EXPECT_EQ(session.IndexAt(10, 10), merged);
  EXPECT_EQ(session.IndexAt(30, 30), merged);
  const std::multiset<int32_t> fills = Fills(session);
  ASSERT_EQ(fills.size(), 2u) << "two separate squares";
  EXPECT_EQ(*fills.begin(), *fills.rbegin()) << "of one colour";
  EXPECT_EQ(*fills.begin(), FillOf(session.DisplayColor(merged)));
}

TEST_F(TraceColours, ColourMarkedAsBackgroundIsDropped) {
  ASSERT_TRUE(session.ToggleBackground(IndexOf(kBlue)));
  EXPECT_EQ(Fills(session), std::multiset<int32_t>{FillOf(kRed)});
  // Blue is still marked here; switching the use of background off overrides the marks, so white,
  // red and blue all come out.
  session.SetUseBackground(false);
  EXPECT_EQ(Fills(session).size(), 3u) << "without background colours the paper is traced too";
}

TEST_F(TraceColours, RecolouredColourFillsWithTheNewColour) {
  session.SelectColor(IndexOf(kRed));
  ASSERT_TRUE(session.EditColor(0xFF00FF00u));
  EXPECT_EQ(Fills(session), (std::multiset<int32_t>{0x1000FF00, FillOf(kBlue)}));
}

TEST_F(TraceColours, ColoursShownAlikeTraceAsOneRegion) {
  session.SelectColor(IndexOf(kRed));
  ASSERT_TRUE(session.EditColor(kBlue));
  // Two palette entries now show blue. The squares do not touch, so two objects remain, but both
  // carry the same fill.
  EXPECT_EQ(Fills(session), (std::multiset<int32_t>{FillOf(kBlue), FillOf(kBlue)}));
}

TEST_F(TraceColours, DeletionKeepsOneTraceColour) {
  session.SelectColor(IndexOf(kBlue));
  ASSERT_TRUE(session.DeleteColor());
  EXPECT_EQ(session.ColorCount(), 2);
  EXPECT_EQ(IndexOf(kBlue), -1);
  // The count goes from 3 to 2 to 1; the last colour cannot be deleted, so the third call must
  // return false.
  session.SelectColor(1);
  ASSERT_TRUE(session.DeleteColor());
  EXPECT_EQ(session.ColorCount(), 1);
  session.SelectColor(1);
  EXPECT_FALSE(session.DeleteColor());
}

TEST_F(TraceColours, UndoKeepsThreeStepsAndANewEditEmptiesRedo) {
  // Four edits against a limit of three steps: undoing goes from ...04 back to ...01, and the
  // entry's first colour can no longer be reached.
  for (TColor32 c : {0xFF000001u, 0xFF000002u, 0xFF000003u, 0xFF000004u}) {
    session.SelectColor(2);
    ASSERT_TRUE(session.EditColor(c));
  }
  int32_t undone = 0;
  while (session.Undo()) ++undone;
  EXPECT_EQ(undone, 3);
  EXPECT_EQ(session.DisplayColor(2), 0xFF000001u) << "the oldest step went";
  ASSERT_TRUE(session.Redo());
  EXPECT_EQ(session.DisplayColor(2), 0xFF000002u);
  session.SelectColor(2);
  // After three undos and one redo two steps could still be redone, so the new edit has something
  // to empty.
  ASSERT_TRUE(session.EditColor(0xFF0000AAu));
  EXPECT_FALSE(session.CanRedo());
}

TEST_F(TraceColours, PaintingLeavesProtectedBackgroundAlone) {
  session.SelectColor(IndexOf(kRed));
  // The rectangle covers the whole picture, yet only the blue square changes, because white is a
  // background colour in use.
  ASSERT_TRUE(session.PaintRect({0, 0, 40, 40}, false));
  EXPECT_EQ(session.IndexAt(0, 0), 1) << "paper is background";
  EXPECT_EQ(session.IndexAt(30, 30), IndexOf(kRed));
  session.SetUseBackground(false);
  // Covers pixels 0 and 1 each way, so (2, 2) is the first one beyond it.
  ASSERT_TRUE(session.PaintRect({0, 0, 2, 2}, false));
  EXPECT_EQ(session.IndexAt(0, 0), IndexOf(kRed));
  EXPECT_EQ(session.IndexAt(2, 2), 1) << "the rectangle's right and bottom edges are outside";
}

TEST_F(TraceColours, FloodFillReachesTheWholeRegion) {
  // The fill starts on the white paper, so the use of background is switched off first.
  session.SetUseBackground(false);
  session.SelectColor(IndexOf(kRed));
  ASSERT_TRUE(session.FloodFill(0, 0, false));
  // The paper is one connected region running round both squares, so a fill from one corner must
  // reach the other three.
  for (const auto& [x, y] : {std::pair{0, 0}, {39, 39}, {39, 0}, {0, 39}})
    EXPECT_EQ(session.IndexAt(x, y), IndexOf(kRed)) << x << "," << y;
  EXPECT_EQ(session.IndexAt(30, 30), IndexOf(kBlue));
  EXPECT_FALSE(session.FloodFill(0, 0, false)) << "nothing to change";
  // Columns run from 0 to 39, so 40 is the first start outside the picture.
  EXPECT_FALSE(session.FloodFill(40, 0, false));
}

TEST_F(TraceColours, DespeckleRemovesALonePixel) {
  session.SetUseBackground(false);
  session.SelectColor(IndexOf(kBlue));
  // One pixel, (10, 1), with paper on all sides: the red square begins only at row 4.
  ASSERT_TRUE(session.PaintRect({10, 1, 11, 2}, false));
  ASSERT_EQ(session.IndexAt(10, 1), IndexOf(kBlue));
  ASSERT_TRUE(session.ApplyFilter(4));
  EXPECT_EQ(session.IndexAt(10, 1), 1);
  EXPECT_EQ(session.IndexAt(30, 30), IndexOf(kBlue)) << "the square stays";
  // Takes back the filter alone; the painted pixel was a step of its own and stays.
  ASSERT_TRUE(session.Undo());
  EXPECT_EQ(session.IndexAt(10, 1), IndexOf(kBlue));
  EXPECT_FALSE(session.ApplyFilter(7));
}

TEST_F(TraceColours, SilhouetteChangesOnlyTheDisplayColours) {
  session.SelectColor(IndexOf(kRed));
  ASSERT_TRUE(session.EditColor(0xFF123456u));
  session.SetSilhouette(true);
  EXPECT_EQ(session.DisplayColor(2), 0xFF000000u);
  EXPECT_EQ(session.DisplayColor(1), kWhite) << "background keeps its colour";
  session.SetSilhouette(false);
  // Red and blue tie in pixel count, so the recoloured entry may be 2 or 3.
  EXPECT_TRUE(session.DisplayColor(2) == 0xFF123456u || session.DisplayColor(3) == 0xFF123456u);
}

TEST_F(TraceColours, ColourCountStaysWithinTheTracersMasks) {
  EXPECT_FALSE(session.SetColorCount(kMaxTraceColors + 1));
  EXPECT_FALSE(session.SetColorCount(1));
  ASSERT_TRUE(session.SetColorCount(2));
  EXPECT_EQ(session.ColorCount(), 2);
  ASSERT_TRUE(session.SetColorCount(3));
  EXPECT_EQ(session.ColorCount(), 3) << "raising the count brings colours back";
}

TEST_F(TraceColours, AddingStopsAtSixteenPaletteEntries) {
  int32_t added = 0;
  while (session.AddColor(0xFF000000u | uint32_t(added * 9))) ++added;
  // ColorCount leaves out entry 0, which does take a place in the palette, hence the 1. The
  // picture starts with four entries, entry 0 and three colours, so four fewer than the limit can
  // be added.
  EXPECT_EQ(session.ColorCount() + 1, kMaxPaletteForAdd);
  EXPECT_EQ(added, kMaxPaletteForAdd - 4);
}

TEST_F(TraceColours, ReplacingGivesTheCurrentColoursPixelsTheNearestOtherColour) {
  const int32_t red = IndexOf(kRed), blue = IndexOf(kBlue);
  session.SelectColor(red);
  // The background (white) is protected, so red goes to blue.
  ASSERT_TRUE(session.ReplaceRect({0, 0, 12, 40}));
  // The rectangle spans columns 0 to 11: (5, 5) is red inside it, (15, 5) is red beyond it.
  EXPECT_EQ(session.IndexAt(5, 5), blue);
  EXPECT_EQ(session.IndexAt(15, 5), red) << "outside the brush";
  EXPECT_EQ(session.IndexAt(1, 1), IndexOf(kWhite)) << "other colours stay";
}

TEST_F(TraceColours, TheMagicBrushGivesMarkedPixelsTheColourTheirPictureShows) {
  session.SetUseBackground(false);
  const TByteMap before = session.Vectorizer().IndexMap;
  EXPECT_FALSE(session.ResolveBrush()) << "nothing marked";
  // The rectangle takes in parts of both squares and of the paper between them, so each colour has
  // to be found again.
  ASSERT_TRUE(session.MarkRect({8, 8, 30, 30}));
  EXPECT_EQ(session.Vectorizer().IndexMap.Value(15, 15), kMarkedIndex);
  ASSERT_TRUE(session.ResolveBrush());
  // Only the low six bits are compared; the upper two may differ after marking.
  for (int32_t y = 0; y < 40; ++y)
    for (int32_t x = 0; x < 40; ++x)
      ASSERT_EQ(session.Vectorizer().IndexMap.Value(x, y) & 0x3F, before.Value(x, y) & 0x3F) << x << "," << y;
}

TEST_F(TraceColours, ChangingOnlySmoothingReusesTheFragments) {
  std::unique_ptr<TTraceResult> first = Trace(session);
  session.SetSmoothing(0.9f);
  // The second job takes over the first result, whose fragments it can keep as long as only later
  // settings changed.
  TTraceJob again(session, std::move(first));
  again.Wait();
  EXPECT_TRUE(again.ReusedFragments());
  std::unique_ptr<TTraceResult> r = again.Take();
  ASSERT_TRUE(r);
  EXPECT_FLOAT_EQ(r->Run->Settings().RawSmooth, session.TraceSettings().RawSmooth);
  session.ToggleBackground(3);
  TTraceJob rescan(session, std::move(r));
  // Asked without waiting: whether fragments are reused is already settled when the job is built.
  // A changed background calls for new ones.
  EXPECT_FALSE(rescan.ReusedFragments());
}

}  // namespace
}  // namespace zn::test
