/*
 * Exercises a store of numbered blocks that live in memory until they are flushed to a file, and
 * of stacks that take one writer at a time. A block goes from NewBlock through its writer to
 * CloseBlock, which fixes size and CRC; after that it can be flushed, or opened with a reader that
 * has to be handed back. A fake provider logs its calls and offers a computed file of 6 GiB, so
 * call order and 64-bit offsets can be checked without real files. The last tests cover the
 * 36-byte block record and sections made of such records.
 */
#include "foundation/stream/data_store.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/assertion.h"
#include "foundation/stream/byte_order.h"
#include "foundation/data_stream_test_support.h"

namespace zn {
namespace {

std::string Text(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

// A failed ASSERT_TRUE leaves this helper alone; the calling test goes on with the failure
// recorded.
void Write(TDataStream& stream, const std::string& text) { ASSERT_TRUE(stream.WriteBuffer(text.data(), text.size())); }

std::string Read(TDataStream& stream, size_t count) {
  std::string text(count, '\0');
  EXPECT_TRUE(stream.ReadBuffer(text.data(), count));
  return text;
}

// A file far beyond 4 GB that exists only as numbers: the byte at position p
// is p mod 251. Writes are refused.
class TLargeFile : public TStream {
 public:
  static constexpr int64_t kSize = int64_t{6} << 30;

  int64_t Read(void* buffer, int64_t count) override {
    // Near the end the read comes back short, and at the end it returns 0. count must not be
    // negative, as std::clamp needs ordered bounds.
    const int64_t n = std::clamp<int64_t>(kSize - position_, 0, count);
    for (int64_t i = 0; i < n; ++i) static_cast<uint8_t*>(buffer)[i] = static_cast<uint8_t>((position_ + i) % 251);
    position_ += n;
    return n;
  }
  // Accepting 0 bytes makes a flush into this file come up short.
  int64_t Write(const void*, int64_t) override { return 0; }
  int64_t Seek(int64_t offset, TSeekOrigin origin) override {
    const int64_t base = origin == soBeginning ? 0 : origin == soCurrent ? position_ : kSize;
    // A target past the end lands on the end, so the returned position differs from the requested
    // one. The test with an offset beyond the file depends on this.
    position_ = std::clamp<int64_t>(base + offset, 0, kSize);
    return position_;
  }
  int64_t GetSize() override { return kSize; }

 private:
  int64_t position_ = 0;
};

// Opens every file ID as one large file and logs what the store asks.
class TFakeProvider : public TReleaseObj, public IDataFileProvider {
 public:
  void Prepare() override { Log.push_back("prepare"); }
  TDataStream* Open(int32_t fileID) override {
    Log.push_back("open " + std::to_string(fileID));
    if (fileID < 0) return nullptr;
    // The provider keeps ownership, so the returned pointer is good until the next successful Open
    // replaces the stream. Close just logs and leaves the stream in place.
    file_ = std::make_unique<TDataStream>(std::make_unique<TLargeFile>(), fileID);
    return file_.get();
  }
  void Close(int32_t fileID) override { Log.push_back("close " + std::to_string(fileID)); }
  void Done() override { Log.push_back("done"); }

  std::vector<std::string> Log;

 private:
  std::unique_ptr<TDataStream> file_;
};

class DataStoreTest : public ::testing::Test {
 protected:
  // A closed block holding Text; its number.
  int32_t ClosedBlock(const std::string& text, int32_t kind = 1) {
    auto writer = store_->NewBlock(kind);
    Write(*writer, text);
    return store_->CloseBlock(std::move(writer));
  }

  // The fixture is built anew for each test, so block numbers start at 1 again.
  TRef<TDataStore> store_ = MakeRef<TDataStore>();
};

TEST_F(DataStoreTest, BlocksAreNumberedOnwardsAndAnAbortedNumberIsNotReused) {
  auto first = store_->NewBlock(4);
  auto second = store_->NewBlock(5);
  auto third = store_->NewBlock(6);
  EXPECT_EQ(first->BlockID, 1);
  EXPECT_EQ(second->BlockID, 2);
  EXPECT_EQ(third->BlockID, 3);
  EXPECT_EQ(first->FileID, 0);
  store_->AbortBlock(std::move(second));
  EXPECT_EQ(store_->FindBlock(2), nullptr);
  // The aborted 2 leaves a gap: numbering goes on from the highest number given out.
  EXPECT_EQ(store_->NewBlock(7)->BlockID, 4);
  EXPECT_EQ(store_->LastBlockID, 4);
  TDataBlockRec rec;
  ASSERT_NE(store_->GetBlockRec(3, rec), nullptr);
  // Block 3 is still open, so its size and CRC are 0; they are filled in by closing.
  EXPECT_EQ(rec, (TDataBlockRec{3, 6, 0, 0, 0, 0, 0}));
  store_->AbortBlock(nullptr);
}

TEST_F(DataStoreTest, ClosingMeasuresSizeAndOneShotCrc) {
  const int32_t id = ClosedBlock("abc", 100);
  EXPECT_EQ(id, 1);
  TDataBlockRec rec;
  ASSERT_NE(store_->GetBlockRec(id, rec), nullptr);
  EXPECT_EQ(rec, (TDataBlockRec{1, 100, 0, 0, 3, 0, 0xDBF4C92A}));
  EXPECT_EQ(ClosedBlock(""), 2);
  // An empty block is valid: it closes normally and gets its own number, with size 0 and CRC 0.
  EXPECT_EQ(store_->FindBlock(2)->Rec.Size, 0);
  EXPECT_EQ(store_->FindBlock(2)->Rec.CRC, 0u);

  // A null writer and a writer whose number the store does not know both give -1 instead of an
  // exception.
  EXPECT_EQ(store_->CloseBlock(nullptr), -1);
  auto stray = std::make_unique<TDataStream>(std::make_unique<TMemoryStream>());
  stray->BlockID = 99;
  EXPECT_EQ(store_->CloseBlock(std::move(stray)), -1);
}

TEST_F(DataStoreTest, ClosingABlockWithoutDataFails) {
  auto writer = store_->NewBlock(1);
  // Discarding takes the memory away while the writer is still open, so closing finds nothing to
  // measure and raises the assertion.
  store_->SetBlockFlags(writer->BlockID, kBlockDiscard);
  EXPECT_THROW(store_->CloseBlock(std::move(writer)), EAssertionFailed);
}

TEST_F(DataStoreTest, FlushRecordsFileOffsetAndSizeAndFreesTheMemory) {
  const int32_t id = ClosedBlock("abc");
  TDataStream file = MemoryDataStream(Bytes(1000, 'x'));
  file.FileID = 7;
  // The block is written at the stream's current position, which also becomes its Offset. Starting
  // at 1000, the three bytes leave the position at 1003.
  file.SetPosition(1000);
  TDataBlockRef* block = store_->FindBlock(id);
  ASSERT_TRUE(store_->FlushTo(block, &file));
  EXPECT_EQ(block->Rec, (TDataBlockRec{id, 1, 7, 1000, 3, 0, 0xDBF4C92A}));
  EXPECT_EQ(block->Memory, nullptr);
  EXPECT_EQ(Text(WrittenBytes(file)).substr(1000), "abc");
  EXPECT_EQ(file.GetPosition(), 1003);
  // Nothing left to copy; and no provider to read it back.
  EXPECT_FALSE(store_->FlushTo(block, &file));
  EXPECT_EQ(store_->OpenBlock(id), nullptr);
  EXPECT_FALSE(store_->FlushTo(nullptr, &file));
  EXPECT_FALSE(store_->FlushTo(block, nullptr));
}

TEST_F(DataStoreTest, ShortFlushKeepsTheBlockInMemory) {
  const int32_t id = ClosedBlock("abc");
  TDataStream refusing(std::make_unique<TLargeFile>(), 3);
  TDataBlockRef* block = store_->FindBlock(id);
  const TDataBlockRec before = block->Rec;
  // The file takes 0 of the 3 bytes. Record and memory must stay as they were, because the memory
  // still holds the only copy of the data.
  EXPECT_FALSE(block->FlushTo(refusing));
  EXPECT_EQ(block->Rec, before);
  ASSERT_NE(block->Memory, nullptr);
  EXPECT_EQ(Text(block->Memory->Bytes()), "abc");
}

TEST_F(DataStoreTest, MemoryBlockReadersShareTheBlockDataUntilReleased) {
  const int32_t id = ClosedBlock("hello");
  TDataStream* reader = store_->OpenBlock(id);
  ASSERT_NE(reader, nullptr);
  EXPECT_EQ(reader->BlockID, id);
  EXPECT_EQ(Read(*reader, 5), "hello");
  // Readers are plain pointers that go back to the store through ReleaseReader instead of being
  // deleted; null is accepted.
  store_->ReleaseReader(reader);
  store_->ReleaseReader(nullptr);
  reader = store_->OpenBlock(id);  // the memory stayed with the block
  EXPECT_EQ(Read(*reader, 5), "hello");
  store_->ReleaseReader(reader);
  EXPECT_EQ(store_->OpenBlock(42), nullptr);
}

TEST_F(DataStoreTest, FileBlocksAreOpenedThroughTheProviderWithA64BitSeek) {
  const auto provider = MakeRef<TFakeProvider>();
  store_->FileProvider = provider;
  const int32_t id = ClosedBlock("abc");
  // Copied before the discard, which resets the stored size and CRC to 0. The copy is then pointed
  // at the file and put back whole.
  TDataBlockRec rec = store_->FindBlock(id)->Rec;
  store_->SetBlockFlags(id, kBlockDiscard);  // the bytes live only in the file now
  rec.FileID = 2;
  rec.Offset = (int64_t{5} << 30) + 17;  // past 4 GB
  store_->SetBlockRec(rec);

  TDataStream* reader = store_->OpenBlock(id);
  ASSERT_NE(reader, nullptr);
  EXPECT_EQ(reader->GetPosition(), rec.Offset);
  const std::string bytes = Read(*reader, 2);
  // The offset 5368709137 gives 108. Cut to 32 bits it would be 1073741841, which gives 236, so a
  // truncated seek shows up here.
  EXPECT_EQ(static_cast<uint8_t>(bytes[0]), rec.Offset % 251);
  store_->ReleaseReader(reader);
  EXPECT_EQ(provider->Log, (std::vector<std::string>{"prepare", "open 2", "close 2", "done"}));

  // An offset beyond the file, or a file that does not open: no reader.
  provider->Log.clear();
  // The seek stops at kSize, one short of the request, and that mismatch is refused.
  rec.Offset = TLargeFile::kSize + 1;
  store_->SetBlockRec(rec);
  EXPECT_EQ(store_->OpenBlock(id), nullptr);
  rec.FileID = -1;
  store_->SetBlockRec(rec);
  EXPECT_EQ(store_->OpenBlock(id), nullptr);
  // After the failed seek the file is still closed; the file that did not open is not. In both
  // cases "done" balances "prepare".
  EXPECT_EQ(provider->Log,
            (std::vector<std::string>{"prepare", "open 2", "close 2", "done", "prepare", "open -1", "done"}));
}

TEST_F(DataStoreTest, DiscardFlagDropsTheDataAndMarkKeepsIt) {
  const int32_t dropped = ClosedBlock("abc");
  const int32_t marked = ClosedBlock("def");
  store_->SetBlockFlags(dropped, kBlockDiscard | 0x80);
  // The flags are kept apart from the block record: they read 0x81 here, while the record below
  // has zeros after its number and kind.
  EXPECT_EQ(store_->GetBlockFlags(dropped), 0x81);
  EXPECT_EQ(store_->FindBlock(dropped)->Memory, nullptr);
  EXPECT_EQ(store_->FindBlock(dropped)->Rec, (TDataBlockRec{dropped, 1, 0, 0, 0, 0, 0}));

  store_->SetBlockFlags(marked, 0x40);
  store_->MarkBlock(marked);
  // Marking adds the bit 0x01 to the 0x40 already set. It is the bit the discard left above, yet
  // data and size remain, so the bit alone does not tell whether the data is gone.
  EXPECT_EQ(store_->GetBlockFlags(marked), 0x41);
  ASSERT_NE(store_->FindBlock(marked)->Memory, nullptr);
  EXPECT_EQ(store_->FindBlock(marked)->Rec.Size, 3);

  // For an unknown number the flags read as 0, and setting or marking does nothing.
  EXPECT_EQ(store_->GetBlockFlags(99), 0);
  store_->SetBlockFlags(99, 1);
  store_->MarkBlock(99);
}

TEST_F(DataStoreTest, BlockRecordsAreReadAndSetWhole) {
  const int32_t id = ClosedBlock("abc");
  // These values do not fit the three bytes held in memory; SetBlockRec takes them over without
  // comparing.
  const TDataBlockRec rec{id, -5, 3, int64_t{1} << 40, int64_t{3} << 33, 9, 0x12345678};
  EXPECT_EQ(store_->SetBlockRec(rec), store_->FindBlock(id));
  TDataBlockRec read;
  EXPECT_EQ(store_->GetBlockRec(id, read), store_->FindBlock(id));
  EXPECT_EQ(read, rec);
  EXPECT_EQ(store_->GetBlockRec(8, read), nullptr);
  // A failed lookup resets the output to a default record, so values from the earlier call do not
  // linger.
  EXPECT_EQ(read, TDataBlockRec{});
  // Setting a record updates an existing block and does not create a missing one.
  EXPECT_EQ(store_->SetBlockRec(TDataBlockRec{8, 1, 0, 0, 0, 0, 0}), nullptr);
}

TEST_F(DataStoreTest, StackWritersAppendOneAtATime) {
  TDataStream* writer = store_->OpenStackWriter(5);
  EXPECT_EQ(writer->BlockID, 5);
  Write(*writer, "ab");
  // Caught by hand because the message is checked as well as the type.
  try {
    store_->OpenStackWriter(5);
    FAIL() << "second writer opened";
  } catch (const EAssertionFailed& e) {
    EXPECT_EQ(e.Message(), "in middle of writing stack");
  }
  // The refused second open has not disturbed the first writer, which is still open.
  EXPECT_FALSE(store_->FindStack(5)->Closed);
  store_->CloseStackWriter(5);
  EXPECT_TRUE(store_->FindStack(5)->Closed);
  // Reopening a closed stack continues behind its old content, so "ab" and "cd" become "abcd".
  Write(*store_->OpenStackWriter(5), "cd");
  store_->CloseStackWriter(5);
  EXPECT_EQ(Text(store_->FindStack(5)->Memory->Bytes()), "abcd");

  store_->OpenStackWriter(9);
  store_->OpenStackWriter(-2);  // left open: the store frees it
  std::vector<int32_t> ids;
  for (const TDataStack* stack : store_->Stacks().Items()) ids.push_back(stack->StackID);
  // The stacks are listed by ascending ID, not in the order 5, 9, -2 in which they were opened.
  EXPECT_EQ(ids, (std::vector<int32_t>{-2, 5, 9}));
  // An unknown stack raises the assertion, whereas unknown block numbers are tolerated.
  EXPECT_THROW(store_->CloseStackWriter(7), EAssertionFailed);
}

TEST_F(DataStoreTest, StoreIsUsableThroughItsInterface) {
  const TRef<IDataStore> store = Supports<IDataStore>(store_);
  ASSERT_TRUE(store);
  auto writer = store->NewBlock(2);
  Write(*writer, "abc");
  const int32_t id = store->CloseBlock(std::move(writer));
  TDataBlockRec rec;
  store->GetBlockRec(id, rec);
  EXPECT_EQ(rec.CRC, 0xDBF4C92A);
}

TEST(DataBlockRecTest, RecordIsLaidOutInThirtySixLittleEndianBytes) {
  // The fields take 4 + 4 + 4 + 8 + 8 + 4 + 4 = 36 bytes. The first 64-bit value starts at byte
  // 12, not at a multiple of 8, so the layout has no padding and cannot be a plain copy of an
  // aligned struct.
  const TDataBlockRec rec{1, 2, 3, 0x0504030201LL, -2, 6, 0xA1B2C3D4};
  const auto bytes = rec.ToBytes();
  const Bytes expected = {1, 0, 0,    0,    2,    0,    0,    0,    3,    0,    0, 0, 1, 2, 3,    4,    5,    0,
                          0, 0, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 6, 0, 0, 0, 0xD4, 0xC3, 0xB2, 0xA1};
  EXPECT_EQ(Bytes(bytes.begin(), bytes.end()), expected);
  EXPECT_EQ(TDataBlockRec::FromBytes(bytes), rec);
}

TEST(DataBlockRecTest, SectionOfCountAndRecordsRoundTripsInsideACrcBlock) {
  std::vector<std::unique_ptr<TDataBlockRef>> blocks;
  std::vector<TDataBlockRef*> list;
  for (int32_t i = 1; i <= 3; ++i) {
    blocks.push_back(std::make_unique<TDataBlockRef>());
    blocks.back()->Rec = TDataBlockRec{i, i + 10, 0, i * 1000, i, 0, static_cast<uint32_t>(i * 7)};
    list.push_back(blocks.back().get());
  }
  TDataStream out = MemoryDataStream();
  out.BeginBlock();
  ASSERT_TRUE(WriteBlockRecs(out, list));
  const TDataBlockInfo written = out.EndBlock();
  // The count takes 4 bytes and the three records 36 each, 112 in total.
  EXPECT_EQ(written.Length, 4 + 3 * 36);
  EXPECT_EQ(LoadLE32(WrittenBytes(out).data()), 3u);

  TDataStream in = MemoryDataStream(WrittenBytes(out));
  in.BeginBlock();
  const std::vector<TDataBlockRec> recs = ReadBlockRecs(in);
  // Equal block information on both sides shows that the reader consumed exactly what was written.
  EXPECT_EQ(in.EndBlock(), written);
  ASSERT_EQ(recs.size(), 3u);
  for (size_t i = 0; i < recs.size(); ++i) EXPECT_EQ(recs[i], blocks[i]->Rec);
}

TEST(DataBlockRecTest, ReadingStopsAtTheFirstRecordThatCannotBeRead) {
  std::vector<TDataBlockRef> blocks(2);
  blocks[0].Rec.BlockID = 4;
  blocks[1].Rec.BlockID = 6;
  TDataStream out = MemoryDataStream();
  ASSERT_TRUE(WriteBlockRecs(out, {&blocks[0], &blocks[1]}));
  Bytes section = WrittenBytes(out);
  struct Case {
    const char* name;
    Bytes bytes;
    size_t records;
  };
  Bytes hugeCount = section;
  // Byte 3 is the highest byte of the count, which becomes 0x7F000002. The two real records are
  // still returned, so the count is an upper limit and the data ends the reading.
  hugeCount[3] = 0x7F;
  Bytes negative = section;
  // With 0x80 there the count is negative as a signed number, and no record is read although two
  // follow.
  negative[3] = 0x80;
  for (const Case& c : {Case{"whole", section, 2}, Case{"cut in second", Bytes(section.begin(), section.end() - 1), 1},
                        Case{"count only", Bytes(section.begin(), section.begin() + 4), 0},
                        Case{"no count", Bytes(section.begin(), section.begin() + 3), 0},
                        Case{"huge count", hugeCount, 2}, Case{"negative count", negative, 0}}) {
    // The whole section has 4 + 2 * 36 = 76 bytes. Without the last byte the second record is
    // incomplete and dropped, while the first is kept.
    TDataStream in = MemoryDataStream(c.bytes);
    EXPECT_EQ(ReadBlockRecs(in).size(), c.records) << c.name;
  }
}

}  // namespace
}  // namespace zn
