// What the generic edit mode's presses and actions hand on: the object in
// edit publishes its own actions in every mode (its Delete replacing the
// mode's), a click the object in edit leaves alone goes over to the object
// under it, node editing picks the innermost object of a group, presses at
// the view's edges pull guides and a double click deletes a guide, a right
// press on nothing opens the context fly-out, and reset transformation is
// one step.
#include <gtest/gtest.h>

#include <cmath>

#include "document/group/zn_group_obj.h"
#include "document/undo/link_change_undo.h"
#include "document/undo/preview_undo.h"
#include "edit_mode_fakes.h"
#include "editing/selection_geometry.h"
#include "foundation/data/data_action.h"
#include "geometry/affine_matrix.h"

namespace zn::edit_test {
namespace {

// An object in edit that offers actions of its own: Delete with a handler,
// and Make Sharp run by its id.
class TPressActionObject : public TFakeEditable {
 public:
  static const TLinkClass LinkClass;
  const TLinkClass* GetLinkClass() const override { return &LinkClass; }
  void GetEditPropList(TDataList& list, uint8_t flags) override {
    ListFlags.push_back(flags);
    list.SetAction(kDeleteSelectionAction, true, TDataActionEvent::Bind<&TPressActionObject::DeleteNodes>(this));
    list.SetAction(kMakeSharp, true, {});
  }
  bool ExecutePropAction(int32_t id) override {
    Ran.push_back(id);
    return id == kMakeSharp;
  }
  void DeleteNodes(void*) { Ran.push_back(kDeleteSelectionAction); }

  static constexpr int32_t kMakeSharp = 500282;
  std::vector<uint8_t> ListFlags;
  std::vector<int32_t> Ran;
};
inline const TLinkClass TPressActionObject::LinkClass{"TPressActionObject", &TFakeEditable::LinkClass,
                                                      NewLinkOf<TPressActionObject>};

// An object node editing takes, as a curve is.
class TPressNodeObject : public TFakeEditable {
 public:
  static const TLinkClass LinkClass;
  const TLinkClass* GetLinkClass() const override { return &LinkClass; }
  bool SupportsEditMode(int32_t mode) override { return mode == kModeNodeEdit; }
};
inline const TLinkClass TPressNodeObject::LinkClass{"TPressNodeObject", &TFakeEditable::LinkClass,
                                                    NewLinkOf<TPressNodeObject>};

// A group the node editing looks into.
class TPressGroup : public TZnGroupObj {
 public:
  static const TLinkClass LinkClass;
  const TLinkClass* GetLinkClass() const override { return &LinkClass; }
  uint16_t GetEditFlags() override { return 0x52; }
  uint8_t HitTest(uint8_t, const TPoint2D& p, float) override { return p.X <= 40 && p.Y <= 40 ? 2 : 0; }
};
inline const TLinkClass TPressGroup::LinkClass{"TPressGroup", &TZnGroupObj::LinkClass, NewLinkOf<TPressGroup>};

class EditModePress : public EditModeFixture {
 protected:
  TDataAction* Published(TGenericEditMode& mode, int32_t id) {
    list_ = std::make_unique<TDataList>();
    mode.GetActionList(*list_);
    return dynamic_cast<TDataAction*>(list_->Find(id));
  }
  void Click(TGenericEditMode& mode, float x, float y, uint8_t shift = kMouseLeft) {
    mode.MouseDown(Mouse(x, y, meMouseDown, shift));
    mode.HandleMouse(Mouse(x, y, meMouseUp, shift));
  }
  int32_t UndoCount() { return document->UndoMan->GetUndoCount(); }

