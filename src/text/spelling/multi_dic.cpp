/*
 * Loads the word list into one hash table per word length and answers lookups by word, by id and
 * by phonetic key. The constructor reads the header, then the tables, then builds the phonetic
 * index; that order matters because the index holds ids that point into the finished tables.
 * Getters that take an id resolve it through Locate first, so an invalid id gives an empty or
 * default answer. A phonetic lookup goes from a slot of keyTable_ to a position in phoneticIndex_,
 * from there to a word id and so to the key in the record.
 */
#include "text/spelling/multi_dic.h"

#include <algorithm>

#include "foundation/stream/stream.h"
#include "platform/code_page.h"
#include "text/spelling/spell_hash.h"

namespace zn {
namespace {

// Byte 0 of the record data holds the case flags, so the key is in bytes 1 to 4, lowest byte
// first. Going down from byte 4 puts that byte highest: 01 02 03 04 gives 0x04030201.
uint32_t StoredKey(std::string_view data) {
  uint32_t key = 0;
  for (int i = 4; i >= 1; --i) key = (key << 8) | static_cast<uint8_t>(data[static_cast<size_t>(i)]);
  return key;
}

}  // namespace

TMultiDic::TMultiDic(TStream& Stream) {
  std::array<int32_t, kMultiDicMaxLength> counts{};
  if (Stream.Remaining() >= kMultiDicHeaderSize && ReadLE<int32_t>(Stream) == kMultiDicMagic) {
    // The magic has already consumed 4 bytes, so this skips 8. The seek is relative because the
    // dictionary may start anywhere in the stream.
    Stream.Seek(kMultiDicAlphabetOffset - 4, soCurrent);
    const auto alphabetLength = ReadLE<uint8_t>(Stream);
    std::string letters(255, '\0');
    // The whole 255-byte field is read even for a short alphabet, which leaves the stream at the
    // counts.
    Stream.ReadBuffer(letters.data(), 255);
    alphabet_ = letters.substr(0, alphabetLength);
    for (int32_t& count : counts) count = ReadLE<int32_t>(Stream);
  }
  ReadTables(Stream, counts);
  BuildPhoneticIndex();
}

// Adds a table for each length, empty or not, because other methods index tables_ with length - 1
// unchecked.
void TMultiDic::ReadTables(TStream& stream, const std::array<int32_t, kMultiDicMaxLength>& counts) {
  bool readable = true;
  for (int32_t length = 1; length <= kMultiDicMaxLength; ++length) {
    // Held in 64 bits so that the product below cannot overflow before it is compared with the
    // bytes left.
    const int64_t count = counts[length - 1];
    const int64_t bytes = count * (length + TDicHash::kDataLength);
    // Counts are checked against the bytes really there before anything is
    // allocated; once a length is short, the rest of the file is out of step.
    readable = readable && count >= 0 && count <= kIndexMask && bytes <= stream.Remaining();
    if (!readable || count == 0) {
      tables_.emplace_back(length);
      continue;
    }
    std::string records(static_cast<size_t>(bytes), '\0');
    stream.ReadBuffer(records.data(), bytes);
    tables_.emplace_back(length, std::move(records));
  }
}

// Sorting by (key, id) makes words of equal key neighbours, and keyTable_ then needs just the
// start of each run. With fewer than two words both lists stay empty and FindKey returns -1.
void TMultiDic::BuildPhoneticIndex() {
  std::vector<std::pair<uint32_t, int32_t>> keyed;
  for (int32_t length = 1; length <= kMultiDicMaxLength; ++length) {
    const TDicHash& table = tables_[length - 1];
    for (int32_t i = 0; i < table.GetCount(); ++i) keyed.emplace_back(StoredKey(table.GetData(i)), MakeWordId(length, i));
  }
  if (keyed.size() < 2) return;
  std::sort(keyed.begin(), keyed.end());
  std::vector<int32_t> runStarts;
  for (size_t i = 0; i < keyed.size(); ++i) {
    phoneticIndex_.push_back(keyed[i].second);
    if (i == 0 || keyed[i].first != keyed[i - 1].first) runStarts.push_back(static_cast<int32_t>(i));
  }
  // Two slots per distinct key keep at least half the table at -1, so a probe for an absent key
  // ends early.
  keyTable_.assign(2 * runStarts.size(), -1);
  for (const int32_t position : runStarts) {
    const size_t size = keyTable_.size();
    const size_t start = SpellHashSlot(keyed[static_cast<size_t>(position)].first, size);
    for (size_t k = 0; k < size; ++k) {
      int32_t& slot = keyTable_[(start + k) % size];
      if (slot == -1) {
        slot = position;
        break;
      }
    }
  }
}

// Must probe as BuildPhoneticIndex inserts: same hash, same table size, next slot on a collision.
// The first empty slot proves that the key is absent.
int32_t TMultiDic::FindKey(uint32_t Key) const {
  const size_t size = keyTable_.size();
  if (size == 0) return -1;
  const size_t start = SpellHashSlot(Key, size);
  for (size_t k = 0; k < size; ++k) {
    const int32_t position = keyTable_[(start + k) % size];
    if (position == -1) return -1;
    if (static_cast<uint32_t>(GetKey(phoneticIndex_[static_cast<size_t>(position)])) == Key) return position;
  }
  return -1;
}

int32_t TMultiDic::RunEnd(int32_t first) const {
  const int32_t key = GetKey(phoneticIndex_[static_cast<size_t>(first)]);
  int32_t end = first + 1;
  while (end < static_cast<int32_t>(phoneticIndex_.size()) && GetKey(phoneticIndex_[static_cast<size_t>(end)]) == key)
    ++end;
  return end;
}

int32_t TMultiDic::FindWord(std::string_view Word) const {
  const auto length = static_cast<int32_t>(Word.size());
  if (length < 1 || length > kMultiDicMaxLength) return -1;
  const int32_t index = tables_[length - 1].Find(Word);
  return index < 0 ? -1 : MakeWordId(length, index);
}

const TDicHash* TMultiDic::GetTable(int32_t Length) const {
  return Length >= 1 && Length <= kMultiDicMaxLength ? &tables_[Length - 1] : nullptr;
}

int32_t TMultiDic::GetWordCount() const {
  int32_t total = 0;
  for (const TDicHash& table : tables_) total += table.GetCount();
  return total;
}

// Undoes MakeWordId: 335544323 is 5 * 2^26 + 3, so length 5 and record 3. On false, table and
// index may hold unusable values.
bool TMultiDic::Locate(int32_t id, const TDicHash*& table, int32_t& index) const {
  if (id <= 0) return false;
  table = GetTable(id >> kIndexBits);
  index = id & kIndexMask;
  return table != nullptr && index < table->GetCount();
}

std::string_view TMultiDic::GetLowerText(int32_t Id) const {
  const TDicHash* table = nullptr;
  int32_t index = 0;
  return Locate(Id, table, index) ? table->GetKeyText(index) : std::string_view();
}

std::string TMultiDic::GetWordText(int32_t Id) const {
  const uint8_t flags = GetCaseFlags(Id);
  std::string text(GetLowerText(Id));
  if (flags & kWordAllCapitals) return Cp1252UpperCase(text);
  if ((flags & kWordFirstCapital) && !text.empty())
    text[0] = static_cast<char>(Cp1252UpperCase(static_cast<uint8_t>(text[0])));
  return text;
}

int32_t TMultiDic::GetKey(int32_t Id) const {
  const TDicHash* table = nullptr;
  int32_t index = 0;
  return Locate(Id, table, index) ? static_cast<int32_t>(StoredKey(table->GetData(index))) : -1;
}

uint8_t TMultiDic::GetCaseFlags(int32_t Id) const {
  const TDicHash* table = nullptr;
  int32_t index = 0;
  return Locate(Id, table, index) ? static_cast<uint8_t>(table->GetData(index)[0]) : 0;
}

uint16_t TMultiDic::GetHyphenMask(int32_t Id) const {
  const TDicHash* table = nullptr;
  int32_t index = 0;
  if (!Locate(Id, table, index)) return 0;
  const std::string_view data = table->GetData(index);
  // The mask follows the key in the record data, low byte in 5 and high byte in 6.
  return static_cast<uint16_t>(static_cast<uint8_t>(data[5]) | (static_cast<uint8_t>(data[6]) << 8));
}

}  // namespace zn
