#pragma once
// Reading typed values back from their binary records.
#include <memory>

#include "foundation/data/data.h"

namespace zn {

// Reads one whole record and returns the value it holds, owned by the
// caller. An action's record comes back as an empty TData: a method cannot
// be stored. Throws EReadError when the marker, the type code or the size do
// not fit, or the stream ends early; the stream position is then undefined.
std::unique_ptr<TData> ReadDataRecord(TStream& stream);

}  // namespace zn
