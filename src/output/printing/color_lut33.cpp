/*
 * Maps colours through a cube of sample colours, blending the eight samples around each input.
 * Reset or a load fills the entries; Apply then splits each channel into a grid cell and a weight,
 * and ApplyToBitmap repeats this for each pixel. A failed load leaves the identity table, so Apply
 * can still be used after it.
 */
#include "output/printing/color_lut33.h"

#include <algorithm>
#include <vector>

#include "foundation/stream/file_read_stream.h"

namespace zn {
namespace {

constexpr int32_t kLastLevel = kLutGridSize - 1;

uint8_t Channel(TColor32 c, int shift) { return static_cast<uint8_t>(c >> shift); }

// The grid cell below V and the weight (0..256) of the cell above.
void Locate(uint8_t v, int32_t& cell, int32_t& weight) {
  // Fixed point with 8 fraction bits: v = 100 gives 3212, which is cell 12 and weight 140.
  const int32_t scaled = v * kLastLevel * 256 / 255;
  // v = 255 scales to 8192, grid level 32. Capping the cell at 31 gives weight 256 and keeps cell
  // + 1 inside the grid.
  cell = std::min(scaled >> 8, kLastLevel - 1);
  weight = scaled - cell * 256;
}

}  // namespace

// Adding half the divisor rounds to nearest: level 1 is (255 + 16) / 32 = 8.
uint8_t TColorLut33Obj::GridLevel(int32_t i) { return static_cast<uint8_t>((i * 255 + kLastLevel / 2) / kLastLevel); }

void TColorLut33Obj::Reset() {
  for (int32_t r = 0; r < kLutGridSize; ++r)
    for (int32_t g = 0; g < kLutGridSize; ++g)
      for (int32_t b = 0; b < kLutGridSize; ++b)
        entries_[Index(r, g, b)] = 0xFF000000u | uint32_t{GridLevel(r)} << 16 | uint32_t{GridLevel(g)} << 8 | GridLevel(b);
}

bool TColorLut33Obj::LoadFromStream(TStream& stream) {
  std::vector<uint8_t> body(kLutBodyBytes);
  if (stream.Read(body.data(), kLutBodyBytes) != kLutBodyBytes) {
    Reset();
    return false;
  }
  for (int32_t i = 0; i < kLutEntryCount; ++i) {
    const uint8_t* p = &body[static_cast<size_t>(i) * 4];
    // Assembling the word from single bytes makes the result independent of the host's byte order.
    entries_[i] = 0xFF000000u | uint32_t{p[2]} << 16 | uint32_t{p[1]} << 8 | p[0];
  }
  return true;
}

bool TColorLut33Obj::LoadFromFile(const std::string& fileName) {
  TFileReadStream stream(fileName);
  if (!stream.IsOpen()) {
    Reset();
    return false;
  }
  return LoadFromStream(stream);
}

TColor32 TColorLut33Obj::Apply(TColor32 color) const {
  int32_t cell[3], weight[3];
  Locate(Channel(color, 16), cell[0], weight[0]);
  Locate(Channel(color, 8), cell[1], weight[1]);
  Locate(Channel(color, 0), cell[2], weight[2]);
  uint32_t result = color & 0xFF000000u;
  for (int shift = 16; shift >= 0; shift -= 8) {
    // Trilinear blend of the channel over the cell's eight corners.
    int64_t sum = 0;
    for (int corner = 0; corner < 8; ++corner) {
      int64_t w = 1;
      int32_t idx[3];
      for (int axis = 0; axis < 3; ++axis) {
        const bool upper = (corner >> axis) & 1;
        idx[axis] = cell[axis] + upper;
        w *= upper ? weight[axis] : 256 - weight[axis];
      }
      sum += w * Channel(entries_[Index(idx[0], idx[1], idx[2])], shift);
    }
    // The eight corner weights add up to 256 * 256 * 256 = 2^24, so adding 2^23 before the shift
    // rounds to nearest. The sum can pass 32 bits, hence the 64-bit type.
    const int64_t value = (sum + (int64_t{1} << 23)) >> 24;
    result |= static_cast<uint32_t>(std::clamp<int64_t>(value, 0, 255)) << shift;
  }
  return result;
}

void TColorLut33Obj::ApplyToBitmap(TBitmap32& bitmap) const {
  for (int32_t y = 0; y < bitmap.Height(); ++y) {
    TColor32* row = bitmap.ScanLine(y);
    for (int32_t x = 0; x < bitmap.Width(); ++x) row[x] = Apply(row[x]);
  }
}

}  // namespace zn
