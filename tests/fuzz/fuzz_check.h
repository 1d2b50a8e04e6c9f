#pragma once
// Helpers of the fuzz targets. A failed check prints what failed and aborts,
// which libFuzzer and the replay program both report as a crash.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "foundation/data/param_changes.h"
#include "foundation/release_obj.h"
#include "foundation/stream/data_stream.h"
#include "geometry/vector2d.h"

#define ZN_FUZZ_CHECK(cond)                                                        \
  do {                                                                             \
    if (!(cond)) {                                                                 \
      std::fprintf(stderr, "%s:%d: fuzz check failed: %s\n", __FILE__, __LINE__, #cond); \
      std::abort();                                                                \
    }                                                                              \
  } while (0)

namespace zn::fuzz {

inline bool IsFinite(const TRect2D& r) {
  return std::isfinite(r.Left) && std::isfinite(r.Top) && std::isfinite(r.Right) && std::isfinite(r.Bottom);
}

inline std::unique_ptr<TMemoryStream> MemoryOf(const uint8_t* data, size_t size) {
  auto memory = std::make_unique<TMemoryStream>();
  memory->WriteBuffer(data, static_cast<int64_t>(size));
  memory->SetPosition(0);
  return memory;
}

// A data stream reading the fuzz input.
inline TDataStream DataStreamOf(const uint8_t* data, size_t size) { return TDataStream(MemoryOf(data, size)); }

// A data stream writing into memory; its bytes through WrittenBytes.
inline std::unique_ptr<TDataStream> NewWriter() {
  return std::make_unique<TDataStream>(std::make_unique<TMemoryStream>());
}

inline const std::vector<uint8_t>& WrittenBytes(const TDataStream& stream) {
  return static_cast<const TMemoryStream*>(stream.Stream())->Bytes();
}

// An object state saved (SaveCounted) and loaded again into a new one; the
// check fails when nothing is written or the written bytes do not load.
template <class TState>
TRef<TState> SavedAndLoaded(TState& state) {
  auto writer = NewWriter();
  ZN_FUZZ_CHECK(state.SaveCounted(*writer) > 0);
  const std::vector<uint8_t>& image = WrittenBytes(*writer);
  TDataStream reader = DataStreamOf(image.data(), image.size());
  auto again = MakeRef<TState>();
  ZN_FUZZ_CHECK(again->LoadFromStream(reader));
  return again;
}

// The object loaders a data stream needs to read stored objects and parameter
// change records; made once per process.
inline void RegisterStreamLoadersOnce() {
  static const bool registered = [] {
    CreateStreamDataFactory();
    RegisterParamChangeLoaders();
    return true;
  }();
  (void)registered;
}

inline std::string_view TextOf(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

}  // namespace zn::fuzz
