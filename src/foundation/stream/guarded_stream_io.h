#pragma once
// Reading and writing a record of several blocks where a damaged or cut
// short stream (a read error, a block of another type) or a target that
// refuses bytes is an ordinary failure of the record, not an exception.
#include <cstdint>

#include "foundation/assertion.h"
#include "foundation/read_error.h"
#include "foundation/stream/data_stream.h"

namespace zn {

// Read() answers whether every block was read; false also when it threw.
template <typename TRead>
bool GuardedRead(TRead&& read) {
  try {
    return read();
  } catch (const EAssertionFailed&) {
    return false;  // a block of another type or slot count
  } catch (const EReadError&) {
    return false;  // cut short, or a block header that is no header
  }
}

// Write() answers whether every block was written; the number of bytes it
// wrote, or 0 when it failed or threw.
template <typename TWrite>
int64_t CountedWrite(TDataStream& stream, TWrite&& write) {
  const int64_t start = stream.GetPosition();
  try {
    if (!write()) return 0;
  } catch (const EAssertionFailed&) {
    return 0;  // the target refused bytes
  } catch (const EWriteError&) {
    return 0;
  }
  return stream.GetPosition() - start;
}

}  // namespace zn
