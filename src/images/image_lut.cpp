/*
 * Blends table entries into mapped colours and turns ink amounts into display colours. A table is
 * filled with the identity, then altered by callbacks or by the alpha and premultiply passes, and
 * then read through MapColor, in which the pixel and bitmap methods end. The alpha passes change
 * entries only, so mapped pixels show them when LutAlpha is set. Premultiply scales by the alpha
 * it finds, so it belongs after those passes. The ink model shares just the byte accessor.
 */
#include "images/image_lut.h"

#include <algorithm>
#include <cmath>

#include "foundation/assertion.h"

namespace zn {
namespace {

uint8_t Lane(TColor32 c, int lane) { return static_cast<uint8_t>(c >> (8 * lane)); }

}  // namespace

void TImageLut33::Reset() {
  for (int32_t b = 0; b <= 32; ++b)
    for (int32_t g = 0; g <= 32; ++g)
      for (int32_t r = 0; r <= 32; ++r)
        Entry(r, g, b) = 0xFF000000u | uint32_t{GridValue(r)} << 16 | uint32_t{GridValue(g)} << 8 | GridValue(b);
  Table[kLut33WhiteEntry] = 0xFFFFFFFF;
}

TColor32 TImageLut33::MapColor(TColor32 c) const {
  const uint32_t rgb = c & 0xFFFFFF;
  TColor32 result;
  // The blend would miss white: channel 255 has cell 31 and fraction 7, so the identity table
  // would give (2 * 248 + 14 * 255) >> 4 = 254.
  if (rgb == 0xFFFFFF) {
    result = Table[kLut33WhiteEntry];
  } else {
    const int32_t rv = Lane(c, 2), gv = Lane(c, 1), bv = Lane(c, 0);
    // Cells run 0..31, so base is at most 31 * 1123 = 34813, and the far corner at base + 1123 is
    // at most 35936, the last grid entry.
    const int32_t base = (bv >> 3) * 1089 + (gv >> 3) * 33 + (rv >> 3);
    // The three axes sorted by their fraction, largest first: the
    // tetrahedron of the cell that holds the colour.
    struct TAxis {
      int32_t Fraction, Step;
    } axes[3] = {{bv & 7, 1089}, {gv & 7, 33}, {rv & 7, 1}};
    if (axes[1].Fraction > axes[0].Fraction) std::swap(axes[0], axes[1]);
    if (axes[2].Fraction > axes[1].Fraction) std::swap(axes[1], axes[2]);
    if (axes[1].Fraction > axes[0].Fraction) std::swap(axes[0], axes[1]);
    const int32_t f1 = axes[0].Fraction, f2 = axes[1].Fraction, f3 = axes[2].Fraction;
    const TColor32 e0 = Table[size_t(base)];
    const TColor32 e1 = Table[size_t(base + axes[0].Step)];
    const TColor32 e2 = Table[size_t(base + axes[0].Step + axes[1].Step)];
    const TColor32 e3 = Table[size_t(base + 1123)];
    result = 0;
    for (int lane = 0; lane < 4; ++lane) {
      // The weights are never negative and sum to 16. Grey 100 has cell 12 and fraction 4 on each
      // axis, so weights 8, 0, 0, 8 give (8 * 96 + 8 * 104) >> 4 = 100.
      const int32_t v = ((16 - 2 * f1) * Lane(e0, lane) + 2 * (f1 - f2) * Lane(e1, lane) +
                         2 * (f2 - f3) * Lane(e2, lane) + 2 * f3 * Lane(e3, lane)) >>
                        4;
      result |= uint32_t(std::clamp(v, 0, 255)) << (8 * lane);
    }
  }
  return LutAlpha ? result : (result & 0xFFFFFF) | (c & 0xFF000000);
}

void TImageLut33::ApplyToPixels(const TColor32* source, TColor32* dest, int32_t count) const {
  // Runs of one colour are mapped once.
  uint32_t lastRgb = 0;
  TColor32 last = 0;
  // Black is a valid first colour, so lastRgb 0 cannot mark an empty cache.
  bool haveLast = false;
  for (int32_t i = 0; i < count; ++i) {
    const TColor32 c = source[i];
    if (!haveLast || (c & 0xFFFFFF) != lastRgb) {
      // Alpha is forced to 255 so that one result serves pixels of equal RGB but different alpha.
      last = MapColor(c | 0xFF000000);
      lastRgb = c & 0xFFFFFF;
      haveLast = true;
    }
    dest[i] = LutAlpha ? last : (last & 0xFFFFFF) | (c & 0xFF000000);
  }
}

void TImageLut33::ApplyToBitmap(TBitmap32& bitmap) const {
  ApplyToPixels(bitmap.Bits(), bitmap.Bits(), bitmap.Width() * bitmap.Height());
}

void TImageLut33::ApplyBitmapTo(TBitmap32& source, TBitmap32* dest) const {
  if (!dest) {
    ApplyToBitmap(source);
    return;
  }
  const int64_t count = int64_t{source.Width()} * source.Height();
  ZN_ASSERT(int64_t{dest->Width()} * dest->Height() >= count);
  ApplyToPixels(source.Bits(), dest->Bits(), static_cast<int32_t>(count));
}

void TImageLut33::BuildFromColorFunc(const std::function<TColor32(TColor32 entry)>& func) {
  Reset();
  if (func)
    for (TColor32& entry : Table) entry = func(entry);
}

void TImageLut33::BuildFromTableFunc(const std::function<void(std::span<TColor32> table)>& func) {
  Reset();
  if (func) func(std::span<TColor32>(Table));
}

void TImageLut33::SetAlpha(uint8_t alpha) {
  for (TColor32& c : Table) c = (c & 0xFFFFFF) | uint32_t{alpha} << 24;
}

void TImageLut33::ClearAlphaNear(TColor32 colour, int32_t tolerance) {
  // Rounded to grid steps: tolerance 3 becomes 0 and clears just the nearest grid point, 10
  // becomes 1 and clears its neighbours too.
  const int32_t t = (tolerance + 4) / 8;
  const int32_t cr = (Lane(colour, 2) + 4) / 8, cg = (Lane(colour, 1) + 4) / 8, cb = (Lane(colour, 0) + 4) / 8;
  for (int32_t b = std::max(0, cb - t); b <= std::min(32, cb + t); ++b)
    for (int32_t g = std::max(0, cg - t); g <= std::min(32, cg + t); ++g)
      for (int32_t r = std::max(0, cr - t); r <= std::min(32, cr + t); ++r) Entry(r, g, b) &= 0xFFFFFF;
  if (cr + t >= 32 && cg + t >= 32 && cb + t >= 32) Table[kLut33WhiteEntry] &= 0xFFFFFF;
}

void TImageLut33::Premultiply() {
  for (TColor32& c : Table) {
    const uint32_t a = c >> 24;
    if (a == 255) continue;
    uint32_t out = a << 24;
    // Adding 127 rounds to nearest: 201 at alpha 128 is (25728 + 127) / 255 = 101. A second pass
    // would scale the entries again.
    for (int lane = 0; lane < 3; ++lane) out |= ((Lane(c, lane) * a + 127) / 255) << (8 * lane);
    c = out;
  }
}

TCmykPreview::TCmykPreview() { SetProcessInks({0xFF00ADEF, 0xFFEC008C, 0xFFFFF200, 0xFF231F20}); }

void TCmykPreview::SetProcessInks(const TColor32 (&inks)[4]) {
  for (int ink = 0; ink < 4; ++ink)
    for (int lane = 0; lane < 3; ++lane)
      Absorb[ink][lane] = static_cast<uint8_t>(std::lround((1.0 - Lane(inks[ink], lane) / 255.0) * 128.0));
}

TColor32 TCmykPreview::ToRgb(uint32_t pixel, bool inverted) const {
  int32_t amount[4];
  for (int i = 0; i < 4; ++i) amount[i] = inverted ? 255 - Lane(pixel, i) : Lane(pixel, i);
  TColor32 out = 0xFF000000;
  for (int lane = 0; lane < 3; ++lane) {
    int32_t a[4];
    for (int ink = 0; ink < 4; ++ink) a[ink] = (Absorb[ink][lane] * amount[ink]) >> 8;
    // Each term is the light two inks let through, with 128 for all of it. Without ink (128 * 128)
    // >> 6 = 256, hence the cap at 255; full default cyan leaves red at (1 * 128) >> 6 = 2.
    const int32_t t1 = 128 + ((a[0] * a[1]) >> 7) - a[0] - a[1];
    const int32_t t2 = 128 + ((a[2] * a[3]) >> 7) - a[2] - a[3];
    out |= uint32_t(std::min(255, (t1 * t2) >> 6)) << (8 * lane);
  }
  return out;
}

}  // namespace zn
