// The warp group's state in the native file, the warp command on a document
// with its undo, and handle drags that become one undo step.
#include <gtest/gtest.h>

#include "app/placement/warp_command.h"
#include "app/selection/selection_fixture.h"
#include "document/curve_object/curve_obj_fakes.h"
#include "document/edit/edit_fakes.h"
#include "effects/warp/warp_group.h"
#include "effects/warp/warp_kinds.h"
#include "foundation/data/data_values.h"
#include "foundation/stream/data_stream.h"
#include "foundation/stream/stream.h"
#include "foundation/undo/undo_record.h"

namespace zn {
namespace {

std::vector<uint8_t> Saved(const TWarpGroupData& data) {
  auto memory = std::make_unique<TMemoryStream>();
  TMemoryStream& bytes = *memory;
  TDataStream stream(std::move(memory));
  EXPECT_GT(data.SaveCounted(stream), 0);
  return bytes.Bytes();
}

bool Load(TWarpGroupData& data, const std::vector<uint8_t>& bytes) {
  auto memory = std::make_unique<TMemoryStream>();
  memory->WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
  memory->SetPosition(0);
  TDataStream stream(std::move(memory));
  return data.LoadFromStream(stream);
}

// A flag warp fitted to (10, 20)-(110, 70) with a raised first node.
TRef<TWarpGroupData> Sample() {
  auto data = MakeRef<TWarpGroupData>();
  TRef<TWarpShape> warp = NewWarpOfType(kWarpFlagType);
  SetUpWarpForRect(*warp, {10, 20, 110, 70});
  warp->GetParams()->SetFloat(8, 140);
  data->SetWarpShape(warp);
  data->Fill.SetParam(kFillRefSlot, 0x10FF0000);
  return data;
}

// The offset of the stored "<BB>" tag.
size_t BoundsTagAt(const std::vector<uint8_t>& bytes) {
  const std::string text(bytes.begin(), bytes.end());
  return text.find("<BB>") - 4;
}

TEST(WarpGroupData, RoundTripKeepsKindParametersFrameAndBoxMatrix) {
  const auto data = Sample();
  const std::vector<uint8_t> bytes = Saved(*data);
  const auto back = MakeRef<TWarpGroupData>();
  ASSERT_TRUE(Load(*back, bytes));
  const TWarpShape* warp = back->GetWarpShape();
  ASSERT_TRUE(warp);
  EXPECT_EQ(warp->GetKindCode(), 530);
  EXPECT_EQ(warp->GetParams()->Slots, data->GetWarpShape()->GetParams()->Slots);
  EXPECT_EQ(warp->SourceBounds, (TRect2D{10, 20, 110, 70}));
  EXPECT_EQ(warp->SrcJtm, data->GetWarpShape()->SrcJtm);
  EXPECT_EQ(back->Fill.GetFillRef(), 0x10FF0000);
  // The source is the two-rectangle placeholder of the frame; the result is
  // built at once.
  ASSERT_TRUE(warp->GetSource());
  EXPECT_EQ(warp->GetSource()->GetCurve(0)->GetContourCount(), 2);
  EXPECT_TRUE(warp->HasResult());
  // Saved again, the same bytes.
  EXPECT_EQ(Saved(*back), bytes);
}

TEST(WarpGroupData, StateWithoutBoundsPartTakesTheBoxAndIdentity) {
  std::vector<uint8_t> bytes = Saved(*Sample());
  bytes.resize(BoundsTagAt(bytes));
  const std::string end = "</TWarpGroupData>";
  const uint32_t n = static_cast<uint32_t>(end.size());
  for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(n >> (8 * i)));
  bytes.insert(bytes.end(), end.begin(), end.end());
  const auto back = MakeRef<TWarpGroupData>();
  ASSERT_TRUE(Load(*back, bytes));
  EXPECT_EQ(back->GetWarpShape()->SourceBounds, (TRect2D{0, 0, 200, 200}));
  EXPECT_EQ(back->GetWarpShape()->SrcJtm, TAffineMatrix{});
}

TEST(WarpGroupData, DamagedStatesAreRefusedAndChangeNothing) {
  const std::vector<uint8_t> bytes = Saved(*Sample());
  const auto target = Sample();
  const TParamStream before = target->GetWarpShape()->GetParams()->Slots;
  // Cut short anywhere before the "<BB>" part is complete.
  for (size_t n = 0; n + 1 < BoundsTagAt(bytes) + 8 + 56; n += 3)
    EXPECT_FALSE(Load(*target, std::vector<uint8_t>(bytes.begin(), bytes.begin() + n))) << n;
  // An unknown warp kind.
  std::vector<uint8_t> unknown = bytes;
  const std::string text(bytes.begin(), bytes.end());
  const size_t kindAt = BoundsTagAt(bytes) - 12 - 4 * 17 - 4;
  ASSERT_EQ(unknown[kindAt], kWarpFlagType);
  unknown[kindAt] = 47;
  EXPECT_FALSE(Load(*target, unknown));
  EXPECT_EQ(target->GetWarpShape()->GetParams()->Slots, before);
  // A state without a warp writes nothing.
  const auto empty = MakeRef<TWarpGroupData>();
  auto memory = std::make_unique<TMemoryStream>();
  TDataStream stream(std::move(memory));
  EXPECT_EQ(empty->SaveCounted(stream), 0);
}

TEST(WarpGroupData, ChangesBetweenStatesUndoAndRedo) {
  const auto older = Sample();
  const auto newer = older->Clone();
  newer->GetWarpShape()->GetParams()->SetFloat(12, 50);
  const std::unique_ptr<TParamListChanges> changes = newer->MakeChanges(*older);
  ASSERT_TRUE(changes);
  EXPECT_FALSE(older->MakeChanges(*older->Clone()));
  older->ApplyChanges(changes.get(), true);
  EXPECT_EQ(older->GetWarpShape()->GetParams()->GetFloat(12), 50);
  EXPECT_TRUE(older->GetWarpShape()->HasResult());
  older->ApplyChanges(changes.get(), false);
  EXPECT_EQ(older->GetWarpShape()->GetParams()->GetFloat(12), 100);
}

// ---- The warp group in a document -------------------------------------------------

// Text keeps away from the object's outline.
constexpr int32_t kWrapAlongOutline = 1;

class WarpGroupDoc : public test::SelectionFixture {
 protected:
  // A 10 x 10 square curve object at (0, 0) on the page.
  TznCurveObj* AddSquare() {
    auto* obj = NewCurveObject(test::Squares(1)).Detach();
    page->AddChild(obj, -1, false);
    return obj;
  }
  TznWarpGroup* Group() const { return dynamic_cast<TznWarpGroup*>(page->GetChildObj(0)); }
};

TEST_F(WarpGroupDoc, WarpSelectedWrapsTheSelectionAndUndoes) {
  TznCurveObj* square = AddSquare();
  Select({square});
  ASSERT_TRUE(Run(WarpSelected(doc.get(), 1)));
  ASSERT_EQ(page->GetChildCount(), 1);
  TznWarpGroup* group = Group();
  ASSERT_TRUE(group);
  EXPECT_EQ(group->GetObjKind(), 510);
  ASSERT_EQ(group->GetChildCount(), 1);
  EXPECT_EQ(group->GetWarp()->SourceBounds, (TRect2D{0, 0, 10, 10}));
  // The box's top middle lands on the arc's top, the frame's top edge.
  TPoint2D q;
  group->MapPoint({5, 0}, q);
  EXPECT_NEAR(q.X, 5, 0.01);
  EXPECT_NEAR(q.Y, 0, 0.01);
  Undo();
  ASSERT_EQ(page->GetChildCount(), 1);
  EXPECT_EQ(page->GetChildObj(0), square);
  Redo();
  EXPECT_TRUE(Group());
}

TEST_F(WarpGroupDoc, WarpSelectedRefusesEmptySelectionsAndMakesAnEnvelopeOfUnknownKinds) {
  TznCurveObj* square = AddSquare();
  EXPECT_FALSE(WarpSelected(doc.get(), 1));
  Select({square});
  for (int32_t value : {40, 0}) {
    ASSERT_TRUE(Run(WarpSelected(doc.get(), value))) << value;
    EXPECT_EQ(Group()->GetObjKind(), 520) << value;
    Undo();
    Select({square});
  }
}

TEST_F(WarpGroupDoc, ChildrenAreBentThroughTheGroup) {
  TznCurveObj* square = AddSquare();
  Select({square});
  ASSERT_TRUE(Run(WarpSelected(doc.get(), 6)));  // waves
  doc->UpdateState(kUpdateAfterChange);
  TZnLink* child = Group()->GetChildObj(0);
  EXPECT_TRUE(child->HasStatus(sfWarpChild, false));
  const TRef<IGeoSource> source = Supports<IGeoSource>(child);
  ASSERT_TRUE(source);
  const TGeoCurveList curves = source->GetCurves();
  ASSERT_FALSE(curves.empty());
  // The wave lifts the box's top edge at a quarter wavelength by the
  // amplitude (20 box units = 1 document unit here); the bounds hold the
  // refitted curve's control points, a little beyond the crests.
  const TRect2D r = curves.front()->GetBounds();
  EXPECT_NEAR(r.Top, -1, 0.2);
  EXPECT_NEAR(r.Bottom, 11, 0.2);
}

TEST_F(WarpGroupDoc, HandleDragBecomesOneUndoStepOnlyInNodeMode) {
  TznCurveObj* square = AddSquare();
  Select({square});
  ASSERT_TRUE(Run(WarpSelected(doc.get(), 8)));  // perspective
  TznWarpGroup* group = Group();
  auto window = MakeRef<TFakeWindow>();
  auto mode = MakeRef<TFakeMode>(window.get());
  // Node 5 (Q3) sits on the bottom right corner (10, 10).
  mode->ModeID = 1;
  EXPECT_FALSE(group->MouseDown(mode.get(), 0, Mouse(10, 10, 0, 0.1f), 0));
  mode->ModeID = 3;
  ASSERT_TRUE(group->MouseDown(mode.get(), 0, Mouse(10, 10, 0, 0.1f), 0));
  group->MouseMove(Mouse(12, 14, 10, 0.1f), 0);
  TRef<TZnUndo> undo;
  EXPECT_EQ(group->MouseUp(Mouse(12, 14, 20, 0.1f), undo), kShapeEditChanged);
  ASSERT_TRUE(undo);
  EXPECT_EQ(undo->GetCaption(), kWarpNodeEditCaption);
  // The warp holds the old corner until the step runs.
  EXPECT_EQ(group->GetWarp()->GetParams()->GetFloat(14), 200);
  doc->UndoMan->AddUndo(undo.Detach(), true);
  EXPECT_NEAR(group->GetWarp()->GetParams()->GetFloat(14), 240, 0.01);
  EXPECT_NEAR(group->GetWarp()->GetParams()->GetFloat(15), 280, 0.01);
  Undo();
  EXPECT_EQ(group->GetWarp()->GetParams()->GetFloat(14), 200);
  // A drag that moves nothing gives no step.
  ASSERT_TRUE(group->MouseDown(mode.get(), 0, Mouse(10, 10, 0, 0.1f), 0));
  EXPECT_EQ(group->MouseUp(Mouse(10, 10, 20, 0.1f), undo), 0);
  EXPECT_FALSE(undo);
}

TEST_F(WarpGroupDoc, TextWrapsAroundTheBentChildrenAndTheFrameStaysFitted) {
  TznCurveObj* square = AddSquare();
  Select({square});
  ASSERT_TRUE(Run(WarpSelected(doc.get(), 6)));  // waves
  doc->UpdateState(kUpdateAfterChange);
  TznWarpGroup* group = Group();
  TRect2D bounds;
  float distance = 0;
  int32_t key = 0, mode = 0;
  EXPECT_FALSE(group->GetWrapInfo(bounds, distance, key, mode)) << "no wrap mode yet";

  const TDataInt wrapMode(kPropWrapMode, kWrapAlongOutline);
  const TDataFloat wrapDistance(kPropWrapDistance, 2.5f);
  ASSERT_TRUE(group->SetPropData(&wrapMode));
  ASSERT_TRUE(group->SetPropData(&wrapDistance));
  EXPECT_EQ(square->GetFillData().Generic.GetInt(kGenericWrapMode), 0) << "the group's own mode, not the child's";
  ASSERT_TRUE(group->GetWrapInfo(bounds, distance, key, mode));
  EXPECT_EQ(mode, kWrapAlongOutline);
  EXPECT_EQ(distance, 2.5f);
  EXPECT_EQ(bounds, group->GetBounds(nullptr));
  // The outline is the bent square: the waves lift its top edge above the
  // frame's.
  const TRef<TCompoundGeo> outline = group->GetWrapOutline();
  ASSERT_TRUE(outline);
  ASSERT_EQ(outline->GetCount(), 1);
  EXPECT_LT(outline->GetBounds().Top, -0.8f);

  // The amplitude node dragged down doubles the waves and bends the
  // children anew; the key tells
  // the text, and the frame stays the fitted rectangle.
  auto window = MakeRef<TFakeWindow>();
  auto nodeMode = MakeRef<TFakeMode>(window.get());
  nodeMode->ModeID = 3;
  const TPoint2D crest = group->GetWarp()->GetHandlePoint(3);
  ASSERT_TRUE(group->MouseDown(nodeMode.get(), 0, Mouse(crest.X, crest.Y, 0, 0.01f), 0));
  group->MouseMove(Mouse(crest.X, crest.Y + 1, 10, 0.01f), 0);
  TRef<TZnUndo> undo;
  group->MouseUp(Mouse(crest.X, crest.Y + 1, 20, 0.01f), undo);
  ASSERT_TRUE(undo);
  doc->UndoMan->AddUndo(undo.Detach(), true);
  doc->UpdateState(kUpdateAfterChange);
  TRect2D frame;
  group->GetFrame(false, frame);
  EXPECT_EQ(frame, (TRect2D{0, 0, 10, 10}));
  int32_t newKey = 0;
  ASSERT_TRUE(group->GetWrapInfo(bounds, distance, newKey, mode));
  EXPECT_NE(newKey, key);
  EXPECT_LT(group->GetWrapOutline()->GetBounds().Top, outline->GetBounds().Top - 0.5f);
}

TEST_F(WarpGroupDoc, CopyKeepsTheWarpApart) {
  TznCurveObj* square = AddSquare();
  Select({square});
  ASSERT_TRUE(Run(WarpSelected(doc.get(), 3)));
  const TRef<TZnLink> copy = Group()->Clone();
  auto* twin = dynamic_cast<TznWarpGroup*>(copy.get());
  ASSERT_TRUE(twin);
  EXPECT_EQ(twin->GetObjKind(), 520);
  EXPECT_NE(twin->GetWarp(), Group()->GetWarp());
  twin->GetWarp()->GetParams()->SetFloat(6, 5);
  EXPECT_EQ(Group()->GetWarp()->GetParams()->GetFloat(6), 0);
}

}  // namespace
}  // namespace zn
