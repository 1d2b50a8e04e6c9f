// The shading panel: the light sphere and the profile editor, with and
// without a shading effect among the published properties.
#include "controls/panels/shade_tool_frame.h"

#include <QComboBox>
#include <QRadioButton>

#include "controls/core/static_preview_box.h"
#include "controls/panels/panel_paint_box.h"
#include "panel_fixture.h"

namespace zn {
namespace {

constexpr int32_t kToolID = 1500;

class ShadePanelTest : public test::PanelFixture {
 protected:
  TShadeToolFrame& Create(std::initializer_list<std::pair<int32_t, int32_t>> published) {
    // The values must be published before the frame is created: tests check what it shows straight
    // after Create, with no update in between.
    oracle_.emplace(published);
    factory_ = MakeRef<TShadePanel_ControlFactory>(Services());
    frame_.reset(static_cast<TShadeToolFrame*>(factory_->CreateFrame(tool_.get())));
    return *frame_;
  }
  // Publishes the round preset as its two packed words, and light 1 at azimuth 1, so that the
  // frame finds a shading effect to edit.
  TShadeToolFrame& CreateWithEffect() {
    int32_t a = 0, b = 0;
    PackEdgeProfile(TEdgeProfile::PresetPoints(kProfileRound), a, b);
    return Create({{kProfileWordAProp, a}, {kProfileWordBProp, b}, {kLight1DirProp, PackLightDir(1, 0.5f)}});
  }
  // Drags profile point Index by (DX, DY) pixels and releases it.
  void DragPoint(TShadeToolFrame& frame, int32_t index, double dx, double dy) {
    // The point is copied because the drag changes the profile's own points. The coordinates lose
    // their fractions, so the press may land up to a pixel away from the point and still has to
    // pick it.
    const QPointF p = frame.Profile().Points()[size_t(index)];
    frame.EditorMouseDown(int32_t(p.x()), int32_t(p.y()));
    frame.EditorMouseMove(int32_t(p.x() + dx), int32_t(p.y() + dy), Qt::LeftButton);
    frame.EditorMouseUp();
  }

