/*
 * Tests the data that a text object stores beside its characters: the text parameters, the generic
 * parameters and the name. The first tests cover the parameter slots, with their defaults, the
 * split of a matrix into placement slots and the option bits. The others write the three blocks to
 * memory, check the byte layout, read good, older and damaged images, and carry differences
 * between two data objects forwards and back. The default readers are global, so tests that rely
 * on fixed defaults remove them first.
 */
#include "text/object/text_data.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <map>

#include "document/def_props.h"
#include "foundation/stream/data_stream.h"

namespace zn {
namespace {

// Slots are 32-bit integers, and a float is kept in one by its bit pattern, not by its rounded
// value.
constexpr int32_t Bits(float value) { return std::bit_cast<int32_t>(value); }

std::vector<uint8_t> Saved(const TTextData& data, int64_t& count) {
  TDataStream out(std::make_unique<TMemoryStream>());
  count = data.SaveCounted(out);
  // The cast holds because the stream was built on a TMemoryStream just above; the bytes are
  // copied out before it goes away.
  return static_cast<const TMemoryStream*>(out.Stream())->Bytes();
}

TDataStream Reader(const std::vector<uint8_t>& bytes) {
  auto memory = std::make_unique<TMemoryStream>();
  memory->WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
  // Writing leaves the position at the end, so it is set back to the start for the reader.
  memory->SetPosition(0);
  return TDataStream(std::move(memory));
}

// Reads four bytes with the lowest first. The loop takes the last byte first, so it ends up on
// top: 1E 00 00 00 gives 30.
int32_t Le32(const std::vector<uint8_t>& bytes, size_t at) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | bytes[at + i];
  return static_cast<int32_t>(v);
}

// Settings with a value for every text default, as a user's store would hold.
struct TTextSettings {
  // An id without an entry leaves the value alone, so the caller's default stands.
  void ReadInt(int32_t id, int32_t& value) {
    if (const auto it = ints.find(id); it != ints.end()) value = it->second;
  }
  void ReadBool(int32_t, bool&) {}
  void ReadFloat(int32_t id, float& value) {
    if (const auto it = floats.find(id); it != floats.end()) value = it->second;
  }
  std::map<int32_t, int32_t> ints;
  std::map<int32_t, float> floats;
};

// Installs the readers for one scope and removes them at its end, so later tests get the fixed
// defaults again. The readers are bound to the settings object, which must therefore outlive this
// one.
class InstalledSettings {
 public:
  explicit InstalledSettings(TTextSettings& settings) {
    InstallDefPropReaders(TDefPropIntReader::Bind<&TTextSettings::ReadInt>(&settings),
                          TDefPropBoolReader::Bind<&TTextSettings::ReadBool>(&settings),
                          TDefPropFloatReader::Bind<&TTextSettings::ReadFloat>(&settings));
  }
  ~InstalledSettings() { RemoveDefPropReaders(); }
};

TEST(TextParam, FixedDefaultsWithoutSettings) {
  RemoveDefPropReaders();
  const TTextParam params;
  // All 27 slots in order, with floats written as their bits: 0x3F800000 is 1.0f. The one value
  // above the signed range needs a cast, since braces allow no narrowing.
  const TParamStream expected = {
      0x3F800000, 0x3F800000, 0, 0, 0x3F800000, 0x3F800000, 0, 0, 0, 0, 0x3F800000, 0x3F800000, 0, 0,
      1, static_cast<int32_t>(0xBFC90FDB), 0, 0, 1, 0x3DCCCCCD, 1, 0, 0, 0, 0x3E4CCCCD, 0x3DCCCCCD, 1};
  EXPECT_EQ(params.Slots, expected);
  EXPECT_EQ(params.TypeID, 30);
  EXPECT_EQ(params.GetKind(), tkArtistic);
  EXPECT_TRUE(params.BreaksWords());
  EXPECT_FALSE(params.WrapsInShape());
}

TEST(TextParam, SettingsGiveNewObjectsTheirDefaults) {
  // Built before the readers are installed, to show further down that settings act only when an
  // object is constructed.
  TTextParam existing;
  TTextSettings settings;
  settings.floats = {{300006, 1.5f}, {300007, 0.25f}, {300008, 12.0f}, {300011, 0.3f},
                     {300013, 0.5f}, {300014, 0.4f}};
  settings.ints = {{300009, 2}, {300010, 3}, {300012, 2}, {300015, 4}};
  InstalledSettings installed(settings);
  const TTextParam fresh;
  const std::pair<int32_t, int32_t> slots[] = {
      {kTextLineSpacingSlot, Bits(1.5f)},  {kTextCharSpacingSlot, Bits(0.25f)}, {kTextRadiusSlot, Bits(12.0f)},
      {kTextArcModeSlot, 2},               {kTextColumnsSlot, 3},               {kTextColumnGapSlot, Bits(0.3f)},
      {kTextBreakModeSlot, 2},             {kTextLetterShareSlot, Bits(0.5f)},  {kTextStretchFactorSlot, Bits(0.4f)},
      {kTextKerningSlot, 4}};
  for (const auto& [slot, value] : slots) EXPECT_EQ(fresh.Slots[slot], value) << "slot " << slot;
  EXPECT_EQ(existing.GetFloat(kTextLineSpacingSlot), 1.0f) << "an existing object keeps its value";
  EXPECT_EQ(fresh.GetFloat(kTextWordSpacingSlot), 1.0f) << "slots without a setting keep the fixed default";
}

TEST(TextParam, FrameSplitsIntoPlacementSlots) {
  TTextParam params;
  TAffineMatrix m;
  AffineBuild(m, 2.0f, 0.5f, 10.0f, -4.0f, 0.3f, 0.1f);
  // Clears whatever construction marked, so the mask checked below holds only what SetFrame
  // changes.
  params.ChangeMask = 0;
  params.SetFrame(m);
  EXPECT_NEAR(params.GetFloat(kTextScaleXSlot), 2.0f, 1e-5);
  EXPECT_NEAR(params.GetFloat(kTextScaleYSlot), 0.5f, 1e-5);
  EXPECT_NEAR(params.GetFloat(kTextAngleSlot), 0.3f, 1e-5);
  EXPECT_NEAR(params.GetFloat(kTextSkewSlot), 0.1f, 1e-5);
  EXPECT_EQ(params.GetFloat(kTextOriginXSlot), 10.0f);
  EXPECT_EQ(params.GetFloat(kTextOriginYSlot), -4.0f);
  // Bit n stands for slot n: 4 + 8 + 16 + 32 + 64 + 128 = 252, which is 0xFC.
  EXPECT_EQ(params.ChangeMask, 0xFCu) << "slots 2 to 7 changed";
  const TAffineMatrix back = params.GetFrame();
  for (auto [a, b] : {std::pair{back.M11, m.M11}, {back.M12, m.M12}, {back.M21, m.M21}, {back.M22, m.M22}})
    EXPECT_NEAR(a, b, 1e-5);
  params.SetOrigin({3.0f, 5.0f});
  EXPECT_EQ(params.GetFrame().DX, 3.0f);
  EXPECT_EQ(params.GetFrame().DY, 5.0f);
}

TEST(TextParam, OptionBits) {
  TTextParam params;
  params.SetWrapsInShape(true);
  params.SetVertical(true);
  // Breaking words is bit 1 and on by default; the two options just set add 2 and 4, so the sum is
  // 7.
  EXPECT_EQ(params.GetInt(kTextOptionsSlot), 7);
  EXPECT_TRUE(params.HasOptions(toWrapInShape | toVertical));
  params.SetBreaksWords(false);
  // HasOptions wants every bit it is given: the vertical bit is still set, but the break bit is
  // gone.
  EXPECT_FALSE(params.HasOptions(toBreakWords | toVertical));
  EXPECT_TRUE(params.IsVertical());
  EXPECT_EQ(params.GetInt(kTextOptionsSlot), 6);
}

TEST(TextData, EmptyNameBlockIsExactLayout) {
  RemoveDefPropReaders();
  const auto data = MakeRef<TTextData>();
  int64_t count = 0;
  const std::vector<uint8_t> bytes = Saved(*data, count);
  ASSERT_EQ(count, 199);
  ASSERT_EQ(bytes.size(), 199u);
  EXPECT_EQ(Le32(bytes, 0), 13);
  EXPECT_EQ(std::memcmp(bytes.data() + 4, "<TTextData_1>", 13), 0);
  // Each string has a 4-byte length and each block a 12-byte header before its slots. The opening
  // tag ends at 4 + 13 = 17, the text parameters at 17 + 12 + 27 * 4 = 137, the generic ones at
  // 137 + 12 + 5 * 4 = 169 and the empty name at 181. The closing tag takes 4 + 14, which makes
  // 199. The slot counts carry the top bit as well.
  const std::pair<size_t, int32_t> words[] = {
      {17, 10}, {21, 30}, {25, static_cast<int32_t>(0x8000001B)},          // text parameters
      {137, 10}, {141, 10016}, {145, static_cast<int32_t>(0x80000005)},   // generic
      {169, 10}, {173, 10017}, {177, static_cast<int32_t>(0x80000000)},   // name, no slots
      {181, 14}};
  for (const auto& [at, value] : words) EXPECT_EQ(Le32(bytes, at), value) << "offset " << at;
  EXPECT_EQ(std::memcmp(bytes.data() + 185, "</TTextData_1>", 14), 0);
  EXPECT_EQ(data->Generic.HideMask, kTextGenericHideMask);
}

TEST(TextData, RoundTripsEveryBlock) {
  const auto data = MakeRef<TTextData>();
  data->Params.SetInt(kTextKindSlot, tkFrame);
  data->Params.SetFloat(kTextFrameWidthSlot, 80.0f);
  data->Generic.SetInt(kGenericWrapMode, 3);
  data->Name.SetText(u"Sign ÄB");
  int64_t count = 0;
  const std::vector<uint8_t> bytes = Saved(*data, count);
  ASSERT_GT(count, 199);
  const auto back = MakeRef<TTextData>();
  TDataStream in = Reader(bytes);
  ASSERT_TRUE(back->LoadFromStream(in));
  EXPECT_EQ(back->Params.Slots, data->Params.Slots);
  EXPECT_EQ(back->Generic.Slots, data->Generic.Slots);
  EXPECT_EQ(back->Name.GetText(), u"Sign ÄB");
  // Loading must not leave slots marked as changed.
  EXPECT_EQ(back->Params.ChangeMask, 0u);
}

// Builds a block image by hand: tag, then blocks, then a closing tag.
std::vector<uint8_t> Block(const std::string& tag, const std::vector<const TParamObj*>& blocks,
                           bool closing = true) {
  TDataStream out(std::make_unique<TMemoryStream>());
  out.WriteAnsiString(tag);
  for (const TParamObj* block : blocks) block->SaveToStream(out, true);
  // The closing text matches no opening tag, yet these images load, so a closing string must be
  // there but its wording does not count.
  if (closing) out.WriteAnsiString("</x>");
  return static_cast<const TMemoryStream*>(out.Stream())->Bytes();
}

TEST(TextData, ReadsOlderAndUnknownTags) {
  TTextParam params;
  params.SetInt(kTextKindSlot, tkArc);
  TGeoParamGeneric generic;
  generic.SetInt(kGenericLocked, 1);
  TGenericStringData name;
  name.SetText(u"Logo");

  // The older form carries only the text parameters. The name set beforehand must be emptied, so
  // no stale value survives the load.
  auto older = MakeRef<TTextData>();
  older->Name.SetText(u"before");
  TDataStream olderIn = Reader(Block("<TTextData>", {&params}));
  ASSERT_TRUE(older->LoadFromStream(olderIn));
  EXPECT_EQ(older->Params.GetKind(), tkArc);
  EXPECT_EQ(older->Generic.Slots, TGeoParamGeneric().Slots);
  EXPECT_TRUE(older->Name.GetText().empty());

  auto other = MakeRef<TTextData>();
  // An unknown tag is read like the current form, with all three blocks.
  TDataStream otherIn = Reader(Block("<Something>", {&params, &generic, &name}));
  ASSERT_TRUE(other->LoadFromStream(otherIn));
  EXPECT_EQ(other->Generic.GetInt(kGenericLocked), 1);
  EXPECT_EQ(other->Name.GetText(), u"Logo");
}

TEST(TextData, DamagedBlocksFailAndChangeNothing) {
  TTextParam params;
  // A kind other than the default, so that a load which fails late but has already copied the
  // parameters would show.
  params.SetInt(kTextKindSlot, tkPath);
  TGeoParamGeneric generic;
  TGenericStringData name;
  // The text parameters have exactly 27 slots; these have one too few and one too many.
  TParamObj shortParams(TTextParam::kTypeID, 26);
  TParamObj longParams(TTextParam::kTypeID, 28);
  TParamObj wrongType(31, 27);
  // The base for the cut at byte 60: the slots start at 29, so seven whole slots and three bytes
  // of the eighth remain.
  const std::vector<uint8_t> whole = Block("<TTextData_1>", {&params, &generic, &name});
  const struct {
    const char* what;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"empty", {}},
      {"tag only", Block("<TTextData_1>", {}, false)},
      {"no closing tag", Block("<TTextData_1>", {&params, &generic, &name}, false)},
      {"cut in the slots", std::vector<uint8_t>(whole.begin(), whole.begin() + 60)},
      {"26 slots", Block("<TTextData_1>", {&shortParams, &generic, &name})},
      {"28 slots", Block("<TTextData_1>", {&longParams, &generic, &name})},
      {"28 slots, older form", Block("<TTextData>", {&longParams})},
      {"other type", Block("<TTextData_1>", {&wrongType, &generic, &name})},
      {"generic missing", Block("<TTextData_1>", {&params, &name})},
      {"no header marker", Block("<TTextData_1>", {}) },
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh object for each case, so that nothing carries over from the one before.
    auto data = MakeRef<TTextData>();
    data->Name.SetText(u"kept");
    TDataStream in = Reader(c.bytes);
    EXPECT_FALSE(data->LoadFromStream(in));
    EXPECT_EQ(data->Params.GetKind(), tkArtistic);
    EXPECT_EQ(data->Name.GetText(), u"kept");
  }
}

