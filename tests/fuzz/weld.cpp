// ctest-label: curves
// Fuzz target of the welder: small integer polygons decoded from the bytes
// are welded, punched out, freed of overlaps and offset, and every result
// is checked against the exact referee of curves/weld_oracle.h. A wrong
// result or a failed check inside the welder aborts with the case.
//
// Bytes: the first gives the number of members (low two bits, plus one),
// whether an exact copy of the first member joins them (bit 2), the join
// style (bits 3-4) and the offset distance in halves (bits 5-7: -2..1.5).
// Then each polygon (the members, then the cutter) is one count byte (its
// low three bits plus three corners) followed by a byte per corner, whose
// nibbles are X and Y on a 16 by 16 grid. Missing bytes read as zero.
// A leading byte 0xFF asks for a finer distance: the byte after it gives
// the distance in quarters (its value modulo 17, less 8: -2..2), and the
// bytes above follow, the distance bits of the first then unused.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "curves/weld_oracle.h"

namespace {

class TByteReader {
 public:
  TByteReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  uint8_t Next() { return pos_ < size_ ? data_[pos_++] : 0; }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t pos_ = 0;
};

zn::weld::oracle::TPolygon ReadPolygon(TByteReader& in) {
  zn::weld::oracle::TPolygon p;
  const int count = 3 + (in.Next() & 7);
  for (int k = 0; k < count; ++k) {
    const uint8_t b = in.Next();
    p.Points.push_back({static_cast<float>(b & 15), static_cast<float>(b >> 4)});
  }
  return p;
}

// The leading byte that asks for a distance in quarters.
constexpr uint8_t kQuarterDistance = 0xFF;

zn::weld::oracle::TWeldCase Decode(const uint8_t* data, size_t size) {
  TByteReader in(data, size);
  const bool inQuarters = size > 0 && data[0] == kQuarterDistance;
  int quarters = 0;
  if (inQuarters) {
    in.Next();
    quarters = in.Next() % 17 - 8;
  }
  const uint8_t head = in.Next();
  zn::weld::oracle::TWeldCase c;
  const int members = 1 + (head & 3);
  for (int m = 0; m < members; ++m) c.Members.push_back(ReadPolygon(in));
  if (head & 4) c.Members.push_back(c.Members.front());
  c.Cutter = ReadPolygon(in);
  c.JoinStyle = static_cast<uint8_t>(1 + ((head >> 3) & 3) % 3);
  c.Distance = inQuarters ? static_cast<float>(quarters) / 4 : static_cast<float>(static_cast<int>(head >> 5) - 4) / 2;
  return c;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const zn::weld::oracle::TWeldCase c = Decode(data, size);
  const std::string failures = zn::weld::oracle::CheckWeldCase(c);
  if (!failures.empty()) {
    std::fprintf(stderr, "%s\n%s", zn::weld::oracle::Describe(c).c_str(), failures.c_str());
    std::abort();
  }
  return 0;
}
