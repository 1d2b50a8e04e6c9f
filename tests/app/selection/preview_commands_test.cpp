// Unlocking all objects of a page and flattening inherited fills: which
// objects change, what they take over, and undo of the steps.
#include "app/selection/preview_commands.h"

#include <gtest/gtest.h>

#include "app/selection/selection_fixture.h"
#include "document/group/zn_group_obj.h"
#include "document/parametric/object_param_blocks.h"
#include "geometry/fill/fill_kinds.h"

namespace zn::test {
namespace {

constexpr int32_t kPreviewRed = 0x10FF0000;
// A reference just past kGradientFillRef, used below as the fill that brings its placement along.
constexpr int32_t kGradient = kGradientFillRef + 1;

class PreviewCommands : public SelectionFixture {
 protected:
  // A null parent means the page. The fill is set with the preview flag off, so it is the
  // committed one.
  TZnGroupObj* AddGroup(TZnLink* parent, int32_t fillRef) {
    auto* group = new TZnGroupObj;
    group->SetFillRef(fillRef, false);
    (parent ? parent : static_cast<TZnLink*>(page))->AddChild(group, -1, false);
    return group;
  }
  // The lock is read and written directly in the object's state, so setting up a test leaves no
  // undo step behind.
  static bool Locked(TZnGroupObj* group) { return group->State->Generic.GetBool(kGenericLocked); }
  static void Lock(TZnGroupObj* group) { group->State->Generic.SetBool(kGenericLocked, true); }
};

// Outer and inner are locked and free is not, so the step must hold two items. Inner sits below
// another locked group, which shows that the search goes on beneath a locked object.
TEST_F(PreviewCommands, UnlockAllClearsTheLockAtEveryDepthAndUndoRestoresIt) {
  TZnGroupObj* outer = AddGroup(nullptr, kPreviewRed);
  TZnGroupObj* inner = AddGroup(outer, kPreviewRed);
  TZnGroupObj* free = AddGroup(nullptr, kPreviewRed);
  Lock(outer);
  Lock(inner);
  TRef<TznUndo_PreviewChanges> step = UnlockAll(page);
  ASSERT_TRUE(step);
  EXPECT_EQ(step->GetCaption(), "Unlock All");
  EXPECT_EQ(step->Items().Count(), 2) << "only the locked objects changed";
  EXPECT_TRUE(Locked(inner)) << "nothing changes before the step runs";
  ASSERT_TRUE(Run(step));
  EXPECT_FALSE(Locked(outer));
  EXPECT_FALSE(Locked(inner));
  EXPECT_FALSE(Locked(free));
  Undo();
  EXPECT_TRUE(Locked(outer));
  EXPECT_TRUE(Locked(inner));
}

// A page without locked objects gives null, just as no page does, so no empty step reaches the
// undo list.
TEST_F(PreviewCommands, UnlockAllWithNothingLockedOrNoPageGivesNothing) {
  AddGroup(nullptr, kPreviewRed);
  EXPECT_EQ(UnlockAll(page), nullptr);
  EXPECT_EQ(UnlockAll(nullptr), nullptr);
}

// kDefaultFillRef marks a fill as inherited. A shallow run gives red to the child only, and the
// grandchild keeps inheriting. A deep run must carry red past the child, which has no fill of its
// own, down to the grandchild.
TEST_F(PreviewCommands, FlattenFillsTakesTheSourcesFillOneLevelOrDeep) {
  for (const bool deep : {false, true}) {
    TZnGroupObj* top = AddGroup(nullptr, kPreviewRed);
    TZnGroupObj* child = AddGroup(top, kDefaultFillRef);
    TZnGroupObj* grandChild = AddGroup(child, kDefaultFillRef);
    Select({top});
    TRef<TznUndo_PreviewChanges> step = FlattenFillsSelected(doc.get(), deep);
    ASSERT_TRUE(step);
    EXPECT_EQ(step->GetCaption(), "Flatten Fills");
    ASSERT_TRUE(Run(step));
    EXPECT_EQ(child->GetFillRef(false), kPreviewRed);
    EXPECT_EQ(grandChild->GetFillRef(false), deep ? kPreviewRed : kDefaultFillRef) << "deep " << deep;
    Undo();
    EXPECT_EQ(child->GetFillRef(false), kDefaultFillRef);
    // The selection is emptied before its objects leave the page, and the second round then starts
    // from an empty page.
    doc->Selection->Clear();
    page->ClearChildren();
  }
}

// The selected group has a fill of its own and no children, so there is nothing to take over and
// the result is null.
TEST_F(PreviewCommands, FlattenFillsGivesNothingWithoutInheritedFillOrSource) {
  TZnGroupObj* plain = AddGroup(nullptr, kPreviewRed);
  Select({plain});
  EXPECT_EQ(FlattenFillsSelected(doc.get(), true), nullptr);
  EXPECT_EQ(FlattenFillsSelected(nullptr, true), nullptr);
}

// An object with a fill whose position the test sets, committed and in
// preview.
class TPlacedFill final : public TZnLink, public IFilledObj, public IPreviewState {
 public:
  // Both bounds are the same rectangle, so only the reference and the matrix differ between the
  // objects of a test.
  TPlacedFill(int32_t ref, const TAffineMatrix& fill) {
    info_.FillRef = ref;
    info_.FillMatrix = fill;
    info_.Bounds = info_.TextureBounds = {0, 0, 10, 10};
  }
  int32_t GetFillRef(bool preview) override { return Info(preview).FillRef; }
  TRef<ISharedObj> GetSharedStyle(bool) override { return nullptr; }
  void GetFillPosInfo(bool preview, TFillPosInfo& info) override { info = Info(preview); }
  bool SetFillMatrix(const TAffineMatrix& m, bool preview) override {
    Info(preview).FillMatrix = m;
    return true;
  }
  bool SetFillRef(int32_t ref, bool preview) override {
    Info(preview).FillRef = ref;
    return true;
  }
  bool IsInPreview() const override { return inPreview_; }
  // The preview starts as a copy of the committed values, so whatever a command doesn't set keeps
  // its old value.
  void BeginPreview() override {
    preview_ = info_;
    inPreview_ = true;
  }
  void EndPreview() override { inPreview_ = false; }
  void PreviewUpdated(bool) override {}
  void ApplyPreviewData(TPreviewData*, bool) override {}
  // Records the preview values at the moment the command asks for its undo data. The data returned
  // carries no values of its own.
  TRef<TPreviewData> CreatePreviewData() override {
    Taken = preview_;
    return MakeRef<TPreviewData>(static_cast<IPreviewState*>(this));
  }
  void CommitPreview() override {}
  // What the test reads. CommitPreview does nothing in this class, so the committed values would
  // not show what the command did.
  TFillPosInfo Taken;

