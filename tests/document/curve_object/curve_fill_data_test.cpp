// The curve object's state: its stored form, copies and changes.
#include "document/curve_object/curve_fill_data.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "foundation/data/data_list.h"
#include "foundation/data/data_values.h"
#include "foundation/stream/data_stream.h"

namespace zn {
namespace {

// The data stream takes ownership of the memory stream, so a plain reference is kept to read the
// bytes back. They are returned by copy while the stream still lives. Every save also checks that
// the count SaveCounted reports equals the number of bytes written.
std::vector<uint8_t> Saved(const TCurveFillData& state) {
  auto memory = std::make_unique<TMemoryStream>();
  TMemoryStream& bytes = *memory;
  TDataStream stream(std::move(memory));
  const int64_t written = state.SaveCounted(stream);
  EXPECT_EQ(written, static_cast<int64_t>(bytes.Bytes().size()));
  return bytes.Bytes();
}

// Writing leaves the position at the end, so the memory stream is rewound before it is handed
// over; otherwise the load would find nothing to read.
bool LoadInto(TCurveFillData& state, const std::vector<uint8_t>& bytes) {
  auto memory = std::make_unique<TMemoryStream>();
  memory->WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
  memory->SetPosition(0);
  TDataStream stream(std::move(memory));
  return state.LoadFromStream(stream);
}

// Reads little-endian, so the bytes 10 27 00 00 in hex give 10000. The top byte is widened to
// unsigned first, which keeps a set bit 31 from being shifted into the sign of an int. The caller
// must make sure that four bytes exist from the given position on.
int32_t Int32At(const std::vector<uint8_t>& bytes, size_t at) {
  return static_cast<int32_t>(bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | uint32_t{bytes[at + 3]} << 24);
}

// Gives each of the four blocks a value that differs from its default, so a block that gets lost
// in a copy, a stream or a replay shows up. The setters also leave change masks set, which the
// copy test relies on.
TRef<TCurveFillData> SampleState() {
  auto state = MakeRef<TCurveFillData>();
  state->SetFillRef(0x10FF8000);
  state->FillStyle->SetParam(kLineStyleSlot, 1);
  state->FillStyle->SetParam(kLineColorSlot, 0x10000000);
  state->SetPlacement({5, 6, 2, 0, 0, 3});
  state->Generic.SetInt(kGenericWrapMode, 2);
  state->Name.SetText(u"Logo");
  return state;
}

TEST(CurveFillData, StreamPartsHaveTheirFixedSizesAndHeaders) {
  for (const std::u16string name : {u"", u"Logo"}) {
    auto state = MakeRef<TCurveFillData>();
    state->Name.SetText(name);
    const std::vector<uint8_t> bytes = Saved(*state);
    const size_t nameSlots = state->Name.Slots.size();
    EXPECT_EQ(name.empty(), nameSlots == 0u);
    // A block takes 12 header bytes and 4 per slot: 13 slots give 64, 8 give 44 and 5 give 32. The
    // 20 and 21 are a 4-byte length with the 16 or 17 characters of the tag. An unnamed state
    // therefore has 193 bytes, its empty name block included. This has to hold before the fixed
    // offsets below are read.
    ASSERT_EQ(bytes.size(), 20u + 64 + 44 + 32 + (12 + 4 * nameSlots) + 21);
    EXPECT_EQ(Int32At(bytes, 0), 16);
    EXPECT_EQ(std::string(bytes.begin() + 4, bytes.begin() + 20), "<TCurveFillData>");
    // Each block: marker 10, type ID, slot count with bit 31.
    const struct {
      size_t At;
      int32_t Type;
      uint32_t Count;
    } blocks[] = {{20, 10208, 13}, {84, 9, 8}, {128, 10016, 5}, {160, 10017, static_cast<uint32_t>(nameSlots)}};
    for (const auto& b : blocks) {
      EXPECT_EQ(Int32At(bytes, b.At), 10) << b.At;
      EXPECT_EQ(Int32At(bytes, b.At + 4), b.Type) << b.At;
      EXPECT_EQ(static_cast<uint32_t>(Int32At(bytes, b.At + 8)), 0x80000000u + b.Count) << b.At;
    }
    const size_t end = bytes.size() - 21;
    EXPECT_EQ(Int32At(bytes, end), 17);
    EXPECT_EQ(std::string(bytes.begin() + static_cast<std::ptrdiff_t>(end) + 4, bytes.end()), "</TCurveFillData>");
  }
}

// The hide mask is not part of the stream, so the loaded state has it at zero although the source
// had 4. Loading does not count as a change either: the masks are clear afterwards.
TEST(CurveFillData, RoundTripKeepsEveryBlockButNotTheHideMask) {
  const TRef<TCurveFillData> state = SampleState();
  state->Generic.HideMask = 4;
  auto back = MakeRef<TCurveFillData>();
  ASSERT_TRUE(LoadInto(*back, Saved(*state)));
  EXPECT_EQ(back->FillStyle->Slots, state->FillStyle->Slots);
  EXPECT_EQ(back->Size.Slots, state->Size.Slots);
  EXPECT_EQ(back->Generic.Slots, state->Generic.Slots);
  EXPECT_EQ(back->Name.GetText(), u"Logo");
  EXPECT_EQ(back->Generic.HideMask, 0u);
  EXPECT_EQ(back->GetChangeKinds(), 0);
}

TEST(CurveFillData, DamagedStreamsFailAndLeaveTheStateAlone) {
  const std::vector<uint8_t> good = Saved(*SampleState());
  std::vector<std::vector<uint8_t>> damaged;
  // Every proper prefix has to fail, from the empty stream to one that lacks just the last
  // character of the closing tag.
  for (size_t cut = 0; cut < good.size(); ++cut) damaged.emplace_back(good.begin(), good.begin() + cut);
  auto wrongType = good;
  // Byte 24 is the low byte of the type ID, 4 bytes into the block at 20. It turns 10208 (0x27E0)
  // into 10001 (0x2711).
  wrongType[24] = 0x11;  // the fill block claims another type
  damaged.push_back(wrongType);
  auto noMarker = good;
  noMarker[84] = 0x0B;  // the size block's header is no header
  damaged.push_back(noMarker);
  // A placement of numbers that are not finite places nothing.
  for (const TAffineMatrix& placement : {TAffineMatrix{5, 6, std::numeric_limits<float>::quiet_NaN(), 0, 0, 3},
                                         TAffineMatrix{std::numeric_limits<float>::infinity(), 6, 2, 0, 0, 3}}) {
    // The setter and the save let such numbers through; it is the load that refuses them.
    const TRef<TCurveFillData> unplaced = SampleState();
    unplaced->SetPlacement(placement);
    damaged.push_back(Saved(*unplaced));
  }
  for (size_t i = 0; i < damaged.size(); ++i) {
    auto state = MakeRef<TCurveFillData>();
    const auto defaults = MakeRef<TCurveFillData>();
    EXPECT_FALSE(LoadInto(*state, damaged[i])) << i;
    // Some of the damage lies behind a fill block that reads well, as with the size header at 84.
    // The defaults must survive there too, so a load may not hand over blocks one by one before
    // the whole stream has proved good.
    EXPECT_EQ(state->FillStyle->Slots, defaults->FillStyle->Slots) << i;
    EXPECT_EQ(state->Size.Slots, defaults->Size.Slots) << i;
    EXPECT_TRUE(state->Name.GetText().empty()) << i;
  }
}

TEST(CurveFillData, CopyToClearsTheMasksAndCloneKeepsThem) {
  const TRef<TCurveFillData> state = SampleState();
  // Without a set mask here, the comparison with the clone would hold for two zeros and prove
  // nothing.
  ASSERT_NE(state->Size.ChangeMask, 0u);
  EXPECT_EQ(state->Clone()->Size.ChangeMask, state->Size.ChangeMask);
  TRef<TCurveFillData> copy;
  state->CopyTo(copy);
  ASSERT_NE(copy.get(), nullptr);
  EXPECT_EQ(copy->GetChangeKinds(), 0);
  EXPECT_EQ(copy->Name.GetText(), u"Logo");
  EXPECT_EQ(copy->GetPlacement(), state->GetPlacement());
}

TEST(CurveFillData, ChangeKindsFollowTheChangedBlocks) {
  const struct {
    const char* What;
    void (*Change)(TCurveFillData&);
    int32_t Kinds;
  } cases[] = {
      {"nothing", [](TCurveFillData&) {}, 0},
      {"name only", [](TCurveFillData& s) { s.Name.SetText(u"A"); }, 0},
      {"fill", [](TCurveFillData& s) { s.SetFillRef(0x10000000); }, kCurveChangeDrawing},
      {"generic", [](TCurveFillData& s) { s.Generic.SetBool(kGenericLocked, true); }, kCurveChangeDrawing},
      {"size", [](TCurveFillData& s) { s.SetPlacement({1, 0, 1, 0, 0, 1}); }, kCurveChangeGeometry},
      {"size and fill",
       [](TCurveFillData& s) {
         s.SetPlacement({1, 0, 1, 0, 0, 1});
         s.SetFillRef(0x10000000);
       },
       kCurveChangeGeometry},
  };
  for (const auto& c : cases) {
    TRef<TCurveFillData> state;
    // Going through CopyTo gives a state with clear masks, so the kinds reported below come from
    // the case's own change alone.
    MakeRef<TCurveFillData>()->CopyTo(state);
    c.Change(*state);
    EXPECT_EQ(state->GetChangeKinds(), c.Kinds) << c.What;
  }
}

// The changes are made by the newer state against the older one. Passing true replays them towards
// the newer values and false towards the older ones. Equal states give null rather than an empty
// list, so callers have to check for it.
TEST(CurveFillData, ChangesReplayForwardAndBack) {
  const auto committed = MakeRef<TCurveFillData>();
  const TRef<TCurveFillData> changed = SampleState();
  EXPECT_EQ(committed->CreateChanges(*committed), nullptr);
  const std::unique_ptr<TParamListChanges> changes = changed->CreateChanges(*committed);
  ASSERT_NE(changes, nullptr);
  EXPECT_EQ(changes->GetItem(0)->TypeID, 9);  // size first
  // A third state that starts out equal to the committed one takes the replay, which shows that
  // the changes carry their values themselves.
  auto target = MakeRef<TCurveFillData>();
  target->ApplyChanges(changes.get(), true);
  EXPECT_EQ(target->FillStyle->Slots, changed->FillStyle->Slots);
  EXPECT_EQ(target->Size.Slots, changed->Size.Slots);
  EXPECT_EQ(target->Name.GetText(), u"Logo");
  target->ApplyChanges(changes.get(), false);
  EXPECT_EQ(target->FillStyle->Slots, committed->FillStyle->Slots);
  EXPECT_EQ(target->Name.GetText(), u"");
}

TEST(CurveFillData, PropertiesGoToTheFirstBlockThatTakesThem) {
  auto state = MakeRef<TCurveFillData>();
  EXPECT_TRUE(state->ApplyProp(TDataBool(kPropLocked, true)));
  EXPECT_TRUE(state->IsLocked());
  EXPECT_TRUE(state->HandlesProp(kPropName));
  EXPECT_TRUE(state->HandlesProp(kPropWrapDistance));
  // An ID that no block knows is turned down by both HandlesProp and ApplyProp, so a caller can
  // offer it elsewhere.
  EXPECT_FALSE(state->HandlesProp(4711));
  EXPECT_FALSE(state->ApplyProp(TDataInt(4711, 1)));
  TDataList list;
  state->PublishProps(list, false);
  EXPECT_NE(list.Find(kPropLocked), nullptr);
  EXPECT_NE(list.Find(kPropName), nullptr);
}

}  // namespace
}  // namespace zn
