/*
 * Tests the protocol that parametric shapes share, using a small box shape that supplies just the
 * hooks the base needs. The base class finds a handle through these hooks, opens an edit on a
 * working copy, feeds it pointer moves and gives the copy back at the end. Further tests cover
 * comparing and recording changes, building geometry on demand, overlay and focus layers, and
 * properties. The hooks read whichever block they are given, so they serve the committed and the
 * edited parameters alike.
 */
#include "document/parametric/param_shape.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "document/edit/edit_fakes.h"
#include "document/parametric/placement_props.h"
#include "document/parametric/shape_param_blocks.h"
#include "document/parametric/shape_test_support.h"
#include "foundation/data/data_list.h"
#include "foundation/data/data_values.h"
#include "foundation/data/param_changes.h"
#include "foundation/text/work_space.h"

namespace zn {
namespace {

// A box shape for the protocol: its figure is the base rectangle placed by
// the block; handle 1 is the centre, handle 2 the bottom-right corner, which
// drags the base size. Zero base width makes no figure.
class TTestBox final : public TParamShape<TTestBox, TGeoParamBox> {
 public:
  // Gives direct write access to the committed block. The shape is not told of such writes, so
  // geometry that was already built has to be freed by hand.
  TGeoParamBox& P() const { return *Params; }
  int32_t GetShapeKind() const override { return 10; }
  TGeoCurvePtr MakeCurve(const TGeoParamBox& p) const {
    // Null is the agreed answer for parameters that make no figure, and the shape then reports
    // that it has no geometry.
    if (p.GetFloat(0) == 0) return nullptr;
    TAffineMatrix m;
    p.GetPlacement(m);
    TGeoCurvePtr c = TGeoCurve::Create(&m);
    // The rectangle is added in base coordinates between the begin and end of the update. The
    // matrix passed at creation places it.
    c->BeginUpdate(0.01f);
    c->AddRect({0, 0, p.GetFloat(0), p.GetFloat(1)});
    c->EndUpdate();
    return c;
  }

