#include "document/doc_stat_rec.h"

#include <bit>
#include <chrono>
#include <ctime>

namespace zn {
namespace {

constexpr double kUnixEpochDays = 25569.0;  // 1970-01-01 counted from 1899-12-30
constexpr double kSecondsPerDay = 86400.0;

}  // namespace

double NowAsDateTime() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  const double utc = std::chrono::duration<double>(now.time_since_epoch()).count();
  return kUnixEpochDays + (utc + static_cast<double>(local.tm_gmtoff)) / kSecondsPerDay;
}

int32_t TDocStatRec::GetInt(size_t at) const {
  uint32_t v = 0;
  for (size_t i = 0; i < 4; ++i) v |= uint32_t{Bytes[at + i]} << (8 * i);
  return static_cast<int32_t>(v);
}

void TDocStatRec::SetInt(size_t at, int32_t value) {
  for (size_t i = 0; i < 4; ++i) Bytes[at + i] = static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * i));
}

double TDocStatRec::GetDouble(size_t at) const {
  uint64_t v = 0;
  for (size_t i = 0; i < 8; ++i) v |= uint64_t{Bytes[at + i]} << (8 * i);
  return std::bit_cast<double>(v);
}

void TDocStatRec::SetDouble(size_t at, double value) {
  const uint64_t v = std::bit_cast<uint64_t>(value);
  for (size_t i = 0; i < 8; ++i) Bytes[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

}  // namespace zn
