/*
 * Tests the object list in both directions: a writer flattens a tree of links into numbered
 * entries and stores their streams as blocks, the reader turns the section's bytes back into
 * records, and BuildLinks rebuilds the tree from them. Building needs the factory with a
 * registered class and draws on the process-wide link number counter, so the fixture sets both up
 * before a test and resets them after it. Many building tests skip the byte form and pass
 * hand-made rows, while the last part feeds raw bytes to the reader alone.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "document/persist/link_factory.h"
#include "document/persist/obj_list_reader.h"
#include "document/persist/obj_list_writer.h"
#include "drawing/link_numbers.h"
#include "document/persist/persist_fakes.h"

namespace zn {
namespace {

using test::kTestTypeCode;
using test::TMemoryBlocks;
using test::TStoredLink;

struct ObjList : ::testing::Test {
  void SetUp() override {
    CreatePersistantLinkFactory();
    RegisterLinkClass<TStoredLink>(kTestTypeCode);
    ResetLinkNumbers();
  }
  void TearDown() override {
    // Both lists hold just top-level links; the children are detached from them while the factory
    // still exists.
    for (const TRef<TZnLink>& root : roots) root->ClearChildren();
    if (built)
      for (TZnLink* link : *built) link->ClearChildren();
    FreePersistantLinkFactory();
    ResetLinkNumbers();
  }

  TStoredLink* NewLink(TZnLink* parent, int32_t value) {
    auto* link = new TStoredLink;
    link->Values[0] = value;
    if (parent)
      parent->AddChild(link, -1, false);
    else
      roots.push_back(TRef<TZnLink>::Adopt(link));
    return link;
  }

  // The ObjList body of the writer's entries, as a stream to read from.
  static std::unique_ptr<TDataStream> ObjListBytes(const TObjListWriter& writer) {
    auto stream = std::make_unique<TDataStream>(std::make_unique<TMemoryStream>());
    EXPECT_TRUE(writer.WriteObjList(*stream));
    return stream;
  }

  // Records of (TypeCode, Id, ParentId, LinkNumber, SrcLinkNumber).
  struct TRow {
    int32_t TypeCode, Id, ParentId, LinkNumber, SrcLinkNumber;
  };
  static void Fill(TReleaseList<TObjDataRef>& records, const std::vector<TRow>& rows) {
    for (const TRow& row : rows) {
      TObjDataRec rec;
      rec.TypeCode = row.TypeCode;
      rec.Id = row.Id;
      rec.ParentId = row.ParentId;
      records.Add(new TObjDataRef(rec, row.LinkNumber, row.SrcLinkNumber));
    }
  }
  // ASSERT_TRUE leaves the function with a plain return, so this must return void. The records die
  // here, while the links built from them live on in built.
  void Build(const std::vector<TRow>& rows) {
    TReleaseList<TObjDataRef> records;
    Fill(records, rows);
    built = BuildLinks(records, blocks.get());
    ASSERT_TRUE(built);
  }

  std::vector<TRef<TZnLink>> roots;
  TRef<TMemoryBlocks> blocks = MakeRef<TMemoryBlocks>();
  std::unique_ptr<TReleaseList<TZnLink>> built;
};

TEST_F(ObjList, TreeIsNumberedInPreOrderAndReadBackInOrder) {
  TStoredLink* page = NewLink(nullptr, 10);
  TStoredLink* group = NewLink(page, 20);
  NewLink(group, 31)->Values[2] = 33;
  NewLink(group, 41);
  NewLink(page, 0)->Kinds = 0;  // writes nothing, still listed
  group->AddChild(new TZnLink, -1, false);  // not persistent: skipped

  TObjListWriter writer;
  writer.AddObject(page, 0, true);
  writer.WriteObjectStreams(*blocks, true);
  ASSERT_EQ(writer.Entries().Count(), 5);
  // Pre-order gives the group's two children 3 and 4 before the page's second child gets 5.
  const std::vector<std::pair<int32_t, int32_t>> ids{{1, 0}, {2, 1}, {3, 2}, {4, 2}, {5, 1}};
  for (int32_t i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(writer.Entries()[i]->Rec.Id, ids[i].first);
    EXPECT_EQ(writer.Entries()[i]->Rec.ParentId, ids[i].second);
    EXPECT_EQ(writer.Entries()[i]->GetID(), ids[i].first);
  }
  // Stored back: the third object's kinds 1 and 3 got blocks; the empty
  // kind 3 streams of the others got none.
  const TObjDataRec& rec = writer.Entries()[2]->Rec;
  EXPECT_GT(rec.Block(1), 0);
  EXPECT_GT(rec.Block(3), rec.Block(1));
  EXPECT_EQ(rec.Block(2), 0);
  EXPECT_EQ(writer.Entries()[1]->Rec.Block(3), 0);
  EXPECT_EQ(static_cast<TStoredLink*>(group->GetChildObj(0))->DataRec, rec);
  // The fourth object writes the last block, its kind 1, right after the third object's kind 3;
  // hence one more.
  EXPECT_EQ(writer.MaxStoredBlockNumber(), rec.Block(3) + 1);

  TReleaseList<TObjDataRef> records;
  auto stream = ObjListBytes(writer);
  ASSERT_TRUE(ReadObjList(stream.get(), 0, stream->GetSize(), records));
  ASSERT_EQ(records.Count(), 5);
  built = BuildLinks(records, blocks.get());
  ASSERT_TRUE(built);
  ASSERT_EQ(built->Count(), 1);
  auto* page2 = dynamic_cast<TStoredLink*>((*built)[0]);
  ASSERT_NE(page2, nullptr);
  EXPECT_EQ(page2->Values[0], 10);
  // The object that wrote nothing comes back too: a record with no blocks loads with defaults.
  ASSERT_EQ(page2->GetChildCount(), 2);
  auto* group2 = dynamic_cast<TStoredLink*>(page2->GetChildObj(0));
  ASSERT_EQ(group2->GetChildCount(), 2);
  auto* first = dynamic_cast<TStoredLink*>(group2->GetChildObj(0));
  EXPECT_EQ(first->Values[0], 31);
  EXPECT_EQ(first->Values[2], 33);
  EXPECT_EQ(first->GetID(), 3);
  EXPECT_EQ(first->DataRec, rec);
  EXPECT_EQ(dynamic_cast<TStoredLink*>(group2->GetChildObj(1))->Values[0], 41);
}

TEST_F(ObjList, EmptyStreamKindSetWritesNoBlockAndKeepsTheNumbers) {
  TStoredLink* link = NewLink(nullptr, 5);
  link->Kinds = 0;
  // These numbers belong to kinds the object does not declare: they pass through to the entry, but
  // do not count towards the maximum.
  link->DataRec.Blocks = {4, 5, 6, 7, 8, 9};
  TObjListWriter writer;
  writer.AddObject(link, 0, true);
  writer.WriteObjectStreams(*blocks, true);
  EXPECT_EQ(blocks->Store->LastBlockID, 0);
  EXPECT_EQ(link->DataRec.Blocks, (std::array<int32_t, 6>{4, 5, 6, 7, 8, 9}));
  EXPECT_EQ(writer.Entries()[0]->Rec.Blocks, link->DataRec.Blocks);
  EXPECT_EQ(writer.MaxStoredBlockNumber(), 0);
}

TEST_F(ObjList, WithoutStoreBackTheObjectsKeepTheirRecords) {
  TStoredLink* link = NewLink(nullptr, 5);
  link->DataRec.Blocks[0] = 77;
  TObjListWriter writer;
  writer.AddObject(link, 0, false);
  writer.WriteObjectStreams(*blocks, false);
  // The new block number, 1 in a fresh store, goes into the entry alone.
  EXPECT_EQ(link->DataRec.Block(1), 77);
  EXPECT_EQ(writer.Entries()[0]->Rec.Block(1), 1);
}

TEST_F(ObjList, CollectingWritesOnlyTheKindsWithoutBlock) {
  TStoredLink* link = NewLink(nullptr, 5);
  link->Values[2] = 6;
  link->DataRec.Block(3) = 12;
  // Makes the store's next block 13, so that it cannot take the number 12 the object already uses.
  blocks->Store->LastBlockID = 12;
  TObjListWriter writer;
  writer.AddObject(link, 0, false);
  EXPECT_EQ(writer.MaxStoredBlockNumber(), 12);
  writer.CollectObjectStreams(*blocks, true);
  EXPECT_EQ(link->DataRec.Block(1), 13);
  // Kind 3 has a value to write, 6, yet keeps block 12; a rewrite would have raised the last
  // number to 14.
  EXPECT_EQ(link->DataRec.Block(3), 12);
  EXPECT_EQ(blocks->Store->LastBlockID, 13);
}

TEST_F(ObjList, LinkNumbersAreShiftedPastTheCounter) {
  ReserveLinkNumber(20);
  Build({{kTestTypeCode, 1, 0, 5, 0}, {kTestTypeCode, 2, 0, 7, 0}, {kTestTypeCode, 3, 0, 0, 7}});
  ASSERT_EQ(built->Count(), 3);
  // The smallest number, 5, moves to the next free one, 21, so the shift is 16 and 7 becomes 23. A
  // 0 is not shifted.
  EXPECT_EQ((*built)[0]->GetLinkNumber(), 21);
  EXPECT_EQ((*built)[1]->GetLinkNumber(), 23);
  EXPECT_EQ((*built)[2]->GetLinkNumber(), 0);
  EXPECT_EQ((*built)[2]->GetSrcLinkNumber(), 23);
  EXPECT_EQ(NextLinkNumber(), 24);
}

TEST_F(ObjList, LinkNumbersThatWouldOverflowAreRenumberedKeepingReferences) {
  constexpr int32_t kTop = std::numeric_limits<int32_t>::max();
  ReserveLinkNumber(20);
  Build({{kTestTypeCode, 1, 0, kTop - 1, 0}, {kTestTypeCode, 2, 0, 3, kTop - 1}, {kTestTypeCode, 3, 0, 0, kTop}});
  // A shift of 21 - 3 = 18 would carry kTop - 1 past the integer range. The numbers are dealt out
  // afresh in rising order instead: 3 becomes 21, kTop - 1 becomes 22, and kTop, which occurs just
  // as a source, 23.
  EXPECT_EQ((*built)[1]->GetLinkNumber(), 21);
  EXPECT_EQ((*built)[0]->GetLinkNumber(), 22);
  EXPECT_EQ((*built)[1]->GetSrcLinkNumber(), 22);
  EXPECT_EQ((*built)[2]->GetSrcLinkNumber(), 23);
  EXPECT_EQ(NextLinkNumber(), 24);
}

TEST_F(ObjList, LinkNumbersReachingTheTopAreRenumberedSoLaterObjectsStillGetNumbers) {
  constexpr int32_t kTop = std::numeric_limits<int32_t>::max();
  Build({{kTestTypeCode, 1, 0, 1, 0}, {kTestTypeCode, 2, 0, kTop, 0}});
  // A shift of 0 would fit kTop itself but leave no number after it, so the two are packed into 1
  // and 2.
  EXPECT_EQ((*built)[0]->GetLinkNumber(), 1);
  EXPECT_EQ((*built)[1]->GetLinkNumber(), 2);
  EXPECT_EQ(NextLinkNumber(), 3);
}

TEST_F(ObjList, SourceNumbersAloneCanForceRenumbering) {
  ReserveLinkNumber(100);
  TReleaseList<TObjDataRef> records;
  Fill(records, {{kTestTypeCode, 1, 0, 1, std::numeric_limits<int32_t>::max() - 50}});
  const TLinkNumberShift shift(records);
  // The link number 1 could move to 101, but the same shift of 100 would take the source number
  // past the limit. Both sorts of number share one mapping.
  EXPECT_TRUE(shift.Compacted());
  EXPECT_EQ(shift.Map(1), 101);
  EXPECT_EQ(shift.Map(std::numeric_limits<int32_t>::max() - 50), 102);
  EXPECT_EQ(shift.Map(0), 0);
}

TEST_F(ObjList, MissingOrLaterParentsAndUnknownTypesGiveTopLevelObjects) {
  Build({{kTestTypeCode, 1, 3, 0, 0},   // parent comes later
         {kTestTypeCode, 2, 99, 0, 0},  // parent never comes
         {kTestTypeCode, 3, 0, 0, 0},
         {555, 4, 3, 0, 0},             // unregistered: skipped
         {kTestTypeCode, 5, 4, 0, 0},   // its parent was dropped
         {kTestTypeCode, 6, 6, 0, 0},   // names itself
         {kTestTypeCode, 7, 3, 0, 0}});
  std::vector<int32_t> tops;
  for (TZnLink* link : *built) tops.push_back(link->GetID());
  // A parent is looked up among the objects already built, so 1, 2, 5 and 6 find none. They stay
  // at the top level, in record order, rather than being lost.
  EXPECT_EQ(tops, (std::vector<int32_t>{1, 2, 3, 5, 6}));
  ASSERT_EQ((*built)[2]->GetChildCount(), 1);
  EXPECT_EQ((*built)[2]->GetChildObj(0)->GetID(), 7);
}

TEST_F(ObjList, EveryRecordDroppedGivesAnEmptyList) {
  Build({{555, 1, 0, 0, 0}});
  // A list without objects differs from no list: null is for missing records, server or factory,
  // as the next test shows.
  EXPECT_TRUE(built->Empty());
}

TEST_F(ObjList, NoRecordsNoServerOrNoFactoryGiveNoList) {
  TReleaseList<TObjDataRef> records;
  EXPECT_EQ(BuildLinks(records, blocks.get()), nullptr);
  Fill(records, {{kTestTypeCode, 1, 0, 0, 0}});
  EXPECT_EQ(BuildLinks(records, nullptr), nullptr);
  FreePersistantLinkFactory();
  EXPECT_EQ(BuildLinks(records, blocks.get()), nullptr);
}

TEST_F(ObjList, RepeatedIdsAreResolvedInSearchOrder) {
  // Two top-level objects with Id 1: the child with Id 2 finds the second
  // as the last attached object, the one with Id 3 in the chain of the last
  // attached object, and the one with Id 4 among the top-level objects from
  // the last.
  Build({{kTestTypeCode, 1, 0, 0, 0},
         {kTestTypeCode, 1, 0, 0, 0},
         {kTestTypeCode, 2, 1, 0, 0},
         {kTestTypeCode, 3, 1, 0, 0},
         {kTestTypeCode, 3, 0, 0, 0},
         {kTestTypeCode, 4, 1, 0, 0}});
  ASSERT_EQ(built->Count(), 3);
  // The second top-level object takes all three children; a search from the front would have given
  // some to the first.
  EXPECT_EQ((*built)[0]->GetChildCount(), 0);
  EXPECT_EQ((*built)[1]->GetChildCount(), 3);
}

TEST_F(ObjList, DeepChainsAreCutAtTheNestingLimit) {
  std::vector<TRow> rows;
  for (int32_t id = 1; id <= kMaxLoadedLinkDepth + 5; ++id) rows.push_back({kTestTypeCode, id, id - 1, 0, 0});
  Build(rows);
  // The object past the limit starts a second tree, and the remaining four hang below it.
  ASSERT_EQ(built->Count(), 2);
  int32_t depth = 0;
  for (TZnLink* link = (*built)[0]; link->GetChildCount() > 0; link = link->GetChildObj(0)) ++depth;
  EXPECT_EQ(depth, kMaxLoadedLinkDepth - 1);
}

TEST_F(ObjList, ClearingStoredRecordsKeepsTypeAndId) {
  Build({{kTestTypeCode, 1, 0, 0, 0}, {kTestTypeCode, 2, 1, 0, 0}});
  auto* child = dynamic_cast<TStoredLink*>((*built)[0]->GetChildObj(0));
  child->DataRec.Blocks = {1, 2, 3, 4, 5, 6};
  // The list names top-level objects alone, so the clearing has to walk down to reach the child.
  ClearStoredRecords(*built);
  EXPECT_EQ(child->DataRec.TypeCode, kTestTypeCode);
  EXPECT_EQ(child->DataRec.Id, 2);
  EXPECT_EQ(child->DataRec.ParentId, 0);
  EXPECT_EQ(child->DataRec.Blocks, (std::array<int32_t, 6>{}));
}

// ---- Reading the section ----------------------------------------------------

struct TObjListCase {
  const char* Name;
  std::vector<uint8_t> Bytes;
  int64_t Offset;
  int64_t Length;
  bool Ok;
  int32_t Count;
};

// Builds a section: a 4-byte count, low byte first, then entries of 44 bytes filled with 1, less
// cut bytes at the end. The stated count and the real one are separate so that they can disagree.
std::vector<uint8_t> Entries(int32_t count, int32_t entries, int32_t cut = 0) {
  std::vector<uint8_t> bytes{static_cast<uint8_t>(count), static_cast<uint8_t>(count >> 8),
                             static_cast<uint8_t>(count >> 16), static_cast<uint8_t>(count >> 24)};
  bytes.resize(bytes.size() + entries * TObjDataRef::kStoredSize - cut, 1);
  return bytes;
}

std::vector<uint8_t> Prefixed(size_t junk, std::vector<uint8_t> bytes) {
  bytes.insert(bytes.begin(), junk, 0xEE);
  return bytes;
}

TEST(ObjListSection, ReadsOnlyWhatIsThereAndInRange) {
  // Two entries take 4 + 2 * 44 = 92 bytes, one takes 48, so offset 60 lies past a stream of one
  // entry.
  const TObjListCase cases[] = {
      {"two entries", Entries(2, 2), 0, 92, true, 2},
      {"count 0", Entries(0, 0), 0, 4, true, 0},
      {"no length", Entries(2, 2), 0, 0, false, 0},
      {"negative count", Entries(-1, 0), 0, 4, false, 0},
      {"count above the limit", Entries(kMaxObjListCount + 1, 0), 0, 4, false, 0},
      {"count beyond the stream", Entries(3, 2), 0, 92, false, 0},
      {"entry cut short", Entries(2, 2, 1), 0, 91, false, 0},
      {"count cut short", {1, 0}, 0, 2, false, 0},
      {"section past the start", Prefixed(3, Entries(1, 1)), 3, 48, true, 1},
      {"offset past the end", Entries(1, 1), 60, 4, false, 0},
      {"negative offset", Entries(1, 1), -4, 4, false, 0},
  };
  for (const TObjListCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TDataStream stream(std::make_unique<TMemoryStream>());
    stream.WriteBuffer(c.Bytes.data(), c.Bytes.size());
    TReleaseList<TObjDataRef> records;
    EXPECT_EQ(ReadObjList(&stream, c.Offset, c.Length, records), c.Ok);
    // A failed read leaves no records, even where the first entry is complete.
    EXPECT_EQ(records.Count(), c.Count);
  }
  TReleaseList<TObjDataRef> records;
  EXPECT_FALSE(ReadObjList(nullptr, 0, 4, records));
}

}  // namespace
}  // namespace zn
