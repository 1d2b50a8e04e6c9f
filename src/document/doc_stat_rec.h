#pragma once
// TDocStatRec: a document's statistics record, 173 bytes kept as they are
// read and written (the DocStat section of the document file). The document
// and the file layer set the fields below; every other byte is carried
// unchanged.
//
//   0 int32 1 for a new document | 4 int32 BlockCounter
//   8 double CreateTime | 16 double OpenTime | 24 double SaveTime
//   40 int32 CurrentPage
//
// Times are day counts since 1899-12-30 00:00 local time, the fraction the
// time of day.
#include <array>
#include <cstddef>
#include <cstdint>

namespace zn {

inline constexpr size_t kDocStatRecSize = 173;

// The present local time as such a day count.
double NowAsDateTime();

class TDocStatRec {
 public:
  using TBytes = std::array<uint8_t, kDocStatRecSize>;

  int32_t GetVersion() const { return GetInt(0); }
  void SetVersion(int32_t value) { SetInt(0, value); }
  int32_t GetBlockCounter() const { return GetInt(4); }
  void SetBlockCounter(int32_t value) { SetInt(4, value); }
  double GetCreateTime() const { return GetDouble(8); }
  void SetCreateTime(double value) { SetDouble(8, value); }
  double GetOpenTime() const { return GetDouble(16); }
  void SetOpenTime(double value) { SetDouble(16, value); }
  double GetSaveTime() const { return GetDouble(24); }
  void SetSaveTime(double value) { SetDouble(24, value); }
  int32_t GetCurrentPage() const { return GetInt(40); }
  void SetCurrentPage(int32_t value) { SetInt(40, value); }

  // The stored bytes.
  TBytes Bytes{};

  friend bool operator==(const TDocStatRec&, const TDocStatRec&) = default;

 private:
  int32_t GetInt(size_t at) const;
  void SetInt(size_t at, int32_t value);
  double GetDouble(size_t at) const;
  void SetDouble(size_t at, double value);
};

}  // namespace zn
