#pragma once
// TBaseParser: a bounds-checked big-endian reader over bytes held
// elsewhere. A read that does not lie wholly inside the data answers 0 and
// clears the success flag, which the caller tests after a batch of reads.
#include <cstdint>
#include <string_view>

namespace zn {

class TBaseParser {
 public:
  explicit TBaseParser(std::string_view data) : data_(data) {}

  bool InRange(int64_t pos, int64_t count) const {
    return pos >= 0 && count >= 0 && pos <= static_cast<int64_t>(data_.size()) &&
           count <= static_cast<int64_t>(data_.size()) - pos;
  }
  uint32_t ReadByte(int64_t pos) { return ReadBytes(pos, 1); }
  uint32_t ReadWord(int64_t pos) { return ReadBytes(pos, 2); }
  // Count (0..4) bytes as one big-endian value.
  uint32_t ReadBytes(int64_t pos, int32_t count);

  bool Ok() const { return ok_; }
  void ResetOk() { ok_ = true; }
  int64_t Size() const { return static_cast<int64_t>(data_.size()); }
  std::string_view Data() const { return data_; }

 private:
  std::string_view data_;
  bool ok_ = true;
};

}  // namespace zn
