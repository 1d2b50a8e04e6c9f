/*
 * Reads and writes numbers at byte offsets of the record in little-endian order, whatever the
 * host's order, and supplies the local-time day count for its time fields. An offset plus the size
 * of its number must stay within the 173 bytes.
 */
#include "document/doc_stat_rec.h"

#include <bit>
#include <chrono>
#include <ctime>

#include "foundation/stream/byte_order.h"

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
  // Adding the zone offset turns UTC into local time: 12:00 UTC on 1970-01-01 at +3600 seconds
  // gives 25569 + 46800 / 86400, about 25569.5417.
  return kUnixEpochDays + (utc + static_cast<double>(local.tm_gmtoff)) / kSecondsPerDay;
}

int32_t TDocStatRec::GetInt(size_t at) const { return static_cast<int32_t>(LoadLE32(Bytes.data() + at)); }

void TDocStatRec::SetInt(size_t at, int32_t value) { StoreLE32(Bytes.data() + at, static_cast<uint32_t>(value)); }

double TDocStatRec::GetDouble(size_t at) const { return std::bit_cast<double>(LoadLE64(Bytes.data() + at)); }

void TDocStatRec::SetDouble(size_t at, double value) {
  StoreLE64(Bytes.data() + at, std::bit_cast<uint64_t>(value));
}

}  // namespace zn
