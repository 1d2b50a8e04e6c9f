/*
 * Serves reads and seeks straight from an open file. The size is measured once at opening, and
 * seek limits and end-relative positions rely on that figure.
 */
#include "foundation/stream/file_read_stream.h"

#include <algorithm>

namespace zn {

TFileReadStream::TFileReadStream(const std::string& fileName) : file_(fileName, std::ios::binary) {
  if (file_) {
    file_.seekg(0, std::ios::end);
    size_ = file_.tellg();
    file_.seekg(0);
  }
}

int64_t TFileReadStream::Read(void* buffer, int64_t count) {
  if (count <= 0) return 0;
  file_.read(static_cast<char*>(buffer), count);
  const int64_t got = file_.gcount();
  // Reading up to the end sets the eof and fail bits; left set, they would make tellg return -1 in
  // the next Seek.
  file_.clear();
  return got;
}

int64_t TFileReadStream::Seek(int64_t offset, TSeekOrigin origin) {
  const int64_t base = origin == soBeginning ? 0 : origin == soCurrent ? int64_t(file_.tellg()) : size_;
  file_.seekg(std::clamp<int64_t>(base + offset, 0, size_));
  return file_.tellg();
}

}  // namespace zn
