/*
 * Checks the state object of a group: its defaults, its stored bytes and the changes between two
 * states. Sample builds a state with non-default values, Saved turns it into bytes, and Load reads
 * bytes into another state. The last test compares an edited clone with its origin, replays the
 * difference in both directions and commits the clone.
 */
#include "document/group/group_data.h"

#include <gtest/gtest.h>

#include <cstring>

#include "foundation/stream/data_stream.h"
#include "foundation/stream/stream.h"

namespace zn {
namespace {

TRef<TGroupData> Sample() {
  auto data = MakeRef<TGroupData>();
  data->Matrix = {5, 6, 2, 0, 0, 3};
  data->Fill.SetParam(kFillRefSlot, 0x10FF0000);
  data->SetClipMode(kClipOutside);
  data->Generic.SetBool(kGenericLocked, true);
  data->Name.SetText(u"Logo");
  return data;
}

std::vector<uint8_t> Saved(const TGroupData& data) {
  auto memory = std::make_unique<TMemoryStream>();
  // The stream takes ownership of the memory, so this reference is valid only while the stream
  // lives; the returned vector is built before the stream is destroyed.
  TMemoryStream& bytes = *memory;
  TDataStream stream(std::move(memory));
  EXPECT_GT(data.SaveCounted(stream), 0);
  return bytes.Bytes();
}

bool Load(TGroupData& data, const std::vector<uint8_t>& bytes) {
  auto memory = std::make_unique<TMemoryStream>();
  memory->WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
  // Writing leaves the position at the end, so loading needs it set back to the start.
  memory->SetPosition(0);
  TDataStream stream(std::move(memory));
  return data.LoadFromStream(stream);
}

TEST(GroupData, DefaultsAreAClearUnclippedIdentity) {
  const auto data = MakeRef<TGroupData>();
  EXPECT_EQ(static_cast<uint32_t>(data->Fill.GetFillRef()), 0x800000F0u);
  EXPECT_EQ(data->GetClipMode(), kClipNone);
  EXPECT_EQ(data->Matrix, TAffineMatrix{});
  EXPECT_TRUE(data->Generic.GetBool(kGenericShown));
  EXPECT_TRUE(data->Name.GetText().empty());
}

TEST(GroupData, RoundTripAndItsStoredLayout) {
  const auto data = Sample();
  const std::vector<uint8_t> bytes = Saved(*data);
  // Tag length and text, then the matrix.
  ASSERT_GT(bytes.size(), 40u);
  // The length takes 4 bytes and the 12 characters of text follow, so the matrix begins at byte 4
  // + 12 = 16.
  EXPECT_EQ(bytes[0], 12);
  EXPECT_EQ(std::string(bytes.begin() + 4, bytes.begin() + 16), "<TGroupData>");
  float dx = 0;
  std::memcpy(&dx, &bytes[16], 4);
  EXPECT_EQ(dx, 5);

  const auto back = MakeRef<TGroupData>();
  ASSERT_TRUE(Load(*back, bytes));
  EXPECT_EQ(back->Matrix, data->Matrix);
  EXPECT_EQ(back->Fill.Slots, data->Fill.Slots);
  EXPECT_EQ(back->GetClipMode(), kClipOutside);
  EXPECT_TRUE(back->Generic.GetBool(kGenericLocked));
  EXPECT_EQ(back->Name.GetText(), u"Logo");
}

TEST(GroupData, DamagedStatesLeaveTheStateAlone) {
  const std::vector<uint8_t> bytes = Saved(*Sample());
  std::vector<std::vector<uint8_t>> damaged;
  // The cuts fall inside the tag length (0 and 3), inside the matrix (20), right after it (40),
  // further on (60) and one byte before the end.
  for (size_t cut : {size_t{0}, size_t{3}, size_t{20}, size_t{40}, size_t{60}, bytes.size() - 1})
    damaged.emplace_back(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(cut));
  // A fill block header of another type ID.
  std::vector<uint8_t> wrongType = bytes;
  // 16 bytes of tag and 24 of matrix put the fill block at byte 40; its type ID is 4 bytes
  // further.
  wrongType[16 + 24 + 4] ^= 0x40;
  damaged.push_back(wrongType);
  for (size_t i = 0; i < damaged.size(); ++i) {
    const auto data = MakeRef<TGroupData>();
    EXPECT_FALSE(Load(*data, damaged[i])) << i;
    // Several of these inputs hold a complete, readable matrix, so this fails if loading stores
    // parts before the whole state has been read.
    EXPECT_EQ(data->Matrix, TAffineMatrix{}) << i;
    EXPECT_EQ(data->GetClipMode(), kClipNone) << i;
  }
}

TEST(GroupData, ChangesBetweenStatesApplyBothWays) {
  const auto before = MakeRef<TGroupData>();
  // Equal states give null, not an empty list of changes.
  EXPECT_EQ(before->Clone()->MakeChanges(*before), nullptr);
  const auto after = before->Clone();
  after->SetClipMode(kClipInside);
  after->Name.SetText(u"Frame");
  const auto changes = after->MakeChanges(*before);
  ASSERT_NE(changes, nullptr);
  EXPECT_EQ(changes->GetCount(), 2);

  const auto target = before->Clone();
  target->ApplyChanges(changes.get(), true);
  EXPECT_EQ(target->GetClipMode(), kClipInside);
  EXPECT_EQ(target->Name.GetText(), u"Frame");
  // The same record serves both directions: true applies the new values, false the earlier ones.
  target->ApplyChanges(changes.get(), false);
  EXPECT_EQ(target->GetClipMode(), kClipNone);

  // Starts as a second reference to the same object as before; the commit has to put a new object
  // in its place.
  TRef<TGroupData> committed = before;
  after->Generic.HideMask = 24;
  after->CommitInto(committed);
  EXPECT_NE(committed.get(), before.get());
  EXPECT_EQ(committed->GetClipMode(), kClipInside);
  EXPECT_EQ(committed->Generic.HideMask, 24u);
  // A committed state starts with no changes marked, though the name was edited before the commit.
  EXPECT_EQ(committed->Fill.ChangeMask, 0u);
  EXPECT_EQ(committed->Name.ChangeMask, 0u);
}

}  // namespace
}  // namespace zn