  std::unique_ptr<TDataList> list_;
};

TEST_F(EditModePress, TheObjectInEditPublishesItsActionsOverTheModes) {
  auto* object = Add<TPressActionObject>(0x52, {0, 0, 10, 10});
  Select({object});
  TGenericEditMode& mode = Start(kModeNodeEdit);
  ASSERT_EQ(mode.FocusEditable(), object);
  TDataAction* remove = Published(mode, kDeleteSelectionAction);
  ASSERT_NE(remove, nullptr);
  remove->Action(nullptr);
  EXPECT_EQ(object->Ran, std::vector<int32_t>{kDeleteSelectionAction}) << "the nodes go, not the object";
  EXPECT_EQ(UndoCount(), 0);
  EXPECT_EQ(page->GetChildCount(), 1);
  EXPECT_EQ(object->ListFlags.back(), 1) << "asked with the replace flag";

  // An action the object runs by its id.
  TDataAction* sharp = Published(mode, TPressActionObject::kMakeSharp);
  ASSERT_NE(sharp, nullptr);
  sharp->Action(nullptr);
  EXPECT_EQ(object->Ran.back(), TPressActionObject::kMakeSharp);

  // The Delete key runs what is published, as the command road would.
  oracle.ActionDispatcher.Publish(std::move(list_), nullptr);
  uint16_t key = kKeyDelete;
  mode.KeyDown(key, 0);
  EXPECT_EQ(key, 0);
  EXPECT_EQ(object->Ran.back(), kDeleteSelectionAction);
  EXPECT_EQ(page->GetChildCount(), 1);
}

TEST_F(EditModePress, AClickTheObjectInEditLeavesGoesToTheObjectUnderIt) {
  auto* edited = Add<TPressNodeObject>(0x52, {0, 0, 10, 10});
  auto* other = Add<TPressNodeObject>(0x52, {20, 0, 30, 10});
  edited->TakesPress = true;
  edited->ReleaseFlags = kMouseUpNoChange;
  Select({edited});
  TGenericEditMode& mode = Start(kModeNodeEdit);
  ASSERT_EQ(mode.FocusEditable(), edited);
  Click(mode, 25, 5);
  EXPECT_EQ(mode.FocusEditable(), other);
  ASSERT_EQ(document->Selection->GetCount(), 1);
  EXPECT_EQ(document->Selection->GetItem(0).get(), static_cast<IznLinkObj*>(other));
  // A click on nothing keeps the object in edit.
  other->TakesPress = true;
  other->ReleaseFlags = kMouseUpNoChange;
  Click(mode, 100, 100);
  EXPECT_EQ(mode.FocusEditable(), other);
}

TEST_F(EditModePress, NodeEditingPicksTheInnermostObjectOfAGroup) {
  auto* group = new TPressGroup;
  page->AddChild(group, -1, true);
  auto* inner = Add<TPressNodeObject>(0x52, {0, 0, 10, 10}, group);
  Add<TPressNodeObject>(0x52, {20, 20, 30, 30}, group);
  TGenericEditMode& mode = Start(kModeNodeEdit);
  Click(mode, 5, 5);
  ASSERT_EQ(document->Selection->GetCount(), 1);
  EXPECT_EQ(document->Selection->GetItem(0).get(), static_cast<IznLinkObj*>(inner));
  EXPECT_EQ(mode.FocusEditable(), inner);
}

TEST_F(EditModePress, ThePagesEdgesPullGuidesAndAClickThereMakesNone) {
  auto guide = MakeRef<TFakeEditable>();
  guide->TakesPress = true;
  guide->ReleaseUndo = MakeRef<TznUndo_LinkChange>("Guide", -1);
  guide->ReleaseFlags = kMouseUpChangeWaits;
  std::vector<int32_t> asked;
  services.PrepareToolTemplate = [&](int32_t tool) {
    asked.push_back(tool);
    return TRef<IznLinkObj>(guide.get());
  };
  TGenericEditMode& mode = Start(kModeObject);
  // Two pixels per unit: x = 4 lies 8 pixels from the left edge.
  mode.MouseDown(Mouse(4, 60, meMouseDown, kMouseLeft));
  EXPECT_EQ(mode.DragState(), edsTemplate);
  mode.HandleMouse(Mouse(4, 60, meMouseUp, kMouseLeft));
  EXPECT_EQ(asked, std::vector<int32_t>{1502});
  EXPECT_EQ(UndoCount(), 0) << "a click at the edge makes no guide";

  mode.MouseDown(Mouse(60, 5, meMouseDown, kMouseLeft));
  mode.HandleMouse(Mouse(60, 30, meMouseMove, kMouseLeft));
  mode.HandleMouse(Mouse(60, 30, meMouseUp, kMouseLeft));
  EXPECT_EQ(asked.back(), 1503);
  EXPECT_EQ(UndoCount(), 1);
}

TEST_F(EditModePress, ARightPressOnNothingOpensTheContextFlyout) {
  int opened = 0;
  services.ShowContextFlyout = [&] { ++opened; };
  TGenericEditMode& mode = Start(kModeObject);
  EXPECT_FALSE(mode.MouseDown(Mouse(100, 100, meMouseDown, kMouseRight)));
  EXPECT_EQ(opened, 1);
}

TEST_F(EditModePress, ResetTransformationIsOneStep) {
  auto* object = Add(0x42, {0, 0, 10, 10});
  Select({object});
  TGenericEditMode& mode = Start(kModeObject);
  TDataAction* reset = Published(mode, kResetTransformAction);
  ASSERT_NE(reset, nullptr);
  reset->Action(nullptr);
  ASSERT_EQ(UndoCount(), 1);
  EXPECT_EQ(document->UndoMan->UndoList()[0]->Caption, "Reset Transformation");
}

// The change of reset transformation keeps the scale factors and the centre
// and takes off the rotation and the skew.
TEST(ResetTransform, KeepsScaleAndCentreDropsRotationAndSkew) {
  TAffineMatrix placement;
  AffineBuild(placement, 2, 3, 40, 50, 0.6f, 0.3f);
  const TRect2D local{0, 0, 10, 20};
  const TRef<IMatrix> change = ResetTransformMatrix(placement, local);
  TMatrixElements e;
  change->GetElements(e);
  const TAffineMatrix result = AffineConcat(placement, ElementsToAffine(e));
  TAffineParams parts;
  AffineDecompose(result, parts);
  EXPECT_NEAR(parts.ScaleX, 2, 1e-4);
  EXPECT_NEAR(parts.ScaleY, 3, 1e-4);
  EXPECT_NEAR(parts.Angle, 0, 1e-5);
  EXPECT_NEAR(parts.Skew, 0, 1e-5);
  const TPoint2D before = AffineTransformPt(placement, {5, 10});
  const TPoint2D after = AffineTransformPt(result, {5, 10});
  EXPECT_NEAR(after.X, before.X, 1e-3);
  EXPECT_NEAR(after.Y, before.Y, 1e-3);
}

}  // namespace
}  // namespace zn::edit_test
