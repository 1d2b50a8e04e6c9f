/*
 * Reads and seeks within a fixed stretch of a base stream, keeping a position of its own.
 */
#include "document/file/stream_window.h"

#include <algorithm>

namespace zn {

int64_t TStreamWindow::Read(void* buffer, int64_t count) {
  const int64_t wanted = std::clamp<int64_t>(count, 0, size_ - position_);
  if (wanted == 0) return 0;
  // The base is repositioned for each read, since other users may have moved it; if it does not
  // get there, nothing is read and the window's position stays.
  base_.SetPosition(start_ + position_);
  if (base_.GetPosition() != start_ + position_) return 0;
  const int64_t got = std::max<int64_t>(base_.Read(buffer, wanted), 0);
  position_ += got;
  return got;
}

int64_t TStreamWindow::Seek(int64_t offset, TSeekOrigin origin) {
  int64_t from = 0;
  if (origin == soCurrent) from = position_;
  if (origin == soEnd) from = size_;
  // Saturating: a wild offset lands on an end instead of overflowing.
  const int64_t target = offset < 0 ? (from + offset < 0 ? 0 : from + offset)
                                    : (offset > size_ - from ? size_ : from + offset);
  position_ = std::clamp<int64_t>(target, 0, size_);
  return position_;
}

}  // namespace zn