  std::optional<test::TOracleScope> oracle_;
  TRef<TGenericTool> tool_ = MakeRef<TGenericTool>(TToolInit{kToolID, 0, 0, 0, 0, 0, "Shading"});
  TRef<TShadePanel_ControlFactory> factory_;
  // Declared last, so the frame is destroyed first, while the factory, the tool and the published
  // values still exist.
  std::unique_ptr<TShadeToolFrame> frame_;
};

// The press at (116, 116) is the centre of the sphere, where it would otherwise set a light, so
// the missing effect is what blocks it.
TEST_F(ShadePanelTest, WithoutAShadingEffectTheSphereIgnoresTheMouse) {
  TShadeToolFrame& frame = Create({});
  EXPECT_EQ(frame.OwnerID(), kShadePanelOwnerID);
  EXPECT_FALSE(frame.EffectPresent());
  EXPECT_TRUE(frame.ProfileEditor()->isHidden());
  frame.SphereMouseDown(116, 116);
  frame.SphereMouseUp(116, 116);
  EXPECT_FALSE(frame.ShownLight());
  EXPECT_TRUE(submitter->Submitted.empty());
}

TEST_F(ShadePanelTest, TheSphereSubmitsTheCheckedLightsDirection) {
  TShadeToolFrame& frame = CreateWithEffect();
  ASSERT_TRUE(frame.EffectPresent());
  EXPECT_FALSE(frame.ProfileEditor()->isHidden());
  ASSERT_TRUE(frame.ShownLight());
  // The direction was packed into an integer, so it returns with a small rounding error.
  EXPECT_NEAR(frame.ShownLight()->Azimuth, 1, 1e-3) << "light 1's published direction";

  frame.SphereMouseUp(116, 116);  // the centre: straight above
  IUserCmd* cmd = OnlyCommand();
  ASSERT_TRUE(cmd);
  EXPECT_EQ(cmd->GetPayload()->ID, kLight1DirProp);
  // The upper half of the word grows with the light's height: 0xFFFF straight above here, 0 on the
  // horizon in the second command. Compared as unsigned, since the value is negative as an
  // int32_t.
  EXPECT_EQ(uint32_t(IntOf(cmd)), 0xFFFF0000u);
  EXPECT_EQ(cmd->GetToolID(), kToolID);
  EXPECT_EQ(cmd->GetCtrlID(), kShadeCmdCtrlID);
  EXPECT_EQ(cmd->GetCmdType(), ctMouseClick);

  // The checked button decides which light the sphere edits; the same gesture now goes to light
  // 2's property.
  frame.Light2Button()->click();
  frame.SphereMouseUp(230, 116);  // beyond the rim: on the horizon, azimuth 0
  ASSERT_EQ(submitter->Submitted.size(), 2u);
  EXPECT_EQ(submitter->Submitted[1]->GetPayload()->ID, kLight2DirProp);
  EXPECT_EQ(IntOf(submitter->Submitted[1].get()), 0);
}

TEST_F(ShadePanelTest, EachDraggedPointSubmitsTheWordThatHoldsIt) {
  TShadeToolFrame& frame = CreateWithEffect();
  // Word A holds points 1 and 2, word B holds points 0, 3 and 4. A drag sends just the word of the
  // moved point.
  const struct {
    int32_t Index;
    int32_t Prop;
  } cases[] = {{0, kProfileWordBProp}, {1, kProfileWordAProp}, {2, kProfileWordAProp},
               {3, kProfileWordBProp}, {4, kProfileWordBProp}};
  for (const auto& c : cases) {
    // Emptied on each pass so that OnlyCommand sees the one command of this drag, although a drag
    // consists of a press, a move and a release.
    submitter->Submitted.clear();
    DragPoint(frame, c.Index, -10, 10);
    IUserCmd* cmd = OnlyCommand();
    ASSERT_TRUE(cmd) << c.Index;
    EXPECT_EQ(cmd->GetPayload()->ID, c.Prop) << c.Index;
    const TPackedProfile packed = frame.Profile().Packed();
    EXPECT_EQ(IntOf(cmd), c.Prop == kProfileWordAProp ? packed.A : packed.B) << c.Index;
  }
  // Both end points were dragged by (-10, 10) too, so these zeros show that the fixed coordinate
  // is restored, not merely untouched.
  EXPECT_EQ(frame.Profile().Points()[0].x(), 0) << "point 0 stays on the left edge";
  EXPECT_EQ(frame.Profile().Points()[4].y(), 0) << "point 4 stays on the top edge";
}

TEST_F(ShadePanelTest, Point2MayPassPoint1ButPoint3StopsAtPoint2) {
  TShadeToolFrame& frame = CreateWithEffect();
  // A reference to the live points: each distance below is computed from where the earlier drags
  // left them.
  const auto& p = frame.Profile().Points();
  DragPoint(frame, 1, 60, 0);
  // Aims 20 pixels to the left of point 1, which the drag before moved right to make room.
  DragPoint(frame, 2, p[1].x() - p[2].x() - 20, 0);
  EXPECT_LT(p[2].x(), p[1].x());
  // Aims 20 pixels to the left of point 2 as well, but point 3 is held at the x of point 2.
  DragPoint(frame, 3, p[2].x() - p[3].x() - 20, 0);
  EXPECT_EQ(p[3].x(), p[2].x());
  EXPECT_GE(p[4].x(), p[3].x());
}

TEST_F(ShadePanelTest, APresetChangesTheEditorButNotTheEffect) {
  TShadeToolFrame& frame = CreateWithEffect();
  frame.PresetChosen(1);  // ptLinear
  int32_t a = 0, b = 0;
  PackEdgeProfile(TEdgeProfile::PresetPoints(kProfileLinear), a, b);
  // The packed words match the preset's own packing, so the editor took over its points; the
  // submissions stay empty because a preset is not sent by itself.
  EXPECT_EQ(frame.Profile().Packed(), (TPackedProfile{a, b}));
  frame.PresetChosen(3);  // ptUser: nothing
  EXPECT_EQ(frame.Profile().Packed(), (TPackedProfile{a, b}));
  EXPECT_TRUE(submitter->Submitted.empty());
}

}  // namespace
}  // namespace zn
