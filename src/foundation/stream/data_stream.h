#pragma once
// TDataStream: the binary reader and writer of everything the program
// stores. Over a wrapped TStream it offers little-endian primitives, byte and
// wide strings, and CRC blocks: stretches whose start, length and running
// CRC-32 are measured while they are written or read, so that a file
// directory can record them and a reader can verify them.
//
// Failure contract: every typed read and write sets LastOK to its result. A
// typed read or write that moves fewer bytes than it needs (and a string
// length that is negative or larger than what is left of the stream) sets
// LastOK to False and then fails an assertion (EAssertionFailed), which ends
// the operation; the output argument is left untouched. ReadBuffer and
// WriteBuffer never throw: they answer False. A wide string whose stored
// UTF-8 is malformed answers False without throwing, and so do the object
// operations when an object cannot be stored or rebuilt.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/stream/stream.h"
#include "foundation/stream/stream_loader.h"

namespace zn {

// Measurements of a CRC block; stored byte for byte in file directories as
// 21 packed bytes: Start (8), Length (8), CRC (4), OK (1).
struct TDataBlockInfo {
  int64_t Start = 0;   // position where the outermost block began
  int64_t Length = 0;  // bytes from Start to where the block was closed
  uint32_t CRC = 0;    // running CRC-32 of every byte moved since Start
  uint8_t OK = 0;      // 1 when every read or write moved all its bytes

  static constexpr size_t kStoredSize = 21;
  using TStoredBytes = std::array<uint8_t, kStoredSize>;

  TStoredBytes ToBytes() const;
  static TDataBlockInfo FromBytes(const TStoredBytes& bytes);

  friend bool operator==(const TDataBlockInfo&, const TDataBlockInfo&) = default;
};
static_assert(TDataBlockInfo::kStoredSize == sizeof(int64_t) + sizeof(int64_t) + sizeof(uint32_t) + sizeof(uint8_t));

class TDataStream {
 public:
  // Takes ownership of Stream. FileID names the file the bytes belong to.
  explicit TDataStream(std::unique_ptr<TStream> stream, int32_t fileID = 0);
  ~TDataStream();
  TDataStream(const TDataStream&) = delete;
  TDataStream& operator=(const TDataStream&) = delete;

  // Gives up ownership of the wrapped stream, so that destroying this data
  // stream leaves it alive; the data stream still works on it meanwhile.
  TStream* DetachStream();
  // The wrapped stream; bytes moved on it directly count towards no block.
  TStream* Stream() const { return stream_; }

  int64_t GetPosition() const { return stream_->GetPosition(); }
  int64_t GetSize() const { return stream_->GetSize(); }
  void SetPosition(int64_t position) { stream_->SetPosition(position); }
  // The new position.
  int64_t Seek(int32_t offset, TSeekOrigin origin) { return stream_->Seek(offset, origin); }

  bool ReadByte(uint8_t& value);
  bool WriteByte(uint8_t value);
  // A Boolean is one byte, nonzero read as True.
  bool ReadBoolean(bool& value);
  bool WriteBoolean(bool value);
  bool ReadInteger(int32_t& value);
  bool WriteInteger(int32_t value);
  // Unsigned 32-bit: loader IDs and file magic numbers ...
  bool ReadDWord(uint32_t& value);
  bool WriteDWord(uint32_t value);
  // ... and colours, masks and sizes.
  bool ReadCardinal(uint32_t& value);
  bool WriteCardinal(uint32_t value);
  bool ReadSingle(float& value);
  bool WriteSingle(float value);
  // Signed 32-bit byte count, then the bytes as they are.
  bool ReadAnsiString(std::string& value);
  bool WriteAnsiString(std::string_view value);
  // The byte-string form of the text's UTF-8, each UTF-16 unit encoded on its
  // own (a surrogate pair becomes two 3-byte sequences).
  bool ReadWideString(std::u16string& value);
  bool WriteWideString(std::u16string_view value);

