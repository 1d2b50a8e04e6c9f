/*
 * Saves records of parameter edits, reads them back and applies them to a block. A record holds
 * masks of the changed slots with the old and new values, so it can undo or redo an edit. The
 * first tests use the record's own save and load on a bare body. The fixture tests go through the
 * stream's object calls, which put a loader ID before each body and need the loaders registered.
 * Damaged input must end in a null object.
 */
#include "foundation/data/param_changes.h"

#include <gtest/gtest.h>

#include "data_stream_test_support.h"
#include "foundation/stream/data_stream.h"

namespace zn {
namespace {

// 0x22 has bits 1 and 5 set, so each side carries two values, one per set bit. The negative
// numbers make sure signs survive the stream.
TParamChanges SampleChanges() {
  TParamChanges changes;
  changes.TypeID = -3;
  changes.OldMask = 0x22;
  changes.NewMask = 0x22;
  changes.OldValues = {1, 5};
  changes.NewValues = {-1, -5};
  return changes;
}

TEST(ParamChangesTest, BodyIsTypeMasksCountsThenValues) {
  const TParamChanges changes = SampleChanges();
  uint32_t id = 0;
  EXPECT_TRUE(changes.SaveObjToStream(nullptr, id));  // only reports the ID
  EXPECT_EQ(id, 100u);

  TDataStream out = MemoryDataStream();
  EXPECT_TRUE(changes.SaveObjToStream(&out, id));
  // Every field is a 32-bit integer with its low byte first, so -3 is FD FF FF FF. Five header
  // fields and four values make 36 bytes, and the loader ID is not among them.
  EXPECT_EQ(WrittenBytes(out), (Bytes{0xFD, 0xFF, 0xFF, 0xFF, 0x22, 0, 0, 0, 0x22, 0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0,
                                 1, 0, 0, 0, 5, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFB, 0xFF, 0xFF, 0xFF}));

  TDataStream in = MemoryDataStream(WrittenBytes(out));
  const std::unique_ptr<TParamChanges> back = TParamChanges::LoadObjFromStream(&in);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->TypeID, -3);
  EXPECT_EQ(back->OldMask, 0x22u);
  EXPECT_EQ(back->NewMask, 0x22u);
  EXPECT_EQ(back->OldValues, changes.OldValues);
  EXPECT_EQ(back->NewValues, changes.NewValues);
  EXPECT_EQ(TParamChanges::LoadObjFromStream(nullptr), nullptr);
}

TEST(ParamChangesTest, ShortBodyLoadsAsNull) {
  TDataStream out = MemoryDataStream();
  uint32_t id;
  SampleChanges().SaveObjToStream(&out, id);
  const Bytes& body = WrittenBytes(out);
  // Cuts the 36-byte body at every length from 0 to 35, so the cut falls inside and between all
  // the fields.
  for (size_t length = 0; length < body.size(); ++length) {
    TDataStream in = MemoryDataStream(Bytes(body.begin(), body.begin() + length));
    EXPECT_EQ(TParamChanges::LoadObjFromStream(&in), nullptr) << "length " << length;
  }
}

// Counts that disagree with their masks can only come from a damaged record;
// applying one could resize a block to whatever the mask claims.
TEST(ParamChangesTest, CountsThatDoNotMatchTheirMasksLoadAsNull) {
  struct Case {
    uint32_t oldMask, newMask;
    int32_t oldCount, newCount;
    bool loads;
  };
  // A mask of 0x22 calls for two values, so a count of 1 is refused. 0x7FFFFFFF has 31 bits set
  // against a count of 2. The row with -4 shows that a negative count does not by itself refuse
  // the record.
  const Case cases[] = {
      {0x22, 0x22, 2, 2, true},
      {0x80000002, 0x80000000, 2, -4, true},  // a count below 0 reads no values
      {0x22, 0x22, 1, 2, false},
      {0x7FFFFFFF, 0x22, 2, 2, false},
      {0x80000002, 0xFFFFFFFF, 2, 2, false},
  };
  for (const Case& c : cases) {
    TDataStream out = MemoryDataStream();
    out.WriteInteger(1);
    out.WriteCardinal(c.oldMask);
    out.WriteCardinal(c.newMask);
    out.WriteInteger(c.oldCount);
    out.WriteInteger(c.newCount);
    // Four values cover the largest total of both counts, 2 + 2, so a refusal comes from the masks
    // and not from a stream that ends early.
    for (int i = 0; i < 4; ++i) out.WriteInteger(i);
    TDataStream in = MemoryDataStream(WrittenBytes(out));
    EXPECT_EQ(TParamChanges::LoadObjFromStream(&in) != nullptr, c.loads) << std::hex << c.oldMask;
  }
}

class ParamChangesLoaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The factory comes first because the loaders register with it. It is freed after each test,
    // so every test starts from a new one.
    CreateStreamDataFactory();
    RegisterParamChangeLoaders();
  }
  void TearDown() override { FreeStreamDataFactory(); }
};

