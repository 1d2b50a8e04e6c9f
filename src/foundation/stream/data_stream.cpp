/*
 * Typed values are turned into little-endian bytes and passed through ReadRaw and WriteRaw, the
 * two places where an open CRC block is updated. Strings are a length and bytes built on those
 * primitives, and objects are a loader ID followed by a body that the object or the factory
 * handles on this same stream, so objects can nest. BeginBlock and EndBlock must be paired around
 * the calls to be measured. Most typed operations end by assertion on a short transfer, so the
 * methods built on them do not test the results.
 */
#include "foundation/stream/data_stream.h"

#include <bit>
#include <limits>

#include "foundation/assertion.h"
#include "foundation/stream/byte_order.h"
#include "foundation/stream/checksum.h"

namespace zn {
namespace {

// Wide strings are stored as UTF-8 made from each UTF-16 unit on its own:
// surrogates are not paired, each becomes a 3-byte sequence. Files written
// that way must read back unit for unit, so the form is kept exactly.
std::string EncodeWideUtf8(std::u16string_view text) {
  std::string out;
  // A lower bound: one byte per unit is exact for ASCII, and the string grows for other text.
  out.reserve(text.size());
  for (const char16_t unit : text) {
    const uint32_t c = unit;
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
      // Unit 0x00E9 becomes C3 A9: the upper bits give 3 and the low six give 0x29.
      out.push_back(static_cast<char>(0xC0 | (c >> 6)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
      // The surrogate 0xD83D takes this branch like other large units and becomes ED A0 BD.
      out.push_back(static_cast<char>(0xE0 | (c >> 12)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return out;
}

// One- to three-byte sequences, one UTF-16 unit each. False for a stray
// continuation byte, a lead byte of a longer sequence, a missing or
// malformed continuation byte.
bool DecodeWideUtf8(std::string_view bytes, std::u16string& text) {
  text.clear();
  // An upper bound, since each unit uses at least one byte.
  text.reserve(bytes.size());
  // The range test makes a sequence cut off at the end of the text count as malformed instead of
  // reading past it.
  const auto isContinuation = [&](size_t i) {
    return i < bytes.size() && (static_cast<uint8_t>(bytes[i]) & 0xC0) == 0x80;
  };
  for (size_t i = 0; i < bytes.size();) {
    const uint32_t lead = static_cast<uint8_t>(bytes[i]);
    if (lead < 0x80) {
      text.push_back(static_cast<char16_t>(lead));
      i += 1;
    } else if ((lead & 0xE0) == 0xC0) {
      if (!isContinuation(i + 1)) return false;
      text.push_back(static_cast<char16_t>((lead & 0x1F) << 6 | (static_cast<uint8_t>(bytes[i + 1]) & 0x3F)));
      i += 2;
    } else if ((lead & 0xF0) == 0xE0) {
      if (!isContinuation(i + 1) || !isContinuation(i + 2)) return false;
      text.push_back(static_cast<char16_t>((lead & 0x0F) << 12 | (static_cast<uint8_t>(bytes[i + 1]) & 0x3F) << 6 |
                                           (static_cast<uint8_t>(bytes[i + 2]) & 0x3F)));
      i += 3;
    } else {
      return false;
    }
  }
  return true;
}

}  // namespace

TDataBlockInfo::TStoredBytes TDataBlockInfo::ToBytes() const {
  TStoredBytes bytes;
  StoreLE64(&bytes[0], static_cast<uint64_t>(Start));
  StoreLE64(&bytes[8], static_cast<uint64_t>(Length));
  StoreLE32(&bytes[16], CRC);
  // OK lies at byte 20, directly after the CRC, which gives 21 bytes without the padding the
  // struct may have in memory.
  bytes[20] = OK;
  return bytes;
}

TDataBlockInfo TDataBlockInfo::FromBytes(const TStoredBytes& bytes) {
  TDataBlockInfo info;
  info.Start = static_cast<int64_t>(LoadLE64(&bytes[0]));
  info.Length = static_cast<int64_t>(LoadLE64(&bytes[8]));
  info.CRC = LoadLE32(&bytes[16]);
  info.OK = bytes[20];
  return info;
}

TDataStream::TDataStream(std::unique_ptr<TStream> stream, int32_t fileID)
    : FileID(fileID), stream_(stream.release()) {
  // The other methods use the wrapped stream without testing it, so null is refused here.
  ZN_ASSERT(stream_ != nullptr);
}

TDataStream::~TDataStream() {
  if (ownsStream_) delete stream_;
}

TStream* TDataStream::DetachStream() {
  // This is final: nothing sets the flag again, and the caller must keep the stream alive while
  // this object still uses it.
  ownsStream_ = false;
  return stream_;
}

size_t TDataStream::ReadRaw(void* buffer, size_t count) {
  const auto n = static_cast<size_t>(stream_->Read(buffer, static_cast<int64_t>(count)));
  if (crcOn_) {
    // Only the bytes that arrived: a short read has already spoilt the block.
    CrcUpdate(buffer, n, block_.CRC);
    if (n < count) block_.OK = 0;
  }
  return n;
}

size_t TDataStream::WriteRaw(const void* buffer, size_t count) {
  // The CRC takes in all Count bytes before the write. After a short write it therefore covers
  // more than was stored, and OK 0 is what marks the block as spoilt.
  if (crcOn_) CrcUpdate(buffer, count, block_.CRC);
  const auto n = static_cast<size_t>(stream_->Write(buffer, static_cast<int64_t>(count)));
  if (crcOn_ && n < count) block_.OK = 0;
  return n;
}

bool TDataStream::ReadByte(uint8_t& value) {
  // Reading into a local keeps the caller's value unchanged when the assertion below ends the
  // call.
  uint8_t b;
  LastOK = ReadRaw(&b, 1) == 1;
  ZN_ASSERT(LastOK);
  value = b;
  return true;
}

bool TDataStream::WriteByte(uint8_t value) {
  LastOK = WriteRaw(&value, 1) == 1;
  ZN_ASSERT(LastOK);
  return true;
}

bool TDataStream::ReadBoolean(bool& value) {
  uint8_t b;
  ReadByte(b);
  value = b != 0;
  return true;
}

bool TDataStream::WriteBoolean(bool value) { return WriteByte(value ? 1 : 0); }

bool TDataStream::ReadWord32(uint32_t& value) {
  uint8_t bytes[4];
  LastOK = ReadRaw(bytes, 4) == 4;
  ZN_ASSERT(LastOK);
  // The bytes 01 02 00 00 give 513 on a host of either byte order.
  value = LoadLE32(bytes);
  return true;
}

bool TDataStream::WriteWord32(uint32_t value) {
  uint8_t bytes[4];
  StoreLE32(bytes, value);
  LastOK = WriteRaw(bytes, 4) == 4;
  ZN_ASSERT(LastOK);
  return true;
}

bool TDataStream::ReadInteger(int32_t& value) {
  uint32_t v;
  ReadWord32(v);
  // The bit pattern is kept: FF FF FF FF reads as -1.
  value = static_cast<int32_t>(v);
  return true;
}

bool TDataStream::WriteInteger(int32_t value) { return WriteWord32(static_cast<uint32_t>(value)); }
bool TDataStream::ReadDWord(uint32_t& value) { return ReadWord32(value); }
bool TDataStream::WriteDWord(uint32_t value) { return WriteWord32(value); }
bool TDataStream::ReadCardinal(uint32_t& value) { return ReadWord32(value); }
bool TDataStream::WriteCardinal(uint32_t value) { return WriteWord32(value); }

bool TDataStream::ReadSingle(float& value) {
  uint32_t v;
  ReadWord32(v);
  // The bits are taken over without conversion, so 1.0 is stored as 00 00 80 3F and comes back
  // exactly.
  value = std::bit_cast<float>(v);
  return true;
}

bool TDataStream::WriteSingle(float value) { return WriteWord32(std::bit_cast<uint32_t>(value)); }

bool TDataStream::CountFits(int32_t count, size_t minBytesEach) {
  // A damaged count must not make us allocate what the stream cannot hold.
  const int64_t left = stream_->Remaining();
  // Dividing what is left avoids a product that might overflow. With 10 bytes left and 4 bytes
  // each, a count of 2 passes and 3 is refused. MinBytesEach must not be 0.
  LastOK = count >= 0 && static_cast<int64_t>(count) <= left / static_cast<int64_t>(minBytesEach);
  return LastOK;
}

bool TDataStream::ReadByteString(std::string& value) {
  int32_t count;
  ReadInteger(count);
  // The length is checked before the allocation on the next line, which would otherwise take its
  // size from a damaged file.
  ZN_ASSERT(CountFits(count, 1));
  std::string bytes(static_cast<size_t>(count), '\0');
  LastOK = ReadRaw(bytes.data(), bytes.size()) == bytes.size();
  ZN_ASSERT(LastOK);
  value = std::move(bytes);
  return true;
}

bool TDataStream::WriteByteString(std::string_view value) {
  // The length is stored as a signed 32-bit number, so a longer string is refused before anything
  // is written.
  LastOK = value.size() <= static_cast<size_t>(std::numeric_limits<int32_t>::max());
  ZN_ASSERT(LastOK);
  // The text "abc" is stored as 03 00 00 00 61 62 63, and an empty string as four zero bytes.
  WriteInteger(static_cast<int32_t>(value.size()));
  LastOK = WriteRaw(value.data(), value.size()) == value.size();
  ZN_ASSERT(LastOK);
  return true;
}

bool TDataStream::ReadAnsiString(std::string& value) { return ReadByteString(value); }
bool TDataStream::WriteAnsiString(std::string_view value) { return WriteByteString(value); }

bool TDataStream::ReadWideString(std::u16string& value) {
  std::string bytes;
  ReadByteString(bytes);
  std::u16string text;
  // Malformed bytes mean a damaged file: report it rather than hand back
  // altered text.
  LastOK = DecodeWideUtf8(bytes, text);
  // On malformed text the caller's string is unchanged, yet the stream already stands behind the
  // stored string, as all its bytes were read first.
  if (LastOK) value = std::move(text);
  return LastOK;
}

// The stored length counts UTF-8 bytes, not units: a single unit 0x20AC has length 3.
bool TDataStream::WriteWideString(std::u16string_view value) { return WriteByteString(EncodeWideUtf8(value)); }

bool TDataStream::WriteObject(const TStreamableObj* obj) {
  // No marker is left for null, so ReadObject may be called only where an object was really
  // written; otherwise it would take the next four bytes as a loader ID.
  if (!obj) return true;
  uint32_t loaderID;
  // The first call passes no stream and only asks for the loader ID and whether the object can be
  // stored. The ID has to precede the body, which the second call writes.
  LastOK = obj->SaveObjToStream(nullptr, loaderID);
  if (!LastOK) return false;
  WriteDWord(loaderID);
  LastOK = obj->SaveObjToStream(this, loaderID);
  return LastOK;
}

bool TDataStream::ReadObject(std::unique_ptr<TStreamableObj>& obj) {
  uint32_t loaderID;
  ReadDWord(loaderID);
  obj = nullptr;
  // Objects hold lists of objects: a damaged stream must not nest them until
  // the stack runs out.
  if (objectDepth_ >= kMaxObjectNesting) {
    LastOK = false;
    return false;
  }
  // The destructor lowers the depth on each way out, including an exception from the factory, so a
  // failed read does not use up nesting for later ones.
  struct TNestingGuard {
    int32_t& depth;
    explicit TNestingGuard(int32_t& d) : depth(++d) {}
    ~TNestingGuard() { --depth; }
  } nesting(objectDepth_);
  const TStreamDataFactory* factory = StreamDataFactory();
  obj = factory ? factory->LoadObject(loaderID, this) : nullptr;
  // Set after the load, because reads made for the body change LastOK themselves.
  LastOK = obj != nullptr;
  return LastOK;
}

bool TDataStream::ReadBuffer(void* buffer, size_t count) {
  LastOK = ReadRaw(buffer, count) == count;
  return LastOK;
}

bool TDataStream::WriteBuffer(const void* buffer, size_t count) {
  LastOK = WriteRaw(buffer, count) == count;
  return LastOK;
}

void TDataStream::BeginBlock() {
  // Only the step from depth 0 to 1 goes on. A nested call must not reset the start and CRC of the
  // measurement in progress.
  if (++blockDepth_ != 1) return;
  block_ = TDataBlockInfo{};
  block_.Start = GetPosition();
  block_.OK = 1;
  crcOn_ = true;
}

TDataBlockInfo TDataStream::EndBlock() {
  // Copied before the level is closed, since closing the last one clears the CRC.
  TDataBlockInfo info = block_;
  // If a block begins at 100, 8 bytes are moved, a nested block opens and 4 more follow, closing
  // the nested one reports Start 100 and Length 12. The length comes from positions, so a seek
  // inside the block changes it but not the CRC.
  info.Length = GetPosition() - block_.Start;
  if (--blockDepth_ <= 0) {
    crcOn_ = false;
    // A call without an open block would leave the depth at -1, and the next BeginBlock would then
    // reach 0 and start no measurement.
    blockDepth_ = 0;
    block_.CRC = 0;
  }
  return info;
}

}  // namespace zn
