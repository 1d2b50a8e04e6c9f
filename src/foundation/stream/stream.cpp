/*
 * Turns short transfers into exceptions for callers that need exact counts, and implements a
 * stream over a byte vector. Its reads, writes, seeks and resizing share one position that stays
 * inside 0..size, which keeps the copies within the vector.
 */
#include "foundation/stream/stream.h"

#include <algorithm>
#include <cstring>

namespace zn {

void TStream::ReadBuffer(void* buffer, int64_t count) {
  if (count != 0 && Read(buffer, count) != count) throw EReadError("Stream read error");
}

void TStream::WriteBuffer(const void* buffer, int64_t count) {
  if (count != 0 && Write(buffer, count) != count) throw EWriteError("Stream write error");
}

int64_t TMemoryStream::Read(void* buffer, int64_t count) {
  // A negative count becomes 0. With 10 bytes, position 8 and count 5, n is 2.
  const int64_t n = std::clamp<int64_t>(GetSize() - position_, 0, std::max<int64_t>(count, 0));
  if (n > 0) std::memcpy(buffer, bytes_.data() + position_, static_cast<size_t>(n));
  position_ += n;
  return n;
}

int64_t TMemoryStream::Write(const void* buffer, int64_t count) {
  if (count <= 0) return 0;
  const int64_t end = position_ + count;
  // Overwrites in place and grows only past the end: size 10, position 8 and 5 bytes give size 13.
  if (end > GetSize()) bytes_.resize(static_cast<size_t>(end));
  std::memcpy(bytes_.data() + position_, buffer, static_cast<size_t>(count));
  position_ = end;
  return count;
}

int64_t TMemoryStream::Seek(int64_t offset, TSeekOrigin origin) {
  const int64_t base = origin == soBeginning ? 0 : origin == soCurrent ? position_ : GetSize();
  position_ = std::clamp<int64_t>(base + offset, 0, GetSize());
  return position_;
}

void TMemoryStream::SetSize(int64_t size) {
  bytes_.resize(static_cast<size_t>(std::max<int64_t>(size, 0)));
  position_ = std::min(position_, GetSize());
}

}  // namespace zn
