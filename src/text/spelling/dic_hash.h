#pragma once
// One word length's table of the word dictionary: fixed-size records (the
// word's L bytes and 7 data bytes) in one block, found through a probe
// table twice the size of the record count.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zn {

class TDicHash {
 public:
  static constexpr int32_t kDataLength = 7;

  // An empty table for words of KeyLength bytes.
  explicit TDicHash(int32_t keyLength) : keyLength_(keyLength) {}
  // Takes Records (a whole number of records, as read from the file) and
  // indexes every record.
  TDicHash(int32_t keyLength, std::string records);

  int32_t GetKeyLength() const { return keyLength_; }
  int32_t GetRecordSize() const { return keyLength_ + kDataLength; }
  int32_t GetCount() const { return count_; }

  // The index of the record whose key equals Key cut or zero-padded to the
  // key length; -1 when there is none.
  int32_t Find(std::string_view Key) const;
  // The 7 data bytes and the key bytes of record Index (0 <= Index < count).
  std::string_view GetData(int32_t Index) const;
  std::string_view GetKeyText(int32_t Index) const;

 private:
  static constexpr uint32_t kEmpty = 0xFFFFFFFFu;

  void Insert(uint32_t index);

  int32_t keyLength_;
  int32_t count_ = 0;
  std::string records_;
  // Record indexes are 32-bit, so a length with more than 65534 words keeps
  // all of them.
  std::vector<uint32_t> probe_;
};

}  // namespace zn