 private:
  // The preview values are used only while a preview is running. Outside one, a call with the
  // preview flag set reads and writes the committed values.
  TFillPosInfo& Info(bool preview) { return preview && inPreview_ ? preview_ : info_; }
  TFillPosInfo info_, preview_;
  bool inPreview_ = false;
};

// Here the selected object itself inherits, so its parent is the source. For the gradient, the
// target must take over both reference and matrix, giving DX 5 and M11 2. For the plain colour it
// takes only the reference and keeps its own DX 1 and M11 1.
TEST_F(PreviewCommands, FlattenFillsCarriesAGradientsPlacementAndKeepsAColoursMatrix) {
  const TAffineMatrix sourceFill{5, 0, 2, 0, 0, 2};
  const TAffineMatrix ownFill{1, 1, 1, 0, 0, 1};
  for (const int32_t ref : {kGradient, kPreviewRed}) {
    auto* source = new TPlacedFill(ref, sourceFill);
    page->AddChild(source, -1, false);
    auto* target = new TPlacedFill(kDefaultFillRef, ownFill);
    source->AddChild(target, -1, false);
    Select({target});
    // The step is not run: Taken is already filled while the step is being built.
    ASSERT_TRUE(FlattenFillsSelected(doc.get(), false));
    EXPECT_EQ(target->Taken.FillRef, ref);
    const TAffineMatrix expected = ref == kGradient ? sourceFill : ownFill;
    EXPECT_EQ(target->Taken.FillMatrix.DX, expected.DX) << std::hex << ref;
    EXPECT_EQ(target->Taken.FillMatrix.M11, expected.M11) << std::hex << ref;
    doc->Selection->Clear();
    page->ClearChildren();
  }
}

}  // namespace
}  // namespace zn::test
