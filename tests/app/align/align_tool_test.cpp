// The align tool's settings as properties and its buttons: which step each
// makes on a fake host's selection (caption, mode number, moves).
#include "app/align/align_tool.h"

#include <gtest/gtest.h>

#include <vector>

#include "app/align/bounds_object.h"
#include "foundation/data/data_values.h"

namespace zn::test {
namespace {

// Selection and published extents are set separately, so a test can take one away and keep the
// other. Steps keeps what each ExecuteAlign call received.
class TFakeHost final : public IAlignToolHost {
 public:
  TInterfaceList Selection() override { return Items; }
  TRect2D PageRect() override { return {0, 0, 200, 100}; }
  std::optional<float> PublishedSelectionExtent(bool horizontal) override {
    return horizontal ? Width : Height;
  }
  void ExecuteAlign(const std::string& caption, const TInterfaceList& objects, TAlignMatrices matrices) override {
    Steps.push_back({caption, objects, std::move(matrices)});
  }
  struct TStep {
    std::string Caption;
    TInterfaceList Objects;
    TAlignMatrices Matrices;
  };

  TInterfaceList Items;
  std::optional<float> Width, Height;
  std::vector<TStep> Steps;
};

class AlignTool : public ::testing::Test {
 protected:
  void SetUp() override {
    a = MakeRef<TBoundsObject>(TRect2D{10, 10, 20, 20});
    // Together A and B span 10..70 across and 10..40 down, which is where the published width of
    // 60 and height of 30 below come from.
    b = MakeRef<TBoundsObject>(TRect2D{50, 30, 70, 40});
    host.Items = {a, b};
    host.Width = 60;
    host.Height = 30;
    model->OnChange = [this] { ++changes; };
  }
  // The caption of the last step and the X and Y moves of A and B in it,
  // e.g. "Align 0,0 -40,0"; "none" without a step.
  std::string LastStep() const {
    if (host.Steps.empty()) return "none";
    const TFakeHost::TStep& step = host.Steps.back();
    std::string text = step.Caption;
    for (const TRef<IMatrix>& m : step.Matrices) {
      // Moving the origin through a matrix gives its translation. The cast drops fractions, so the
      // expected moves in these tests are whole numbers.
      const TPoint2D moved = m->TransformXY(0, 0);
      text += " " + std::to_string(static_cast<int>(moved.X)) + "," + std::to_string(static_cast<int>(moved.Y));
    }
    return text;
  }