TEST(TextData, CloneAndChangesRoundTrip) {
  const auto original = MakeRef<TTextData>();
  const auto clone = original->Clone();
  EXPECT_EQ(clone->Generic.HideMask, kTextGenericHideMask);
  EXPECT_EQ(original->CreateChanges(*clone), nullptr) << "no block differs";

  clone->Params.SetFloat(kTextLineSpacingSlot, 2.0f);
  clone->Name.SetText(u"Shop front");
  // The object called holds the new state and the argument the old one. Only blocks that differ
  // are listed, so the untouched generic block is absent.
  const auto changes = clone->CreateChanges(*original);
  ASSERT_NE(changes, nullptr);
  EXPECT_EQ(changes->GetCount(), 2);
  EXPECT_EQ(changes->GetItem(0)->TypeID, TTextParam::kTypeID);
  EXPECT_EQ(changes->GetItem(1)->TypeID, kPropName);

  const auto target = original->Clone();
  target->ApplyChanges(changes.get(), true);
  EXPECT_EQ(target->Params.Slots, clone->Params.Slots);
  EXPECT_EQ(target->Name.GetText(), u"Shop front");
  // The changes keep both sides: true puts in the new values, false brings back the old ones, as
  // undo needs.
  target->ApplyChanges(changes.get(), false);
  EXPECT_EQ(target->Params.Slots, original->Params.Slots);
  EXPECT_TRUE(target->Name.GetText().empty());
  // A null change list is accepted and does nothing, which matters because CreateChanges returns
  // null when nothing differs.
  target->ApplyChanges(nullptr, true);
}

}  // namespace
}  // namespace zn
