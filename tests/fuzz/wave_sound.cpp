// ctest-label: controls_core
// The wave sound header reader: any bytes are either refused with
// EReadError or read into an uncompressed format whose sample data lies in
// the file.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "controls/core/wave_sound.h"
#include "foundation/read_error.h"
#include "foundation/stream/stream.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  zn::TMemoryStream stream;
  stream.WriteBuffer(data, int64_t(size));
  stream.SetPosition(0);
  try {
    const zn::TWaveInfo info = zn::ReadWaveInfo(stream);
    if (info.Format != 1 || info.ByteRate == 0 || info.DataSize > size) std::abort();
    if (info.DurationMs() < 0) std::abort();
  } catch (const zn::EReadError&) {
  }
  return 0;
}