 protected:
  // Takes the first handle in range, in index order, not the nearest. The scale turns the reach of
  // 8 into document units, and -1 means nothing was hit.
  int32_t FindHandle(const TPoint2D& p, int32_t, float scale) const override {
    THandleInfo info;
    for (int32_t i : {1, 2})
      if (HandleAt(i, info) && std::hypot(p.X - info.Point.X, p.Y - info.Point.Y) <= 8 * scale) return i;
    return -1;
  }
  bool GetHandleInfo(int32_t index, const TGeoParamObj& block, THandleInfo& info) const override {
    // The cast relies on the shape refusing blocks of another class. Reading this argument and not
    // the member lets the same code place handles for the working copy during a drag.
    const auto& p = static_cast<const TGeoParamBox&>(block);
    TAffineMatrix m;
    p.GetPlacement(m);
    if (index == 1) {
      // The number 3 and the name come out again as Kind and Hint of the focus info for this
      // handle.
      info = {AffineTransformPt(m, {p.GetFloat(0) / 2, p.GetFloat(1) / 2}), THandleMark::Cross, 3, "Centre"};
      return true;
    }
    if (index == 2) {
      info = {AffineTransformPt(m, {p.GetFloat(0), p.GetFloat(1)}), THandleMark::Square, 2, "Size"};
      return true;
    }
    return false;
  }
  // An empty text means that no hint is shown, which is what the centre handle relies on in the
  // test below.
  std::string GetHandleHint(int32_t index, const TWorkSpace& /*units*/) const override {
    return index == 2 ? "Size: 10 mm" : "";
  }
  TRect2D GetEditBounds() const override {
    // There is no working copy outside an edit, so the pointer is checked before it is read.
    if (!EditBlock()) return kEmptyCurveBounds;
    return {0, 0, EditBlock()->GetFloat(0), EditBlock()->GetFloat(1)};
  }
  bool HandleSnaps(int32_t index) const override { return index == 1; }
  void DragHandle(int32_t index, const TMouseData&) override {
    if (index != 2) return;
    // Adds the offset since the press to the committed size, not to the working copy, so repeated
    // moves do not add up. From 100 x 50, a move by (20, 10) gives 120 x 60 however many steps it
    // takes.
    EditBlock()->SetFloat(0, P().GetFloat(0) + EditState->OffsetX);
    EditBlock()->SetFloat(1, P().GetFloat(1) + EditState->OffsetY);
  }
  void DragCreate(const TMouseData&) override {
    // A new box has no earlier size to build on, so the offset itself becomes the size.
    EditBlock()->SetFloat(0, EditState->OffsetX);
    EditBlock()->SetFloat(1, EditState->OffsetY);
  }
};

class GeoShape : public ::testing::Test {
 protected:
  void SetUp() override {
    box->P().SetFloat(0, 100);
    box->P().SetFloat(1, 50);
  }
  TRef<TFakeWindow> window = MakeRef<TFakeWindow>();
  TRef<TFakeMode> mode = MakeRef<TFakeMode>(window.get());
  TRef<TTestBox> box = MakeRef<TTestBox>();
};

TEST(ShapeBase, DefaultsOfTheProtocol) {
  const TRef<TGeoShape> shape = MakeRef<TGeoShape>();
  EXPECT_EQ(shape->GetParams(), nullptr);
  EXPECT_EQ(shape->GetShapeKind(), 0);
  EXPECT_EQ(shape->GetIconIndex(), -1);
  EXPECT_EQ(shape->GetEditFlags(3), 7);
  EXPECT_EQ(shape->GetEditFlags(0), 0);
  EXPECT_EQ(shape->GetChangeMask(), 0u);
  EXPECT_EQ(shape->GetBounds(nullptr).Left, kEmptyCurveBounds.Left);
  // Starts with a block in place to show that EndEdit clears the output even when no edit is
  // running.
  std::unique_ptr<TGeoParamObj> out = std::make_unique<TGeoParamBox>();
  EXPECT_EQ(shape->EndEdit({}, out), 0);
  EXPECT_EQ(out, nullptr);
  // The base class has no parameters to edit, so it refuses even a creation drag.
  EXPECT_FALSE(shape->BeginEdit(nullptr, kShapeEditCreate, {}, kShapeTestUnits));
}

TEST(ShapeBase, SnapAngleDrawsNearEighthsOnly) {
  constexpr double kEighth = std::numbers::pi / 4;
  struct Case {
    double in, out;
  };
  const Case cases[] = {
      {0.4, 0.4},                                      // 0.061 turn from the nearest eighth
      {kEighth + 2 * std::numbers::pi / 100, kEighth},  // 1/100 turn away
      {3 * kEighth - 2 * std::numbers::pi / 100, 3 * kEighth},
      {-2 * std::numbers::pi / 100, 2 * std::numbers::pi},  // negative angles count from a full turn
  };
  for (const Case& c : cases)
    EXPECT_NEAR(TGeoShape::SnapAngle(static_cast<float>(c.in)), c.out, 1e-6) << c.in;
  // Towards the window's edge the angle blends back to the pointer's.
  const double near = kEighth + 2 * std::numbers::pi * 0.025;
  // 0.025 of a turn lies between the 0.01 that snaps fully and the 0.061 that is left alone, so
  // the result must fall strictly between the eighth and the input.
  const float blended = TGeoShape::SnapAngle(static_cast<float>(near));
  EXPECT_GT(blended, kEighth);
  EXPECT_LT(blended, near);
}

TEST_F(GeoShape, ParamsOfAnotherClassAreRefused) {
  const TParamStream before = box->P().Slots;
  // The star block is given away and not adopted. The slots are compared by value, as a refused
  // block must leave no trace.
  box->SetParams(std::make_unique<TGeoParamStar>());
  EXPECT_EQ(box->P().Slots, before);
  auto own = std::make_unique<TGeoParamBox>();
  TGeoParamBox* raw = own.get();
  box->SetParams(std::move(own));
  // Comparing addresses shows that the shape adopts the object itself and does not copy its
  // contents.
  EXPECT_EQ(box->GetParams(), raw);
  // For the length of this call two owners hold one block. SetParams has to recognise its own
  // block, or it would free the one it keeps.
  box->SetParams(std::unique_ptr<TGeoParamObj>(box->GetParams()));  // the same block stays
}

TEST_F(GeoShape, CompareAndRecordChanges) {
  const TRef<TGeoShape> copy = CloneShape(*box);
  EXPECT_EQ(typeid(*copy), typeid(TTestBox));
  EXPECT_EQ(box->CompareParams(copy.get()), 0);
  // Comparing with no shape counts as no difference, the same answer as for an equal copy.
  EXPECT_EQ(box->CompareParams(nullptr), 0);
  EXPECT_EQ(box->CreateChanges(copy.get()), nullptr);

  copy->GetParams()->SetFloat(0, 30);
  EXPECT_EQ(box->CompareParams(copy.get()), 1);
  // The record leads from the box to the copy. Applying it with true sets the copy's width of 30,
  // and with false brings back 100.
  const std::unique_ptr<TParamChanges> change = box->CreateChanges(copy.get());
  ASSERT_NE(change, nullptr);
  box->ApplyChanges(change.get(), true);
  EXPECT_FLOAT_EQ(box->P().GetFloat(0), 30);
  EXPECT_TRUE(box->HasGeometry());
  EXPECT_FLOAT_EQ(box->GetBounds(nullptr).Right, 30);
  box->ApplyChanges(change.get(), false);
  EXPECT_FLOAT_EQ(box->P().GetFloat(0), 100);

  // A different number of slots cannot be compared value by value, so the answer is -1 and not 1.
  copy->GetParams()->Slots.push_back(0);
  EXPECT_EQ(box->CompareParams(copy.get()), -1);

  // Takes over the parameters, extra slot included, and leaves no changes marked.
  copy->AssignClean(box.get());
  EXPECT_EQ(copy->GetChangeMask(), 0u);
  EXPECT_EQ(copy->CompareParams(box.get()), 0);
}

TEST_F(GeoShape, GeometryIsBuiltOnDemandAndFreedByTransformingChanges) {
  EXPECT_FALSE(box->HasGeometry());
  EXPECT_EQ(box->GetCurveBounds().Left, kEmptyCurveBounds.Left);
  box->EnsureGeometry();
  ASSERT_TRUE(box->HasGeometry());
  const TRect2D r = box->GetBounds(nullptr);
  EXPECT_FLOAT_EQ(r.Right, 100);
  EXPECT_FLOAT_EQ(r.Bottom, 50);
  const TRef<TMatrixObj> twice = TMatrixObj::Create();
  twice->Scale(2, 2);
  // The matrix applies to the bounds on request, while the shape's own block stays 100 wide.
  EXPECT_FLOAT_EQ(box->GetBounds(twice.get()).Right, 200);
  // A shape whose parameters make no figure has no geometry.
  box->P().SetFloat(0, 0);
  // The curve for width 100 still exists after the direct write above, so it must go before a
  // rebuild can show the empty result.
  box->FreeGeometry();
  box->EnsureGeometry();
  EXPECT_FALSE(box->HasGeometry());
}

TEST_F(GeoShape, UnstartedHandleDragEndsWithoutChange) {
  ASSERT_TRUE(box->BeginEdit(mode.get(), 0, Mouse(100, 50, 0, 1), kShapeTestUnits));
  EXPECT_EQ(box->GetEditState()->Kind, kShapeHandleDrag);
  EXPECT_EQ(box->GetEditState()->HandleIndex, 2);
  // One unit of movement is not yet a drag, so the working copy is dropped at the end and no block
  // comes back. A plain click on a handle therefore changes nothing.
  EXPECT_EQ(box->TrackEdit(Mouse(101, 50, 10, 1)), 0);  // within the start tolerance
  std::unique_ptr<TGeoParamObj> out;
  EXPECT_EQ(box->EndEdit(Mouse(101, 50, 20, 1), out), 0);
  EXPECT_EQ(out, nullptr);
  EXPECT_FLOAT_EQ(box->P().GetFloat(0), 100);
  EXPECT_EQ(box->GetEditState(), nullptr);
  // Nothing under the pointer: no drag.
  EXPECT_FALSE(box->BeginEdit(mode.get(), 0, Mouse(300, 300, 0, 1), kShapeTestUnits));
}

TEST_F(GeoShape, HandleDragWritesTheWorkingCopyAndHandsItBack) {
  ASSERT_TRUE(box->BeginEdit(mode.get(), 0, Mouse(100, 50, 0, 1), kShapeTestUnits));
  box->TrackEdit(Mouse(120, 60, 10, 1));
  // The drag has moved 20 in x, so the copy reads 120 while the shape still reads 100.
  EXPECT_FLOAT_EQ(box->GetEditParams()->GetFloat(0), 120);
  EXPECT_FLOAT_EQ(box->P().GetFloat(0), 100);  // the committed block stays
  ASSERT_TRUE(window->Layers.count(kShapeFeedbackLayer));
  // Feedback for a handle drag goes to the base level. A creation drag puts it on the screen
  // level, as checked in the next test.
  EXPECT_EQ(window->Layers.at(kShapeFeedbackLayer)->Level, kLayerInBase);
  std::unique_ptr<TGeoParamObj> out;
  EXPECT_EQ(box->EndEdit(Mouse(120, 60, 20, 1), out), kShapeEditChanged);
  ASSERT_NE(out, nullptr);
  EXPECT_FLOAT_EQ(out->GetFloat(1), 60);
  EXPECT_FALSE(window->Layers.count(kShapeFeedbackLayer));
}

TEST_F(GeoShape, CreationDragAlwaysMakesANewObject) {
  ASSERT_TRUE(box->BeginEdit(mode.get(), kShapeEditCreate, Mouse(10, 10, 0, 1), kShapeTestUnits));
  EXPECT_EQ(box->GetEditState()->HandleIndex, -1);
  std::unique_ptr<TGeoParamObj> out;
  // The pointer has not moved at all here. A creation drag still reports a new object, unlike a
  // handle drag within the tolerance.
  EXPECT_EQ(box->EndEdit(Mouse(10, 10, 5, 1), out), kShapeEditNewObject | kShapeEditChanged);
  EXPECT_NE(out, nullptr);

  ASSERT_TRUE(box->BeginEdit(mode.get(), kShapeEditCreate, Mouse(10, 10, 0, 1), kShapeTestUnits));
  box->TrackEdit(Mouse(50, 40, 10, 1));
  EXPECT_EQ(window->Layers.at(kShapeFeedbackLayer)->Level, kLayerOnScreen);
  EXPECT_TRUE(window->Layers.count(kShapeRepoLayer));
  EXPECT_EQ(box->EndEdit(Mouse(50, 40, 20, 1), out), kShapeEditNewObject | kShapeEditChanged);
  EXPECT_FLOAT_EQ(out->GetFloat(0), 40);
  // Ending the edit must remove the feedback and the reposition layer alike.
  EXPECT_TRUE(window->Layers.empty());
}

TEST_F(GeoShape, OverlayFocusAndHintOfTheHandles) {
  const TRef<TMatrixObj> view = TMatrixObj::Create();
  std::map<int32_t, bool> shown;
  struct TSink {
    std::map<int32_t, bool>* shown;
    // Records whether a layer came or a null. A null under the same id is the request to remove
    // that layer.
    void Take(int32_t id, std::unique_ptr<TLayerObject> layer) { (*shown)[id] = layer != nullptr; }
  } sink{&shown};
  const auto callback = TEditLayerCallback::Bind<&TSink::Take>(&sink);
  // Mode 2 shows no handles, so the callback must not run at all. Mode 3 does, and builds the
  // missing geometry on the way.
  box->GetOverlayLayer(2, callback, *view);
  EXPECT_TRUE(shown.empty());
  box->GetOverlayLayer(3, callback, *view);
  EXPECT_TRUE(shown.at(kShapeFeedbackLayer));
  EXPECT_TRUE(box->HasGeometry());
  box->ClearOverlayLayer(callback);
  EXPECT_FALSE(shown.at(kShapeFeedbackLayer));

  const std::unique_ptr<TFocusInfo> focus = box->GetFocusInfo(1, 0, Mouse(50, 25, 0, 1), *view, kShapeTestUnits);
  ASSERT_NE(focus, nullptr);
  EXPECT_EQ(focus->Kind, 3);
  EXPECT_EQ(focus->Hint, "Centre");
  EXPECT_EQ(focus->Cursor, 4);
  ASSERT_NE(focus->Layer, nullptr);
  EXPECT_EQ(focus->Layer->LayerID, kShapeHighlightLayer);
  // The point is 20 away from the centre and about 39 from the corner, beyond the reach of 8 at
  // this scale.
  EXPECT_EQ(box->GetFocusInfo(1, 0, Mouse(70, 25, 0, 1), *view, kShapeTestUnits), nullptr);

  const TWorkSpace units;
  EXPECT_EQ(box->CreateHandleHint(1, {0, 0, 400, 300}, Mouse(50, 25, 0, 1), *view, units), nullptr);  // no text
  EXPECT_NE(box->CreateHandleHint(1, {0, 0, 400, 300}, Mouse(100, 50, 0, 1), *view, units), nullptr);
}

TEST_F(GeoShape, PropertiesGoThroughTheBlock) {
  TDataList list;
  box->PublishProps(list, false);
  EXPECT_TRUE(list.Contains(kPropIsBox));
  EXPECT_TRUE(box->HandlesProp(kPropCornerRadius));
  EXPECT_FALSE(box->HandlesProp(10062));
  // The value passes through the block into its placement, where it appears as the x shift.
  EXPECT_TRUE(box->ApplyProp(TDataFloat(kPropPosX, 5)));
  EXPECT_FLOAT_EQ(box->GetPlacement().DX, 5);
}

}  // namespace
}  // namespace zn