  // Loader ID (unsigned 32-bit), then the body. Nothing is written for null
  // (True) or for an object that cannot be stored (False).
  bool WriteObject(const TStreamableObj* obj);
  // Reads a loader ID and has the stream data factory rebuild the object.
  // False, with Obj null, for an ID no class is registered under or a body
  // its class could not read, and for an object nested more than
  // kMaxObjectNesting deep inside objects being read.
  bool ReadObject(std::unique_ptr<TStreamableObj>& obj);
  static constexpr int32_t kMaxObjectNesting = 256;
  // Signed 32-bit count, then each object as by WriteObject. A list holding
  // an item that cannot be stored (or null) is refused before anything is
  // written: the count would promise objects that never follow.
  template <class T>
  bool WriteObjectList(const std::vector<std::unique_ptr<T>>& list);
  // Appends the objects of a list written by WriteObjectList. When one cannot
  // be read (or is not a T), the items this call added are freed and the
  // result is False; items that were there before stay. A negative count, or
  // more objects than the rest of the stream can hold, is refused at once.
  template <class T>
  bool ReadObjectList(std::vector<std::unique_ptr<T>>& list);

  // Raw bytes: True when all Count bytes moved. Never throws.
  bool ReadBuffer(void* buffer, size_t count);
  bool WriteBuffer(const void* buffer, size_t count);

  // Opens a CRC block. Only the outermost one starts the measurement: its
  // start position, a running CRC from 0 and OK 1. Nested blocks only count
  // the depth.
  void BeginBlock();
  // Reports the outermost block's start and OK, the length from its start to
  // the present position and the CRC of everything moved since then; closes
  // one level, and the measurement with the last.
  TDataBlockInfo EndBlock();

  bool CrcOn() const { return crcOn_; }
  int32_t BlockDepth() const { return blockDepth_; }
  const TDataBlockInfo& Block() const { return block_; }

  bool LastOK = false;
  int32_t FileID;
  // Number of the document data block this stream reads or writes; -1 when none.
  int32_t BlockID = -1;

 private:
  // Every byte of the typed and raw operations passes here, so open blocks
  // measure it.
  size_t ReadRaw(void* buffer, size_t count);
  size_t WriteRaw(const void* buffer, size_t count);
  bool ReadWord32(uint32_t& value);
  bool WriteWord32(uint32_t value);
  // False (LastOK False) for a count below 0 or one that cannot fit into the
  // rest of the stream at MinBytesEach bytes per item.
  bool CountFits(int32_t count, size_t minBytesEach);
  bool ReadByteString(std::string& value);
  bool WriteByteString(std::string_view value);

  TStream* stream_;
  bool ownsStream_ = true;
  bool crcOn_ = false;
  int32_t blockDepth_ = 0;
  int32_t objectDepth_ = 0;  // objects being read by ReadObject
  TDataBlockInfo block_;
};

template <class T>
bool TDataStream::WriteObjectList(const std::vector<std::unique_ptr<T>>& list) {
  for (const auto& item : list) {
    uint32_t loaderID;
    if (!item || !item->SaveObjToStream(nullptr, loaderID)) {
      LastOK = false;
      return false;
    }
  }
  WriteInteger(static_cast<int32_t>(list.size()));
  for (const auto& item : list)
    if (!WriteObject(item.get())) return false;
  return true;
}

template <class T>
bool TDataStream::ReadObjectList(std::vector<std::unique_ptr<T>>& list) {
  int32_t count;
  ReadInteger(count);
  // Every object takes at least its four-byte loader ID.
  if (!CountFits(count, 4)) return false;
  const size_t kept = list.size();
  const auto dropAdded = [&] { list.erase(list.begin() + static_cast<std::ptrdiff_t>(kept), list.end()); };
  try {
    for (int32_t i = 0; i < count; ++i) {
      std::unique_ptr<TStreamableObj> obj;
      T* item = ReadObject(obj) ? dynamic_cast<T*>(obj.get()) : nullptr;
      if (!item) {
        LastOK = false;
        dropAdded();
        return false;
      }
      obj.release();
      list.emplace_back(item);
    }
  } catch (...) {
    dropAdded();
    throw;
  }
  return true;
}

}  // namespace zn
