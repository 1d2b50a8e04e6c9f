/*
 * Implements the in-memory stream as a byte vector and a separate position. The position may lie
 * beyond the end: reading there yields nothing, and the next write fills the gap.
 */
#include "foundation/stream.h"

#include <algorithm>
#include <cstring>

namespace zn {

size_t TMemoryStream::Read(void* buffer, size_t count) {
  const int64_t size = GetSize();
  if (position_ >= size || count == 0) return 0;
  const size_t n = std::min(count, static_cast<size_t>(size - position_));
  std::memcpy(buffer, data_.data() + position_, n);
  position_ += static_cast<int64_t>(n);
  return n;
}

size_t TMemoryStream::Write(const void* buffer, size_t count) {
  if (count == 0) return 0;
  const auto* bytes = static_cast<const uint8_t*>(buffer);
  const size_t position = static_cast<size_t>(position_);
  // The new bytes are zeros, and the append below then starts exactly at the position.
  if (position > data_.size()) data_.resize(position);
  // Overwrite what lies under the position, append the rest.
  const size_t overwrite = std::min(count, data_.size() - position);
  // With 4 bytes held, position 2 and count 5, two bytes are overwritten and three appended; size
  // and position become 7.
  if (overwrite > 0) std::memcpy(data_.data() + position, bytes, overwrite);
  data_.insert(data_.end(), bytes + overwrite, bytes + count);
  position_ = static_cast<int64_t>(position + count);
  return count;
}

int64_t TMemoryStream::Seek(int64_t offset, TSeekOrigin origin) {
  int64_t base = 0;
  if (origin == soCurrent)
    base = position_;
  else if (origin == soEnd)
    base = GetSize();
  const int64_t target = base + offset;
  if (target < 0) return -1;
  position_ = target;
  return position_;
}

// A negative size counts as 0.
void TMemoryStream::SetSize(int64_t size) { data_.resize(static_cast<size_t>(std::max<int64_t>(size, 0))); }

void TMemoryStream::Clear() {
  data_.clear();
  position_ = 0;
}

}  // namespace zn
