// The simple shape's state: its stored form, copies, changes and
// properties.
#include "document/simple_shape/simple_shape_data.h"

#include <gtest/gtest.h>

#include <limits>

#include "document/parametric/geo_arrow.h"
#include "document/parametric/geo_box.h"
#include "document/parametric/geo_circle.h"
#include "document/parametric/geo_spiral.h"
#include "document/parametric/geo_star.h"
#include "document/parametric/shape_classes.h"
#include "foundation/data/data_list.h"
#include "foundation/data/data_values.h"

namespace zn {
namespace {

// The data stream takes over the memory stream, so the reference to it is taken before the move;
// the bytes are copied into the result while both still exist.
std::vector<uint8_t> Saved(const TSimpleShapeData& state) {
  auto memory = std::make_unique<TMemoryStream>();
  TMemoryStream& bytes = *memory;
  TDataStream stream(std::move(memory));
  EXPECT_GT(state.SaveCounted(stream), 0);
  return bytes.Bytes();
}

TRef<TSimpleShapeData> StateOf(int32_t typeID) {
  auto state = MakeRef<TSimpleShapeData>();
  state->SetShape(CreateShapeOfType(typeID));
  return state;
}

// Bytes loaded into a new state; null when they do not load. Position
// tells where the reader stopped.
TRef<TSimpleShapeData> Loaded(const std::vector<uint8_t>& bytes, int64_t* position = nullptr) {
  auto memory = std::make_unique<TMemoryStream>();
  memory->WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
  memory->SetPosition(0);
  TDataStream stream(std::move(memory));
  auto state = MakeRef<TSimpleShapeData>();
  if (!state->LoadFromStream(stream)) return nullptr;
  if (position) *position = stream.GetPosition();
  return state;
}

TEST(SimpleShapeData, EachStoredKindLoadsItsShape) {
  const struct {
    int32_t kind;
    const std::type_info& cls;
    int32_t slots;
  } cases[] = {
      {10, typeid(TGeoBox), 16},   {11, typeid(TGeoArrow), 19}, {20, typeid(TGeoCircle), 10},
      {21, typeid(TGeoSpiral), 11}, {30, typeid(TGeoStar), 14},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    const TRef<TSimpleShapeData> state = StateOf(c.kind);
    state->Name.SetText(u"Sign");
    state->Generic.SetInt(kGenericWrapMode, 6);
    const std::vector<uint8_t> bytes = Saved(*state);
    // Tags, kind, the shape's block, fill style, generic and name blocks.
    const size_t expected = kSimpleShapeBeginTagSize + kSimpleShapeKindSize + 12 + 4 * c.slots +
                            kSimpleShapeFillBlockSize + kSimpleShapeGenericBlockSize + 12 + 4 * state->Name.Slots.size() +
                            kSimpleShapeEndTagSize;
    // A shape's block takes 12 bytes plus 4 for each slot: 52 for the circle's 10 slots, 76 for
    // the box's 16. The name block has the same form.
    EXPECT_EQ(bytes.size(), expected);
    int64_t stoppedAt = 0;
    const TRef<TSimpleShapeData> back = Loaded(bytes, &stoppedAt);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(typeid(back->GetShape()), c.cls);
    EXPECT_EQ(back->GetShape().GetParams()->Slots, state->GetShape().GetParams()->Slots);
    // The size checked above leaves no room for curve points, so loading has to build the geometry
    // from the parameters again.
    EXPECT_TRUE(back->GetShape().HasGeometry());
    EXPECT_EQ(back->Name.GetText(), u"Sign");
    EXPECT_EQ(back->Generic.GetInt(kGenericWrapMode), 6);
    // The closing tag stays unread.
    EXPECT_EQ(stoppedAt, static_cast<int64_t>(bytes.size()) - kSimpleShapeEndTagSize);
  }
}

// Every row but the empty one starts from a saved spiral. Loading must report failure and leave
// the new state as the box it began as, so a load that stopped halfway would show up as another
// shape type or as changed slots.
TEST(SimpleShapeData, DamagedStatesLoadNothingAndChangeNothing) {
  const std::vector<uint8_t> good = Saved(*StateOf(21));
  std::vector<uint8_t> unknownKind = good;
  // The kind comes right after the opening tag, so this index changes the kind and leaves the
  // spiral's block behind it whole.
  unknownKind[kSimpleShapeBeginTagSize] = 12;
  std::vector<uint8_t> wrongBlock = good;
  wrongBlock[kSimpleShapeBeginTagSize] = 20;  // a circle's kind before a spiral's block
  // This state still saves with the NaN in its placement, so the refusal has to come from loading.
  const TRef<TSimpleShapeData> unplaced = StateOf(21);
  dynamic_cast<TPlacedParamObj&>(*unplaced->GetShape().GetParams())
      .SetPlacement({std::numeric_limits<float>::quiet_NaN(), 0, 1, 0, 0, 1});
  // The spiral's block alone takes 12 + 4 * 11 = 56 bytes, so a cut after 40 bytes ends before the
  // block does. The last row drops the closing tag and 2 bytes more, which belong to the name
  // block in front of it.
  const struct {
    const char* name;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"unknown kind 12", unknownKind},
      {"kind of another block", wrongBlock},
      {"placement that is not finite", Saved(*unplaced)},
      {"empty", {}},
      {"cut in the shape's block", {good.begin(), good.begin() + 40}},
      {"cut in the name block", {good.begin(), good.end() - kSimpleShapeEndTagSize - 2}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto memory = std::make_unique<TMemoryStream>();
    memory->WriteBuffer(c.bytes.data(), static_cast<int64_t>(c.bytes.size()));
    memory->SetPosition(0);
    TDataStream stream(std::move(memory));
    auto state = MakeRef<TSimpleShapeData>();
    EXPECT_FALSE(state->LoadFromStream(stream));
    EXPECT_EQ(typeid(state->GetShape()), typeid(TGeoBox));
    EXPECT_EQ(state->GetShape().GetParams()->Slots, TGeoParamBox().Slots);
  }
  // Without its closing tag the state still loads.
  EXPECT_NE(Loaded({good.begin(), good.end() - kSimpleShapeEndTagSize}), nullptr);
}

// The curve itself is not stored, so equal points after loading require that the star mode, the
// seed and the amount all survive and that the same seed gives the same outline again.
TEST(SimpleShapeData, ChaosSeedGivesTheSameStarAfterSaveAndLoad) {
  const TRef<TSimpleShapeData> state = StateOf(30);
  for (const auto& [id, value] : {std::pair{kPropStarMode, 2}, std::pair{kPropChaosSeed, 987654}}) {
    TDataInt item(id, value);
    ASSERT_TRUE(state->ApplyProp(item));
  }
  TDataFloat amount(kPropChaosAmount, 0.8f);
  ASSERT_TRUE(state->ApplyProp(amount));
  const TRef<TSimpleShapeData> back = Loaded(Saved(*state));
  ASSERT_NE(back, nullptr);
  const TGeoCurve* before = state->GetShape().GetGeometry()->GetCurve();
  const TGeoCurve* after = back->GetShape().GetGeometry()->GetCurve();
  EXPECT_EQ(after->GetPoints(), before->GetPoints());
  // Kind 50 goes with star mode 2, so reading it from the loaded copy shows that the mode was
  // stored too.
  EXPECT_EQ(back->GetShape().GetShapeKind(), 50);
}

TEST(SimpleShapeData, ChangesTravelBetweenCopies) {
  const TRef<TSimpleShapeData> committed = StateOf(21);
  const TRef<TSimpleShapeData> preview = committed->Clone();
  EXPECT_NE(&preview->GetShape(), &committed->GetShape());
  // Equal states give null and not an empty list, so a caller has to test the pointer.
  EXPECT_EQ(preview->CreateChanges(*committed), nullptr);
  // The masks are emptied first so that the kinds read further down come from the new turns alone.
  preview->ClearChangeMasks();
  EXPECT_EQ(preview->GetChangeKinds(), 0);

  TDataInt turns(kPropTurns, 7);
  ASSERT_TRUE(preview->ApplyProp(turns));
  EXPECT_EQ(preview->GetChangeKinds(), kShapeChangeDrawing | kShapeChangeGeometry | kShapeChangePosition);
  preview->SetFillRef(0x10FF0000);
  const std::unique_ptr<TParamListChanges> changes = preview->CreateChanges(*committed);
  ASSERT_NE(changes, nullptr);
  EXPECT_EQ(changes->GetCount(), 2);
  EXPECT_EQ(changes->GetItem(0)->TypeID, 10208);  // the fill style first
  EXPECT_EQ(changes->GetItem(1)->TypeID, TGeoParamSpiral::kTypeID);

  // The same list works both ways: true writes the new values, here 7 turns, and false puts back
  // the old ones, 4 turns. Comparing points as well as parameters shows that applying a change
  // also rebuilds the geometry.
  committed->ApplyChanges(changes.get(), true);
  EXPECT_EQ(committed->GetShape().GetParams()->GetInt(TGeoParamSpiral::kTurns), 7);
  EXPECT_EQ(committed->GetFillRef(), 0x10FF0000);
  EXPECT_EQ(committed->GetShape().GetGeometry()->GetCurve()->GetPoints(),
            preview->GetShape().GetGeometry()->GetCurve()->GetPoints());
  committed->ApplyChanges(changes.get(), false);
  EXPECT_EQ(committed->GetShape().GetParams()->GetInt(TGeoParamSpiral::kTurns), 4);

  // A fill change alone touches only the drawing.
  const TRef<TSimpleShapeData> filled = committed->Clone();
  filled->ClearChangeMasks();
  filled->SetFillRef(0x1000FF00);
  EXPECT_EQ(filled->GetChangeKinds(), kShapeChangeDrawing);
}

TEST(SimpleShapeData, PropertiesComeFromShapeFillGenericAndName) {
  const TRef<TSimpleShapeData> state = StateOf(30);
  TDataList list;
  state->PublishProps(list, false);
  int32_t kind = 0;
  ASSERT_TRUE(list.Find(kPropObjKind)->GetInt(kind));
  EXPECT_EQ(kind, 40);
  EXPECT_TRUE(list.Contains(10208 + 2));  // a fill style item
  EXPECT_TRUE(list.Contains(kPropShown));
  EXPECT_TRUE(list.Contains(kPropName));
  // One id for each source in turn: shape, fill, generic and name. 10210 is the fill style's type
  // ID 10208 plus 2, the item looked up in the list above.
  for (int32_t id : std::initializer_list<int32_t>{kPropPoints, 10210, kPropShown, kPropName}) EXPECT_TRUE(state->HandlesProp(id)) << id;
  EXPECT_FALSE(state->HandlesProp(kPropTurns));
  TDataInt points(kPropPoints, 9);
  ASSERT_TRUE(state->ApplyProp(points));
  // Each point of the star takes two curve points, so 9 points give 18.
  EXPECT_EQ(state->GetShape().GetGeometry()->GetCurve()->GetPointCount(), 18);
}

}  // namespace
}  // namespace zn
