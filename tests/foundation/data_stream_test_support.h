#pragma once
// Data streams over memory for the stream tests.
#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/stream/data_stream.h"

namespace zn {

using Bytes = std::vector<uint8_t>;

// A data stream over a memory copy of Bytes, positioned at the start.
inline TDataStream MemoryDataStream(const Bytes& bytes = {}) {
  auto memory = std::make_unique<TMemoryStream>();
  memory->Write(bytes.data(), static_cast<int64_t>(bytes.size()));
  memory->SetPosition(0);
  return TDataStream(std::move(memory));
}

// Everything written to a stream made by MemoryDataStream.
inline const Bytes& WrittenBytes(const TDataStream& stream) {
  return static_cast<const TMemoryStream*>(stream.Stream())->Bytes();
}

}  // namespace zn
