#pragma once
// A read-only stream over a file, so that a reader can seek to the parts it
// needs without loading the whole file. Writes write nothing.
#include <cstdint>
#include <fstream>
#include <string>

#include "foundation/stream/stream.h"

namespace zn {

class TFileReadStream : public TStream {
 public:
  explicit TFileReadStream(const std::string& fileName);
  bool IsOpen() const { return bool(file_); }

  int64_t Read(void* buffer, int64_t count) override;
  int64_t Write(const void*, int64_t) override { return 0; }
  // Positions are kept inside 0..size.
  int64_t Seek(int64_t offset, TSeekOrigin origin) override;
  int64_t GetSize() override { return size_; }

 private:
  std::ifstream file_;
  int64_t size_ = 0;
};

}  // namespace zn
