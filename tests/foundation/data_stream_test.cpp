/*
 * Checks the stored bytes, the failure reporting and the block measurement of TDataStream on
 * streams held in memory. Round-trip tests write through one stream, take its bytes with
 * WrittenBytes and read them through a second stream that starts at position 0. Failures show in
 * two ways: a short typed read throws EAssertionFailed after clearing LastOK, while a short raw
 * read or malformed wide text only returns false. Block tests compare the start, length, CRC and
 * OK flag that EndBlock reports, including nested blocks and bytes that bypass the data stream.
 */
#include "foundation/stream/data_stream.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "data_stream_test_support.h"
#include "foundation/assertion.h"
#include "foundation/stream/checksum.h"

namespace zn {
namespace {

TEST(DataStreamTest, PrimitivesAreLittleEndianAndReadBack) {
  TDataStream out = MemoryDataStream();
  out.WriteByte(0xAB);
  out.WriteBoolean(true);
  out.WriteInteger(-2);
  out.WriteDWord(0x01020304);
  out.WriteCardinal(0xFFFFFFFE);
  out.WriteSingle(1.0f);
  EXPECT_TRUE(out.LastOK);
  // The two one-byte values are followed by four-byte values without padding, 18 bytes in all. -2
  // becomes FE FF FF FF, and 1.0f, whose bits are 3F800000, becomes 00 00 80 3F.
  EXPECT_EQ(WrittenBytes(out), (Bytes{0xAB, 0x01, 0xFE, 0xFF, 0xFF, 0xFF, 0x04, 0x03, 0x02, 0x01, 0xFE, 0xFF, 0xFF,
                                 0xFF, 0x00, 0x00, 0x80, 0x3F}));

  TDataStream in = MemoryDataStream(WrittenBytes(out));
  uint8_t b;
  bool flag;
  int32_t i;
  uint32_t d, c;
  float f;
  // The && chain fixes the order of the reads to the order of the writes and stops at the first
  // failure.
  EXPECT_TRUE(in.ReadByte(b) && in.ReadBoolean(flag) && in.ReadInteger(i) && in.ReadDWord(d) &&
              in.ReadCardinal(c) && in.ReadSingle(f));
  EXPECT_EQ(b, 0xAB);
  EXPECT_TRUE(flag);
  EXPECT_EQ(i, -2);
  EXPECT_EQ(d, 0x01020304u);
  EXPECT_EQ(c, 0xFFFFFFFEu);
  EXPECT_EQ(f, 1.0f);
  EXPECT_EQ(in.GetPosition(), in.GetSize());
}

TEST(DataStreamTest, WideStringsAreStoredAsUtf8OfEachUtf16Unit) {
  struct Case {
    std::u16string text;
    Bytes stored;
  };
  // The four-byte prefix counts encoded bytes, not characters: U+20AC is one UTF-16 unit but is
  // stored as E2 82 AC, so its prefix is 3.
  const Case cases[] = {
      {u"", {0, 0, 0, 0}},
      {u"A", {1, 0, 0, 0, 'A'}},
      {u"\u00E9", {2, 0, 0, 0, 0xC3, 0xA9}},
      {u"\u20AC", {3, 0, 0, 0, 0xE2, 0x82, 0xAC}},
      // U+1F600 as the surrogates D83D DE00, each a 3-byte sequence.
      {u"\U0001F600", {6, 0, 0, 0, 0xED, 0xA0, 0xBD, 0xED, 0xB8, 0x80}},
      // A lone surrogate survives as well.
      {std::u16string(1, char16_t{0xDC00}), {3, 0, 0, 0, 0xED, 0xB0, 0x80}},
  };
  for (const Case& c : cases) {
    TDataStream out = MemoryDataStream();
    out.WriteWideString(c.text);
    EXPECT_EQ(WrittenBytes(out), c.stored);

    TDataStream in = MemoryDataStream(c.stored);
    // Starting from other text makes the empty case meaningful: reading a count of 0 must clear
    // the target, not leave it alone.
    std::u16string back = u"old";
    EXPECT_TRUE(in.ReadWideString(back));
    EXPECT_TRUE(in.LastOK);
    EXPECT_EQ(back, c.text);
  }
}

TEST(DataStreamTest, MalformedWideStringFailsWithoutThrowingAndKeepsTheOldText) {
  // The counts here fit the data, so the length check passes and only the decoding fails. The last
  // case is ordinary UTF-8 for U+1F600, but it is refused because the format stores each surrogate
  // separately.
  const Bytes cases[] = {
      {2, 0, 0, 0, 0xC3, 0x41},              // continuation byte missing
      {1, 0, 0, 0, 0x80},                    // stray continuation byte
      {2, 0, 0, 0, 0xE2, 0x82},              // sequence cut by the count
      {4, 0, 0, 0, 0xF0, 0x9F, 0x98, 0x80},  // four-byte sequence
  };
  for (const Bytes& stored : cases) {
    Bytes bytes = stored;
    // This byte follows the counted text. In the cut sequence E2 82 the decoder must stop at the
    // count rather than take it as the third byte, and afterwards it must be the next byte read.
    bytes.push_back(0x5A);
    TDataStream in = MemoryDataStream(bytes);
    std::u16string text = u"old";
    EXPECT_FALSE(in.ReadWideString(text));
    EXPECT_FALSE(in.LastOK);
    EXPECT_EQ(text, u"old");
    uint8_t next;
    in.ReadByte(next);  // the string's bytes were consumed
    EXPECT_EQ(next, 0x5A);
  }
}

TEST(DataStreamTest, AnsiStringKeepsEveryByte) {
  // The explicit length keeps the zero byte and what follows it; built from the literal alone, the
  // string would end after "a".
  const std::string text("a\0\xFF\x80z", 5);
  TDataStream out = MemoryDataStream();
  out.WriteAnsiString(text);
  EXPECT_EQ(WrittenBytes(out), (Bytes{5, 0, 0, 0, 'a', 0, 0xFF, 0x80, 'z'}));
  TDataStream in = MemoryDataStream(WrittenBytes(out));
  std::string back;
  in.ReadAnsiString(back);
  EXPECT_EQ(back, text);
}

// A count that is negative or larger than the rest of the stream is a
// damaged file: the read fails before anything is allocated.
TEST(DataStreamTest, DamagedStringLengthFailsBeforeAllocating) {
  const Bytes cases[] = {
      {0xFF, 0xFF, 0xFF, 0xFF},            // -1
      {0xFF, 0xFF, 0xFF, 0x7F, 'a', 'b'},  // 2 GiB announced, 2 bytes there
      {3, 0, 0, 0, 'a', 'b'},              // one byte short
  };
  for (const Bytes& bytes : cases) {
    // Both string kinds must refuse the count in the same way and leave their target untouched.
    for (const bool wide : {false, true}) {
      TDataStream in = MemoryDataStream(bytes);
      std::string ansi = "old";
      std::u16string text = u"old";
      EXPECT_THROW(wide ? in.ReadWideString(text) : in.ReadAnsiString(ansi), EAssertionFailed);
      EXPECT_FALSE(in.LastOK);
      EXPECT_EQ(ansi, "old");
      EXPECT_EQ(text, u"old");
    }
  }
}

TEST(DataStreamTest, ShortTypedReadFailsTheAssertionAfterClearingLastOK) {
  const std::vector<std::function<void(TDataStream&)>> reads = {
      [](TDataStream& s) { uint8_t v; s.ReadByte(v); },
      [](TDataStream& s) { bool v; s.ReadBoolean(v); },
      [](TDataStream& s) { int32_t v; s.ReadInteger(v); },
      [](TDataStream& s) { uint32_t v; s.ReadDWord(v); },
      [](TDataStream& s) { uint32_t v; s.ReadCardinal(v); },
      [](TDataStream& s) { float v; s.ReadSingle(v); },
      [](TDataStream& s) { std::string v; s.ReadAnsiString(v); },
      [](TDataStream& s) { std::u16string v; s.ReadWideString(v); },
  };
  for (size_t i = 0; i < reads.size(); ++i) {
    // The first two readers need one byte, so only an empty stream is short for them. The others
    // need four, for the value or for a string's count, and get three.
    TDataStream in = MemoryDataStream(i < 2 ? Bytes{} : Bytes{1, 2, 3});
    // Set by hand so that a false value afterwards can only come from the failed read.
    in.LastOK = true;
    EXPECT_THROW(reads[i](in), EAssertionFailed) << "read " << i;
    EXPECT_FALSE(in.LastOK) << "read " << i;
  }
}

TEST(DataStreamTest, RawBufferReportsShortTransferWithoutThrowing) {
  TDataStream in = MemoryDataStream({1, 2, 3});
  uint8_t buffer[4] = {};
  EXPECT_FALSE(in.ReadBuffer(buffer, 4));
  EXPECT_FALSE(in.LastOK);
  // Asking for zero bytes succeeds and sets LastOK again, so LastOK describes the latest transfer
  // and does not accumulate earlier failures.
  EXPECT_TRUE(in.ReadBuffer(buffer, 0));
  EXPECT_TRUE(in.LastOK);
}

TEST(DataStreamTest, NestedBlocksReportTheOutermostStartLengthAndCrc) {
  TDataStream out = MemoryDataStream();
  // These two bytes move the block's start to 2, which tells a real start position from a default
  // of 0.
  out.WriteBuffer("xy", 2);  // before the block
  out.BeginBlock();
  out.WriteBuffer("12345", 5);
  out.BeginBlock();
  EXPECT_EQ(out.BlockDepth(), 2);
  out.WriteBuffer("678", 3);
  // Ending the inner block reports the running measurement since the outermost BeginBlock: 5 + 3 =
  // 8 bytes from position 2, not just the 3 written inside it.
  const TDataBlockInfo inner = out.EndBlock();
  EXPECT_TRUE(out.CrcOn());
  const TDataBlockInfo outer = out.EndBlock();
  EXPECT_FALSE(out.CrcOn());
  EXPECT_EQ(out.BlockDepth(), 0);

  // One CRC over all eight bytes must equal the one gathered in pieces of 5 and 3, so the nested
  // BeginBlock may not restart it.
  const uint32_t crc = CrcUpdateBuffer(0, "12345678", 8);
  EXPECT_EQ(inner, (TDataBlockInfo{2, 8, crc, 1}));
  EXPECT_EQ(outer, inner);

  // Reading the same bytes back measures the same block.
  TDataStream in = MemoryDataStream(WrittenBytes(out));
  in.SetPosition(2);
  in.BeginBlock();
  int32_t first;
  uint32_t second;
  in.ReadInteger(first);
  in.ReadDWord(second);
  EXPECT_EQ(in.EndBlock(), (TDataBlockInfo{2, 8, crc, 1}));
}

TEST(DataStreamTest, BlockCountsOnlyBytesMovedThroughTheDataStream) {
  TDataStream out = MemoryDataStream();
  out.BeginBlock();
  out.WriteInteger(7);
  // Writing to the underlying stream moves the position but bypasses the CRC. The length is
  // therefore 4 + 2 = 6, while the CRC covers only the integer's four bytes.
  out.Stream()->Write("zz", 2);
  const TDataBlockInfo info = out.EndBlock();
  EXPECT_EQ(info.Length, 6);
  uint32_t crc = 0;
  CrcAddInteger(7, crc);
  EXPECT_EQ(info.CRC, crc);

  // The next outermost block starts a fresh measurement.
  out.BeginBlock();
  out.WriteByte('a');
  out.WriteByte('b');
  out.WriteByte('c');
  EXPECT_EQ(out.EndBlock(), (TDataBlockInfo{6, 3, 0xA88DDCDB, 1}));
}

TEST(DataStreamTest, ShortReadInsideBlockClearsOK) {
  TDataStream in = MemoryDataStream({1, 2, 3});
  in.BeginBlock();
  // The failure happens at depth 2, and both EndBlock calls must report it: closing the inner
  // block does not reset OK for the outer one.
  in.BeginBlock();
  int32_t value;
  EXPECT_THROW(in.ReadInteger(value), EAssertionFailed);
  EXPECT_EQ(in.EndBlock().OK, 0);
  EXPECT_EQ(in.EndBlock().OK, 0);
  EXPECT_FALSE(in.LastOK);
}

TEST(DataStreamTest, BlockInfoIsStoredAsTwentyOnePackedBytes) {
  const TDataBlockInfo info{0x0102030405060708, -2, 0xA1B2C3D4, 1};
  const TDataBlockInfo::TStoredBytes bytes = info.ToBytes();
  // Order of the stored fields: eight bytes of start, eight of length, four of CRC and one of OK,
  // each low byte first.
  EXPECT_EQ(bytes, (TDataBlockInfo::TStoredBytes{8, 7, 6, 5, 4, 3, 2, 1, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF,
                                                 0xFF, 0xFF, 0xFF, 0xD4, 0xC3, 0xB2, 0xA1, 1}));
  EXPECT_EQ(TDataBlockInfo::FromBytes(bytes), info);
}

TEST(DataStreamTest, SeekMovesFromEachOriginAndDetachedStreamOutlivesTheDataStream) {
  auto memory = std::make_unique<TMemoryStream>();
  memory->Write("123456", 6);
  // Ownership moves into the data stream below, so this pointer is kept to recognise the object
  // that DetachStream returns.
  TMemoryStream* raw = memory.get();
  {
    TDataStream stream(std::move(memory), 7);
    EXPECT_EQ(stream.FileID, 7);
    EXPECT_EQ(stream.BlockID, -1);
    EXPECT_EQ(stream.Seek(2, soBeginning), 2);
    EXPECT_EQ(stream.Seek(1, soCurrent), 3);
    EXPECT_EQ(stream.Seek(-1, soEnd), 5);
    EXPECT_EQ(stream.GetPosition(), 5);
    EXPECT_EQ(stream.DetachStream(), raw);
  }
  // After DetachStream the caller owns the stream again; wrapping it here frees it at the end of
  // the test.
  std::unique_ptr<TStream> owned(raw);
  EXPECT_EQ(owned->GetSize(), 6);
}

}  // namespace
}  // namespace zn
