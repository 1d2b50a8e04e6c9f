#pragma once
// TStreamWindow: a read-only stream over a stretch of another stream, so
// that a reader handed one part of a file (one data block, one section)
// cannot run past that part's bytes whatever the bytes say.
#include <cstdint>

#include "foundation/stream/stream.h"

namespace zn {

class TStreamWindow : public TStream {
 public:
  // The Size bytes of Base from Start on; Base is not owned and must hold
  // them (checked by the caller).
  TStreamWindow(TStream& base, int64_t start, int64_t size) : base_(base), start_(start), size_(size) {}

  int64_t Read(void* buffer, int64_t count) override;
  int64_t Write(const void*, int64_t) override { return 0; }
  // Positions are kept inside 0..size.
  int64_t Seek(int64_t offset, TSeekOrigin origin) override;
  int64_t GetSize() override { return size_; }

 private:
  TStream& base_;
  int64_t start_;
  int64_t size_;
  int64_t position_ = 0;
};

}  // namespace zn