TEST_F(ParamChangesLoaderTest, RecordsTravelThroughTheStreamAsObjects) {
  TParamObj block(6, 8);
  // A copy taken before the edits. CreateChanges compares the block's present slots with it, and
  // the undo below must restore it exactly.
  const TParamStream old = block.Slots;
  block.SetInt(1, 11);
  block.SetInt(5, 55);
  TParamListChanges list;
  list.Add(block.CreateChanges(old));
  list.Add(block.CreateChanges(block.Slots));  // nothing changed: null, not added
  list.Add(std::make_unique<TParamChanges>(SampleChanges()));

  TDataStream out = MemoryDataStream();
  EXPECT_TRUE(out.WriteObject(&list));
  const Bytes& bytes = WrittenBytes(out);
  // The list's ID 101, its count 2, then ID 100 of the first record. The null entry left no trace
  // in the count.
  EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 12), (Bytes{101, 0, 0, 0, 2, 0, 0, 0, 100, 0, 0, 0}));

  TDataStream in = MemoryDataStream(bytes);
  std::unique_ptr<TStreamableObj> obj;
  // The ID in the stream selects the loader, so the caller gets a base pointer and has to cast it.
  ASSERT_TRUE(in.ReadObject(obj));
  const auto* back = dynamic_cast<TParamListChanges*>(obj.get());
  ASSERT_NE(back, nullptr);
  ASSERT_EQ(back->GetCount(), 2);
  // An index outside the list gives null and does not raise an assertion.
  EXPECT_EQ(back->GetItem(2), nullptr);
  EXPECT_EQ(back->GetItem(-1), nullptr);

  // The record read back undoes and redoes the edit.
  block.ApplyChanges(back->GetItem(0), false);
  EXPECT_EQ(block.Slots, old);
  block.ApplyChanges(back->GetItem(0), true);
  EXPECT_EQ(block.GetInt(1), 11);
  EXPECT_EQ(block.GetInt(5), 55);
  EXPECT_EQ(block.ChangeMask, 0x22u);
  EXPECT_EQ(back->GetItem(1)->NewValues, SampleChanges().NewValues);
}

TEST_F(ParamChangesLoaderTest, ShortRecordBodyReadsAsNoObject) {
  TDataStream out = MemoryDataStream();
  const TParamChanges changes = SampleChanges();
  out.WriteObject(&changes);
  Bytes bytes = WrittenBytes(out);
  // Drops one byte of the last value. The ID is still valid, so the failure comes from the
  // record's loader and has to reach ReadObject's result.
  bytes.resize(bytes.size() - 1);
  TDataStream in = MemoryDataStream(bytes);
  std::unique_ptr<TStreamableObj> obj;
  EXPECT_FALSE(in.ReadObject(obj));
  EXPECT_EQ(obj, nullptr);
}

// A damaged stream of lists inside lists, each a count of 1 and the list's
// loader ID, must be refused without running the stack out.
TEST_F(ParamChangesLoaderTest, DeeplyNestedListsAreRefused) {
  Bytes bytes = {101, 0, 0, 0};
  for (int i = 0; i < 100000; ++i) bytes.insert(bytes.end(), {1, 0, 0, 0, 101, 0, 0, 0});
  // A count of 0 closes the innermost list, so the stream is complete and well formed. Only the
  // depth of 100000 levels gives a reason to refuse it.
  bytes.insert(bytes.end(), {0, 0, 0, 0});
  TDataStream in = MemoryDataStream(bytes);
  std::unique_ptr<TStreamableObj> obj;
  EXPECT_FALSE(in.ReadObject(obj));
  EXPECT_FALSE(in.LastOK);
  EXPECT_EQ(obj, nullptr);
}

}  // namespace
}  // namespace zn
