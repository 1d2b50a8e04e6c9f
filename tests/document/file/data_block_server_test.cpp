/*
 * Loads block tables from a small file in memory and checks which blocks TznDataBlockServer
 * serves. WriteTable puts a table behind the data and returns its length, LoadBlockTable reads it
 * from that offset and length, and GetBlockStream then hands out a stream by block number. The
 * source stream has to be set before a table is loaded, since the table and the blocks are both
 * read from it. Each stream received is given back with ReleaseBlockStream.
 */
#include "document/file/data_block_server.h"

#include <gtest/gtest.h>

#include "foundation/stream/byte_order.h"

namespace zn {
namespace {

// A file of 100 bytes (byte i holds i) followed by a DataRef body at 100.
class BlockServer : public ::testing::Test {
 protected:
  void SetUp() override {
    auto memory = std::make_unique<TMemoryStream>();
    // As each byte equals its own offset, a value read from a block shows where it came from.
    for (int i = 0; i < 100; ++i) {
      const auto b = static_cast<uint8_t>(i);
      memory->Write(&b, 1);
    }
    file = std::make_unique<TDataStream>(std::move(memory));
    server->SetSourceStream(file.get());
  }

  // Writes a DataRef body (Count, then Recs) at 100; its length.
  int64_t WriteTable(int32_t count, const std::vector<TDataBlockRec>& recs) {
    // The table is written at 100 whatever was there before, so a second call overwrites the
    // first.
    file->SetPosition(100);
    file->WriteInteger(count);
    for (const TDataBlockRec& rec : recs) {
      const TDataBlockRec::TStoredBytes bytes = rec.ToBytes();
      file->WriteBuffer(bytes.data(), bytes.size());
    }
    return file->GetPosition() - 100;
  }

  // Declared before the server, so it is destroyed after it; the server is given only a plain
  // pointer to this stream.
  std::unique_ptr<TDataStream> file;
  TRef<TznDataBlockServer> server = MakeRef<TznDataBlockServer>();
};

TDataBlockRec Rec(int32_t id, int64_t offset, int64_t size, int32_t fileId = 0) {
  TDataBlockRec rec;
  rec.BlockID = id;
  rec.Kind = 1;
  rec.FileID = fileId;
  rec.Offset = offset;
  rec.Size = size;
  return rec;
}

TEST_F(BlockServer, ServesAWindowOverExactlyTheBlock) {
  // The records needn't be in number order. Block 1 has size 0 and still gets a stream, an empty
  // one and not null.
  server->LoadBlockTable(100, WriteTable(2, {Rec(2, 10, 4), Rec(1, 50, 0)}));
  EXPECT_EQ(server->HighestBlock(), 2);
  TDataStream* block = server->GetBlockStream(2);
  ASSERT_TRUE(block);
  EXPECT_EQ(block->GetSize(), 4);
  uint8_t bytes[8] = {};
  EXPECT_FALSE(block->ReadBuffer(bytes, 8)) << "no reading past the block";
  // The refused read may have moved the position, so the next read starts from a known place.
  block->SetPosition(0);
  ASSERT_TRUE(block->ReadBuffer(bytes, 4));
  EXPECT_EQ(bytes[0], 10);
  EXPECT_EQ(bytes[3], 13);
  server->ReleaseBlockStream(block);
  TDataStream* empty = server->GetBlockStream(1);
  ASSERT_TRUE(empty);
  EXPECT_EQ(empty->GetSize(), 0);
  server->ReleaseBlockStream(empty);
}

TEST_F(BlockServer, RefusesBlocksItCannotServe) {
  // Refused in turn are a negative offset, a negative size, an offset past the end of the file,
  // two file ids other than 0, and an offset whose sum with the size would overflow. Numbers -1, 0
  // and 8 have no record at all.
  const int64_t length = WriteTable(8, {Rec(1, -4, 4), Rec(2, 10, -1), Rec(3, 1000, 5), Rec(4, 10, 4, 7), Rec(5, 10, 4, 1),
                                        Rec(6, INT64_MAX, 2), Rec(7, 10, 4), Rec(7, 20, 4)});
  server->LoadBlockTable(100, length);
  for (int32_t no : {-1, 0, 1, 2, 3, 4, 5, 6, 8}) EXPECT_EQ(server->GetBlockStream(no), nullptr) << no;
  TDataStream* kept = server->GetBlockStream(7);
  ASSERT_TRUE(kept);
  uint8_t first = 0;
  kept->ReadBuffer(&first, 1);
  EXPECT_EQ(first, 10) << "the first record of a number wins";
  server->ReleaseBlockStream(kept);
}

TEST_F(BlockServer, CountIsBoundedByTheSectionAndReadingStopsAtAShortRecord) {
  // A count far beyond the two records that follow.
  const int64_t length = WriteTable(0x7FFFFFFF, {Rec(1, 0, 1), Rec(2, 0, 1)});
  // The count claims over two billion records, but only as many are taken as fit in the section
  // length.
  server->LoadBlockTable(100, length);
  EXPECT_EQ(server->Blocks().size(), 2u);
  // A section length cut inside the second record.
  auto second = MakeRef<TznDataBlockServer>();
  second->SetSourceStream(file.get());
  // One byte less leaves the second record incomplete, so it is dropped whole and the first is
  // kept.
  second->LoadBlockTable(100, length - 1);
  EXPECT_EQ(second->Blocks().size(), 1u);
  // An offset before the start or past the end of the file gives an empty table.
  for (int64_t offset : {int64_t{-1}, int64_t{1000}}) {
    auto none = MakeRef<TznDataBlockServer>();
    none->SetSourceStream(file.get());
    none->LoadBlockTable(offset, length);
    EXPECT_TRUE(none->Blocks().empty());
  }
}

}  // namespace
}  // namespace zn
