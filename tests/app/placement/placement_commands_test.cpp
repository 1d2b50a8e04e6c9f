// Aligning to the page and to neighbours, fitting, mirroring and spacing the
// selection through the editor's published actions, each one undo step
// that undoes and redoes exactly.
#include "app/placement/placement_commands.h"

#include <gtest/gtest.h>

#include "app/placement/placement_fixture.h"
#include "document/group/zn_group_obj.h"

namespace zn::test {
namespace {

using PlacementCommands = PlacementFixture;

// The two boxes differ in size and share no edge position, so a move to the wrong edge shows in
// the text. Together they cover (10, 10, 60, 80), with the centre at (35, 45).
constexpr TRect2D kA{10, 10, 30, 20};
constexpr TRect2D kB{50, 40, 60, 80};

using TActionCase = PlacementFixture::TActionCase;

TEST_F(PlacementCommands, AlignToThePageAloneAndToEachOtherWhenSeveral) {
  TZnLink* a = AddBox(kA);
  TZnLink* b = AddBox(kB);
  // A single object is aligned to the 210 x 297 page: 20 wide, it is centred at 95 to 115. Two
  // objects are aligned to their common bounds, so both are centred on x = 35. The last three
  // actions move the two as one block: from centre (35, 45) to the page's (105, 148.5) is a shift
  // of 70 and 103.5.
  const TActionCase cases[] = {
      {500138, false, "0,10,20,20 | 50,40,60,80"},
      {500138, true, "10,10,30,20 | 10,40,20,80"},
      {500139, true, "40,10,60,20 | 50,40,60,80"},
      {500140, false, "10,0,30,10 | 50,40,60,80"},
      {500141, true, "10,70,30,80 | 50,40,60,80"},
      {500142, true, "25,10,45,20 | 30,40,40,80"},
      {500143, true, "10,40,30,50 | 50,25,60,65"},
      {500144, false, "95,143.5,115,153.5 | 50,40,60,80"},
      {500145, false, "95,10,115,20 | 50,40,60,80"},
      {500146, false, "10,143.5,30,153.5 | 50,40,60,80"},
      {500230, true, "80,113.5,100,123.5 | 120,143.5,130,183.5"},
      {500228, true, "80,10,100,20 | 120,40,130,80"},
      {500229, true, "10,113.5,30,123.5 | 50,143.5,60,183.5"},
  };
  RunCases(a, b, cases);
}

TEST_F(PlacementCommands, AlignStepCarriesCaptionAndEditMode) {
  TZnLink* a = AddBox(kA);
  SelectLinks({a});
  // Called directly, not through the published action, so that the step can be looked at before it
  // is run.
  TRef<TZnUndo> step = AlignToPage(Scene(), 1, 1, 0, "Align Left");
  ASSERT_TRUE(step);
  EXPECT_EQ(step->GetCaption(), "Align Left");
  EXPECT_EQ(step->UndoID, kModeObject);
  doc->Selection->Clear();
  EXPECT_EQ(AlignToPage(Scene(), 1, 1, 0, "Align Left"), nullptr);
}

TEST_F(PlacementCommands, AlignToTheNearestNeighbourOrThePageEdge) {
  TZnLink* a = AddBox(kA);
  TZnLink* group = new TZnGroupObj;
  page->AddChild(group, -1, false);
  TZnLink* b = AddBox({100, 0, 120, 5}, group);
  AddBox({40, 100, 50, 110}, group);
  // The edges come from the children inside the group, not only from its outer bounds: moving down
  // stops at 100, the top of the second child, and moving up stops at 5, the bottom of b. A
  // neighbour need not lie level with the object. On the left there is none, so the page edge at 0
  // counts.
  const TActionCase cases[] = {
      {500163, false, "20,10,40,20 | 40,0,120,110"},
      {500162, false, "0,10,20,20 | 40,0,120,110"},
      {500165, false, "10,90,30,100 | 40,0,120,110"},
      {500164, false, "10,5,30,15 | 40,0,120,110"},
  };
  RunCases(a, b, cases);
}

TEST_F(PlacementCommands, NeighbourInsideTheSelectionsGroupCountsButNotTheGroup) {
  TZnLink* group = new TZnGroupObj;
  page->AddChild(group, -1, false);
  TZnLink* a = AddBox(kA, group);
  AddBox({70, 10, 80, 20}, group);
  SelectLinks({a});
  ASSERT_TRUE(RunPublished(500163));
  // The sibling's left edge at 70 stops the box. The group around them both is passed over.
  EXPECT_EQ(BoundsText(a), "50,10,70,20");
  doc->Selection->Clear();
  // Gives the page another object, but one to the left of the group, so the search to the right
  // still finds nothing.
  AddBox({0, 0, 1, 1});
  SelectLinks({group});
  ASSERT_TRUE(RunPublished(500163));
  EXPECT_EQ(BoundsText(group), "180,10,210,20") << "no neighbour to the right: the page's right edge";
}

TEST_F(PlacementCommands, NeighbourEdgesStartFarOutOnEverySide) {
  TZnLink* a = AddBox(kA);
  const TRect2D edges = FindNeighbourEdges(*page, {TRef<IInterface>(static_cast<IznLinkObj*>(a))}, kA);
  // These are the starting values, given back unchanged as the only object on the page is the one
  // left out. A caller can tell by them that a side has no neighbour.
  EXPECT_EQ(edges, (TRect2D{-2147483648.0f, -2147483648.0f, 2147483648.0f, 2147483648.0f}));
}

TEST_F(PlacementCommands, FitToThePage) {
  TZnLink* a = AddBox({10, 10, 20, 30});
  TZnLink* b = AddBox({0, 0, 0.5f, 5});
  // The box is 10 x 20. Fitted by height it becomes 148.5 x 297 and fitted by width 210 x 420,
  // centred on the page each time, so the latter runs from -61.5 to 358.5 and over both page
  // edges.
  const TActionCase cases[] = {
      {500231, false, "30.75,0,179.25,297 | 0,0,0.5,5"},
      {500234, false, "0,0,210,297 | 0,0,0.5,5"},
      {500232, false, "0,-61.5,210,358.5 | 0,0,0.5,5"},
      {500233, false, "30.75,0,179.25,297 | 0,0,0.5,5"},
  };
  RunCases(a, b, cases);
  SelectLinks({b});
  EXPECT_EQ(FitToPage(Scene(), kFitStretch), nullptr) << "narrower than a millimetre";
  SelectLinks({a});
  state->ActivePageSize = {0.5f, 297};
  EXPECT_EQ(FitToPage(Scene(), kFitStretch), nullptr) << "page narrower than a millimetre";
}

TEST_F(PlacementCommands, MirrorFlipsAGroupInsideItsBounds) {
  TZnLink* group = new TZnGroupObj;
  page->AddChild(group, -1, false);
  AddBox(kA, group);
  AddBox({40, 10, 50, 40}, group);
  const std::string start = AllBounds(group);
  SelectLinks({group});
  ASSERT_TRUE(RunPublished(500147));
  // The group spans 10 to 50 across, so each x becomes 60 - x and the child at 10 to 30 lands at
  // 30 to 50. The group's own bounds do not change.
  EXPECT_EQ(AllBounds(group), "30,10,50,20 | 10,10,20,40");
  EXPECT_EQ(LastCaption(), "Mirror x");
  Undo();
  EXPECT_EQ(AllBounds(group), start);
  Redo();
  EXPECT_EQ(AllBounds(group), "30,10,50,20 | 10,10,20,40");
  Undo();
  ASSERT_TRUE(RunPublished(500148));
  // Down the page each y becomes 50 - y; the second child fills the whole height and stays where
  // it is.
  EXPECT_EQ(AllBounds(group), "10,30,30,40 | 40,10,50,40");
  doc->Selection->Clear();
  EXPECT_EQ(MirrorSelection(Scene(), true), nullptr);
}

TEST_F(PlacementCommands, SpaceEvenlyAndPack) {
  TZnLink* a = AddBox({0, 0, 10, 10});
  TZnLink* b = AddBox({15, 5, 25, 15});
  TZnLink* c = AddBox({90, 50, 100, 60});
  const std::string start = AllBounds();
  struct TCase {
    int32_t ActionID;
    const char* Expected;
  } cases[] = {
      {500344, "0,0,10,10 | 45,5,55,15 | 90,50,100,60"},
      {500345, "0,0,10,10 | 15,25,25,35 | 90,50,100,60"},
      {500346, "0,0,10,10 | 10,5,20,15 | 20,50,30,60"},
      {500347, "0,0,10,10 | 15,10,25,20 | 90,20,100,30"},
  };
  for (const TCase& k : cases) {
    // Selected out of order on purpose: the result follows the positions on the page, not the
    // order of selection.
    SelectLinks({c, a, b});
    ASSERT_TRUE(RunPublished(k.ActionID)) << k.ActionID;
    // Spacing keeps the outer two and shares out the rest: across, 100 less three widths of 10
    // leaves two gaps of 35, so b starts at 45. Packing keeps only the first and closes the gaps,
    // so b starts at 10 and c at 20.
    EXPECT_EQ(AllBounds(), k.Expected) << k.ActionID;
    Undo();
    EXPECT_EQ(AllBounds(), start) << k.ActionID;
    Redo();
    EXPECT_EQ(AllBounds(), k.Expected) << k.ActionID;
    Undo();
  }
  SelectLinks({a});
  EXPECT_FALSE(RunPublished(500344)) << "one object is not spaced";
  EXPECT_EQ(DistributeSelection(Scene(), true, true, "Pack x", 0), nullptr);
}

TEST_F(PlacementCommands, SpaceEvenlyNeedsASpanOfAMillimetre) {
  TZnLink* a = AddBox({0, 0, 0.25f, 10});
  TZnLink* b = AddBox({0.5f, 0, 0.75f, 10});
  SelectLinks({a, b});
  ASSERT_TRUE(RunPublished(500344));
  // The boxes span 0.75 mm in all. Unlike with a single object, the action answers true, but it
  // leaves no undo step.
  EXPECT_EQ(doc->UndoMan->GetUndoCount(), 0);
}

}  // namespace
}  // namespace zn::test
