/*
 * Rebuilds a typed value from a stream: the marker, type code and body size are read first, then
 * ReadBody picks the class whose stream constructor reads the rest. The size is checked before and
 * after the body.
 */
#include "foundation/data/data_record.h"

#include <string>

#include "foundation/data/data_mouse.h"
#include "foundation/data/data_values.h"
#include "foundation/stream/stream.h"

namespace zn {
namespace {

std::unique_ptr<TData> ReadBody(int32_t typeCode, TStream& stream) {
  switch (typeCode) {
    case kDataTypeEmpty: return std::make_unique<TData>(stream);
    case kDataTypeInt: return std::make_unique<TDataInt>(stream);
    case kDataTypeBool: return std::make_unique<TDataBool>(stream);
    case kDataTypeFloat: return std::make_unique<TDataFloat>(stream);
    case kDataTypeBinaryString: return std::make_unique<TDataBinaryString>(stream);
    case kDataTypeString: return std::make_unique<TDataString>(stream);
    case kDataTypeMouse: return std::make_unique<TDataMouse>(stream);
    default: throw EReadError("Unknown data record type " + std::to_string(typeCode));
  }
}

}  // namespace

std::unique_ptr<TData> ReadDataRecord(TStream& stream) {
  if (ReadLE<int32_t>(stream) != kDataRecordMarker) throw EReadError("Not a data record");
  const int32_t typeCode = ReadLE<int32_t>(stream);
  const int32_t size = ReadLE<int32_t>(stream);
  // Rejects a size the stream cannot hold before anything is built from it.
  if (size < 0 || size > stream.Remaining()) throw EReadError("Invalid data record size");
  const int64_t start = stream.GetPosition();
  std::unique_ptr<TData> data = ReadBody(typeCode, stream);
  // The body must use up its size exactly: a size of 12 with 8 bytes read fails just as 8 with 12
  // read does.
  if (stream.GetPosition() - start != size) throw EReadError("Invalid data record size");
  return data;
}

}  // namespace zn