  TFakeHost host;
  // Declared after host, since members are built in order of declaration and the model is
  // constructed with the host.
  TRef<TAlignToolModel> model = MakeRef<TAlignToolModel>(host);
  TRef<TBoundsObject> a, b;
  int changes = 0;
};

TEST_F(AlignTool, SettingsAreProperties) {
  EXPECT_EQ(model->GetData(kAlignPropAlways)->CompareInt(1), 0);
  // The flags 21, 22 and 23 are views of the one number HChoice: setting 22 gives 2, after which
  // 22 reads true and 21 false.
  const TDataBool centreH(22, true);
  EXPECT_TRUE(model->SetData(&centreH));
  EXPECT_EQ(model->HChoice, 2);
  bool on = false;
  ASSERT_TRUE(model->GetData(22)->GetBool(on));
  EXPECT_TRUE(on);
  ASSERT_TRUE(model->GetData(21)->GetBool(on));
  EXPECT_FALSE(on);
  // The choice is 2 at this point, yet False on flag 23 still resets it to 0.
  const TDataBool offH(23, false);
  model->SetData(&offH);
  EXPECT_EQ(model->HChoice, 0) << "False clears the choice";
  const TDataInt bottom(kAlignPropVChoice, 3);
  model->SetData(&bottom);
  ASSERT_TRUE(model->GetData(26)->GetBool(on));
  EXPECT_TRUE(on);
  const TDataFloat distance(kAlignPropDistDistance, 42.5f);
  const TDataFloat space(kAlignPropSpaceDistance, 3);
  const TDataInt mode(kAlignPropDistMode, 2);
  for (const TData* d : std::initializer_list<const TData*>{&distance, &space, &mode}) model->SetData(d);
  EXPECT_EQ(model->DistDistance, 42.5f);
  EXPECT_EQ(model->SpaceDistance, 3);
  EXPECT_EQ(model->DistMode, 2);
  // One notice for each accepted SetData: the flags 22 and 23, the vertical choice, the two
  // distances and the mode. The unknown id below is refused and leaves the count at 6.
  EXPECT_EQ(changes, 6);
  const TDataInt unknown(999, 1);
  EXPECT_FALSE(model->SetData(&unknown));
  EXPECT_EQ(model->GetData(999), nullptr);
  EXPECT_EQ(changes, 6);
}

TEST_F(AlignTool, QuickButtons) {
  model->QuickAlign(kAlignPosStart, kAlignPosNone);
  // The union starts at 10, so B goes from 50 to 10. The quick button's caption is lower case,
  // unlike the "Align" of Apply.
  EXPECT_EQ(LastStep(), "align 0,0 -40,0");
  model->AsGroup = true;
  model->QuickAlign(kAlignPosEnd, kAlignPosNone);
  // The group's right edge goes from 70 to the page's 200, so both objects move by 130 and keep
  // their spacing.
  EXPECT_EQ(LastStep(), "align 130,0 130,0") << "as a group to the page's right edge";
  model->SpaceDistance = 5;
  model->QuickSpace(true);
  // A ends at 20 and the gap is 5, so B starts at 25 instead of 50.
  EXPECT_EQ(LastStep(), "Space apart 0,0 -25,0");
  model->QuickDistribute(false);
  // The height of 30 less the two object heights of 10 leaves a gap of 10, and B already starts at
  // 30, which is 10 below A's end.
  EXPECT_EQ(LastStep(), "Distribute 0,0 0,0") << "edge to edge gaps over the height: already so";
  host.Width.reset();
  const size_t steps = host.Steps.size();
  model->QuickDistribute(true);
  EXPECT_EQ(host.Steps.size(), steps) << "no published width: nothing";
}

TEST_F(AlignTool, ApplyOnEachPage) {
  model->HChoice = 2;
  model->AlignTo = TAlignTarget::Active;
  model->Apply();
  // B is the last object and has its centre at 60; A's centre of 15 therefore moves by 45.
  EXPECT_EQ(LastStep(), "Align 45,0 0,0") << "the last object stays";
  model->AlignTo = TAlignTarget::Page;
  model->Apply();
  // The pair moves as a block: its centre goes from 40 to the page's centre at 100.
  EXPECT_EQ(LastStep(), "Align 60,0 60,0");

  model->Page = TAlignToolPage::Distribute;
  model->DistMode = kDistEdges;
  model->DistDistance = 0;
  model->Apply();
  // A distance of 0 stands for the published width: the start edges lie 60 apart, so B goes from
  // 10 + 60 = 70 instead of 50.
  EXPECT_EQ(LastStep(), "Distribute 0,0 20,0") << "over the published width of 60";
  model->AsColumns = true;
  model->DistDistance = 100;
  model->Apply();
  // As columns, 100 is divided by the two objects and not by the one gap, so B starts at 10 + 50 =
  // 60.
  EXPECT_EQ(LastStep(), "Distribute 0,0 10,0");

  model->Page = TAlignToolPage::SpaceApart;
  model->SpaceHorizontal = false;
  model->DistMode = kDistSpaces;
  model->SpaceDistance = 4;
  model->Apply();
  // A's bottom is 20, so with a gap of 4 B's top goes from 30 to 24.
  EXPECT_EQ(LastStep(), "Space apart 0,0 0,-6");
}

TEST_F(AlignTool, NothingForOneObjectOrNoBounds) {
  host.Items = {a};
  model->Page = TAlignToolPage::Distribute;
  model->Apply();
  EXPECT_EQ(LastStep(), "none");
  host.Items.clear();
  model->QuickAlign(kAlignPosStart, kAlignPosStart);
  EXPECT_EQ(LastStep(), "none");
  // CanApply goes by the published extent and not by the selection, which is empty here. Height is
  // still set when the last check turns false.
  EXPECT_TRUE(model->CanApply());
  host.Width.reset();
  EXPECT_FALSE(model->CanApply());
}

TEST_F(AlignTool, ResetDistance) {
  model->DistHorizontal = false;
  // With DistHorizontal off, the height is used: 30 for the selection, then 100 for the page.
  // Switching it on gives the page's width of 200.
  model->ResetDistanceToSelection();
  EXPECT_EQ(model->DistDistance, 30);
  model->ResetDistanceToPage();
  EXPECT_EQ(model->DistDistance, 100);
  model->DistHorizontal = true;
  model->ResetDistanceToPage();
  EXPECT_EQ(model->DistDistance, 200);
}

}  // namespace
}  // namespace zn::test
