/*
 * Writes and skips runs of filler bytes and converts between UTF-16 text and length-prefixed
 * Windows-1252 fields.
 */
#include "output/cutting/cut_stream_io.h"

#include <algorithm>

#include "platform/code_page.h"

namespace zn {

// Works in chunks of at most 96 bytes: a count of 200 goes out as 96, 96 and 8, and zero or less
// writes nothing.
void WriteZeros(TStream& stream, int64_t count) {
  const uint8_t zeros[96] = {};
  for (; count > 0; count -= std::min<int64_t>(count, sizeof(zeros)))
    stream.WriteBuffer(zeros, std::min<int64_t>(count, sizeof(zeros)));
}

void SkipBytes(TStream& stream, int64_t count) {
  uint8_t skip[96];
  for (; count > 0; count -= std::min<int64_t>(count, sizeof(skip)))
    stream.ReadBuffer(skip, std::min<int64_t>(count, sizeof(skip)));
}

void StoreShortString(std::u16string_view text, uint8_t* dest, size_t maxLength) {
  const size_t length = std::min(text.size(), maxLength);
  for (size_t k = 0; k < length; ++k)
    if (!Utf16ToCp1252(text[k], dest[k + 1])) dest[k + 1] = '?';
  // The length is stored in one byte, so maxLength must not exceed 255.
  dest[0] = static_cast<uint8_t>(length);
}

std::u16string LoadShortString(const uint8_t* source, size_t maxLength) {
  const size_t length = std::min<size_t>(source[0], maxLength);
  return Cp1252ToUtf16({reinterpret_cast<const char*>(source + 1), length});
}

}  // namespace zn
