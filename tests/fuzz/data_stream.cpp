// ctest-label: foundation
// The binary object stream. The input is read as a script: each step takes
// one byte that says what to read next (integer, single, byte or wide
// string, object, object list, CRC block open or close) and reads it from
// the bytes that follow. Reads end with a documented failure at worst, and
// what was read writes back to bytes that read to the same value; a CRC
// block measures exactly the bytes read inside it.
#include <optional>

#include "foundation/assertion.h"
#include "foundation/stream/checksum.h"
#include "fuzz/fuzz_check.h"

namespace zn {
namespace {

void CheckAnsiRoundTrip(const std::string& text) {
  auto writer = fuzz::NewWriter();
  writer->WriteAnsiString(text);
  TDataStream reader = fuzz::DataStreamOf(fuzz::WrittenBytes(*writer).data(), fuzz::WrittenBytes(*writer).size());
  std::string again;
  reader.ReadAnsiString(again);
  ZN_FUZZ_CHECK(again == text);
}

void CheckWideRoundTrip(const std::u16string& text) {
  auto writer = fuzz::NewWriter();
  writer->WriteWideString(text);
  TDataStream reader = fuzz::DataStreamOf(fuzz::WrittenBytes(*writer).data(), fuzz::WrittenBytes(*writer).size());
  std::u16string again;
  ZN_FUZZ_CHECK(reader.ReadWideString(again));
  ZN_FUZZ_CHECK(again == text);
}

// The stored bytes of Obj, which must be storable.
std::vector<uint8_t> StoredBytes(const TStreamableObj& obj) {
  auto writer = fuzz::NewWriter();
  ZN_FUZZ_CHECK(writer->WriteObject(&obj));
  return fuzz::WrittenBytes(*writer);
}

void CheckObjectRoundTrip(const TStreamableObj& obj) {
  const std::vector<uint8_t> bytes = StoredBytes(obj);
  TDataStream reader = fuzz::DataStreamOf(bytes.data(), bytes.size());
  std::unique_ptr<TStreamableObj> again;
  ZN_FUZZ_CHECK(reader.ReadObject(again));
  ZN_FUZZ_CHECK(reader.GetPosition() == reader.GetSize());
  ZN_FUZZ_CHECK(StoredBytes(*again) == bytes);
}

void RunScript(TDataStream& stream, const uint8_t* data) {
  int64_t blockStart = 0;
  while (stream.GetPosition() < stream.GetSize()) {
    uint8_t step;
    stream.ReadByte(step);
    switch (step % 8) {
      case 0: {
        int32_t value;
        stream.ReadInteger(value);
        break;
      }
      case 1: {
        float value;
        stream.ReadSingle(value);
        break;
      }
      case 2: {
        std::string text;
        stream.ReadAnsiString(text);
        CheckAnsiRoundTrip(text);
        break;
      }
      case 3: {
        std::u16string text;
        if (stream.ReadWideString(text)) CheckWideRoundTrip(text);
        break;
      }
      case 4: {
        std::unique_ptr<TStreamableObj> obj;
        if (stream.ReadObject(obj)) CheckObjectRoundTrip(*obj);
        else ZN_FUZZ_CHECK(!obj);
        break;
      }
      case 5: {
        std::vector<std::unique_ptr<TStreamableObj>> list;
        if (stream.ReadObjectList(list))
          for (const auto& obj : list) CheckObjectRoundTrip(*obj);
        else
          ZN_FUZZ_CHECK(list.empty());
        break;
      }
      case 6:
        if (stream.BlockDepth() == 0) blockStart = stream.GetPosition();
        stream.BeginBlock();
        break;
      case 7:
        if (stream.BlockDepth() > 0) {
          const TDataBlockInfo info = stream.EndBlock();
          ZN_FUZZ_CHECK(info.Start == blockStart);
          ZN_FUZZ_CHECK(info.Length == stream.GetPosition() - blockStart);
          ZN_FUZZ_CHECK(info.CRC == CrcUpdateBuffer(0, data + blockStart, static_cast<size_t>(info.Length)));
        }
        break;
    }
  }
}

}  // namespace
}  // namespace zn

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zn;
  fuzz::RegisterStreamLoadersOnce();
  TDataStream stream = fuzz::DataStreamOf(data, size);
  try {
    RunScript(stream, data);
  } catch (const EAssertionFailed&) {
    // A typed read that ran short or met an impossible string length.
  }
  return 0;
}
