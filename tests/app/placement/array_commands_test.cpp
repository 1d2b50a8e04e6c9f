// Step and repeat, tile and circle arrays: how many copies, where they
// stand, that they get fresh link numbers, and the duplicate dialog's road
// from its request to the step of its answer.
#include "app/placement/array_commands.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "app/placement/placement_fixture.h"
#include "document/group/zn_group_obj.h"

namespace zn::test {
namespace {

using ArrayCommands = PlacementFixture;

// One row for StepAndRepeat. An Expected text equal to the page's starting text stands for a call
// that must give no step at all.
struct TStepCase {
  const char* Name;
  int32_t CountX, CountY;
  float StepX, StepY;
  const char* Expected;  // all page objects afterwards, the original first
};

TEST_F(ArrayCommands, StepAndRepeatAndTileCounts) {
  TZnLink* a = AddBox({0, 0, 10, 5});
  // With CountY at zero or below, CountX copies are added, the n-th moved by n times both steps:
  // two copies at (10, 20) put the second at (20, 40). A positive CountY makes a grid that counts
  // the original, so 3 x 2 ends with six objects, row by row, and 1 x 1 adds none.
  const TStepCase cases[] = {
      {"three steps of 10", 3, 0, 10, 0, "0,0,10,5 | 10,0,20,5 | 20,0,30,5 | 30,0,40,5"},
      {"diagonal steps", 2, -1, 10, 20, "0,0,10,5 | 10,20,20,25 | 20,40,30,45"},
      {"tile 3 x 2", 3, 2, 12, 7,
       "0,0,10,5 | 12,0,22,5 | 24,0,34,5 | 0,7,10,12 | 12,7,22,12 | 24,7,34,12"},
      {"tile 1 x 1 copies nothing", 1, 1, 12, 7, "0,0,10,5"},
  };
  const std::string start = AllBounds();
  for (const TStepCase& c : cases) {
    SelectLinks({a});
    TRef<TZnUndo> step = StepAndRepeat(Scene(), c.CountX, c.CountY, "Step", c.StepX, c.StepY);
    // Execute answers false for a null step, so rows without a copy are checked here and must not
    // reach it.
    if (std::string(c.Expected) == start) {
      EXPECT_EQ(step, nullptr) << c.Name;
      continue;
    }
    ASSERT_TRUE(Execute(step)) << c.Name;
    const std::string after = AllBounds();
    EXPECT_EQ(after, c.Expected) << c.Name;
    Undo();
    EXPECT_EQ(AllBounds(), start) << c.Name;
    Redo();
    EXPECT_EQ(AllBounds(), after) << c.Name;
    // Takes the redone copies away again, since each row's Expected text counts from the single
    // box.
    Undo();
  }
}

TEST_F(ArrayCommands, StepAndRepeatNeedsCountsPageAndBounds) {
  TZnLink* a = AddBox({0, 0, 10, 5});
  SelectLinks({a});
  EXPECT_EQ(StepAndRepeat(Scene(), 0, 0, "Step", 10, 0), nullptr);
  TPlacementScene noPage = Scene();
  noPage.Page = nullptr;
  EXPECT_EQ(StepAndRepeat(noPage, 3, 0, "Step", 10, 0), nullptr);
  // AddChild takes over the reference from new, so the test does not release the group.
  TZnLink* emptyGroup = new TZnGroupObj;
  page->AddChild(emptyGroup, -1, false);
  SelectLinks({emptyGroup});
  EXPECT_EQ(StepAndRepeat(Scene(), 3, 0, "Step", 10, 0), nullptr) << "an empty group has no bounds";
  // The circle array is asked with an empty selection; its count and radius are ones that would
  // otherwise give copies.
  doc->Selection->Clear();
  EXPECT_EQ(CircleArray(Scene(), 4, "Circle", 20), nullptr);
}

TEST_F(ArrayCommands, CopiesOfAGroupGoToThePageWithFreshLinkNumbers) {
  TZnLink* a = AddBox({0, 0, 10, 10});
  TZnLink* b = AddBox({20, 0, 30, 10});
  a->SetLinkNumber(7);
  b->SetLinkNumber(8);
  // Makes b refer to a by its number, 7, so that the copies have a reference to carry over.
  b->SetSrcLinkNumber(7);
  SelectLinks({a, b});
  // Two objects copied twice give four more children: 2 and 3 are the first copies of a and b, 4
  // and 5 the second ones.
  ASSERT_TRUE(Execute(StepAndRepeat(Scene(), 2, 0, "Step and Repeate", 0, 20)));
  EXPECT_EQ(LastCaption(), "Step and Repeate");
  ASSERT_EQ(page->GetChildCount(), 6);
  std::vector<int32_t> numbers;
  for (int32_t i = 0; i < 6; ++i) numbers.push_back(page->GetChildObj(i)->GetLinkNumber());
  std::sort(numbers.begin(), numbers.end());
  // The numbers are sorted, so two equal ones would stand side by side and be found.
  EXPECT_EQ(std::adjacent_find(numbers.begin(), numbers.end()), numbers.end()) << "every copy has its own number";
  // A copy's reference follows the copy it named, at the same place.
  EXPECT_EQ(page->GetChildObj(3)->GetSrcLinkNumber(), page->GetChildObj(2)->GetLinkNumber());
  // The second pair refers within itself, not to the first pair or to the original a.
  EXPECT_EQ(page->GetChildObj(5)->GetSrcLinkNumber(), page->GetChildObj(4)->GetLinkNumber());
}

TEST_F(ArrayCommands, CircleArrayTurnsCopiesAboutThePointBelow) {
  TZnLink* a = AddBox({0, 0, 10, 10});
  SelectLinks({a});
  // The count includes the original, so 4 adds three copies. The radius runs from the bottom edge
  // of the selection: 10 + 20 puts the centre at y = 30, which is 25 from the middle of the box.
  ASSERT_TRUE(Execute(CircleArray(Scene(), 4, "Circle Array", 20)));
  ASSERT_EQ(page->GetChildCount(), 4);
  // The centre is (5, 30): a quarter turn either way and a half turn.
  std::vector<std::string> copies;
  for (int32_t i = 1; i < 4; ++i) copies.push_back(BoundsText(page->GetChildObj(i)));
  // Sorting leaves open which of the two quarter turns comes first; the check on child 2 below
  // then fixes the place of the half turn.
  std::sort(copies.begin(), copies.end());
  EXPECT_EQ(copies, (std::vector<std::string>{"-25,25,-15,35", "0,50,10,60", "25,25,35,35"}));
  EXPECT_EQ(BoundsText(page->GetChildObj(2)), "0,50,10,60") << "the half turn is the second ring";
  Undo();
  EXPECT_EQ(AllBounds(), "0,0,10,10");
  EXPECT_EQ(CircleArray(Scene(), 1, "Circle Array", 20), nullptr);
  // A radius of half a millimetre is refused, just as a count of one is above.
  EXPECT_EQ(CircleArray(Scene(), 4, "Circle Array", 0.5f), nullptr);
}

// Answers with a fixed result (or cancels) and keeps the request.
class TFakeDuplicateDialog final : public IDuplicateDialog {
 public:
  // Counts each call, so a test can also tell that the dialog was never opened.
  std::optional<TDuplicateResult> Execute(const TDuplicateRequest& request) override {
    Request = request;
    ++Shown;
    return Answer;
  }
  // Empty until a test sets it, which reads as a cancelled dialog.
  std::optional<TDuplicateResult> Answer;
  TDuplicateRequest Request;
  int Shown = 0;
};

class DuplicateDialogTest : public PlacementFixture {
 protected:
  void SetUp() override {
    // Must come before the base SetUp, which makes the editor from these services.
    editorServices.Duplicate = &dialog;
    PlacementFixture::SetUp();
  }
  TFakeDuplicateDialog dialog;
};

TEST_F(DuplicateDialogTest, PreparesTheDialogAndRunsTheChosenPattern) {
  TZnLink* a = AddBox({0, 0, 10, 4});
  TZnLink* b = AddBox({20, 0, 30, 6});
  SelectLinks({a, b});
  // The values are the kind, the two steps, the radius and the two counts.
  dialog.Answer = TDuplicateResult{kDuplicateTile, 40, 10, 0, 2, 2};
  ASSERT_TRUE(RunPublished(500237));
  EXPECT_EQ(dialog.Shown, 1);
  EXPECT_EQ(dialog.Request.StartKind, kDuplicateStepRepeat);
  EXPECT_EQ(dialog.Request.SelectedCount, 2);
  // Width and height are those of both boxes together: from 0 to 30 across and from 0 to 6 down.
  EXPECT_EQ(dialog.Request.Width, 30);
  EXPECT_EQ(dialog.Request.Height, 6);
  EXPECT_EQ(dialog.Request.PageSize, (TPoint2D{210, 297}));
  EXPECT_TRUE(dialog.Request.Metric);
  EXPECT_EQ(dialogs.FlyoutsClosed, 1);
  EXPECT_EQ(LastCaption(), "Tile / Duplicate");
  // A 2 x 2 grid has three places besides the original, and each takes a copy of both objects.
  EXPECT_EQ(page->GetChildCount(), 2 + 3 * 2);

  dialog.Answer = TDuplicateResult{kDuplicateCircle, 0, 0, 15, 3, 0};
  SelectLinks({a});
  ASSERT_TRUE(RunPublished(500237));
  EXPECT_EQ(LastCaption(), "Circle Array");
  // Three around the circle with the original counted, so one selected box adds two to the eight
  // children.
  EXPECT_EQ(page->GetChildCount(), 8 + 2);

  dialog.Answer = TDuplicateResult{kDuplicateStepRepeat, 5, 5, 0, 1, 0};
  ASSERT_TRUE(RunPublished(500237));
  EXPECT_EQ(LastCaption(), "Step and Repeate");

  const int32_t steps = doc->UndoMan->GetUndoCount();
  dialog.Answer.reset();
  // The action still answers true when the dialog is cancelled; only the unchanged undo count
  // shows that nothing was done.
  ASSERT_TRUE(RunPublished(500237));
  dialog.Answer = TDuplicateResult{};
  ASSERT_TRUE(RunPublished(500237));
  EXPECT_EQ(doc->UndoMan->GetUndoCount(), steps) << "cancelled or no pattern: nothing";
}

TEST_F(DuplicateDialogTest, NothingWithoutADialogOrBounds) {
  TZnLink* emptyGroup = new TZnGroupObj;
  page->AddChild(emptyGroup, -1, false);
  SelectLinks({emptyGroup});
  EXPECT_EQ(RunDuplicateDialog(Scene(), &dialog, kDuplicateStepRepeat, true), nullptr);
  // The bounds are checked before the dialog opens, so the user is not asked in vain.
  EXPECT_EQ(dialog.Shown, 0);
  // A box with bounds is selected now, which leaves the null dialog as the reason for no step.
  SelectLinks({AddBox({0, 0, 10, 10})});
  EXPECT_EQ(RunDuplicateDialog(Scene(), nullptr, kDuplicateStepRepeat, true), nullptr);
}

TEST(DuplicateUnits, MetricUnitTypes) {
  std::string metric;
  // One letter for each type value from 0 to 10, so the expected text reads as a table: 0 to 2 and
  // 7 and 8 are metric.
  for (uint8_t t = 0; t < 11; ++t) metric += IsMetricUnitType(t) ? 'm' : '-';
  EXPECT_EQ(metric, "mmm----mm--");
}

}  // namespace
}  // namespace zn::test
