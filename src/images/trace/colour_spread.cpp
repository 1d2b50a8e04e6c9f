#include "images/trace/colour_spread.h"

#include <algorithm>
#include <cmath>

namespace zn {

namespace {

int32_t Channel(TColor32 c, int32_t channel) {
  return channel == 0 ? RedComponent(c) : (channel == 1 ? GreenComponent(c) : BlueComponent(c));
}

// The strength of a block pair from its per-channel sums. At most
// 3 * 25 * 25 * 255^2 (about 1.2e8): 32 bits hold every term.
uint8_t Strength(const int32_t (&t3)[3], const int32_t (&q3)[3], const int32_t (&t5)[3], const int32_t (&q5)[3],
                 float scale) {
  int32_t spread3 = 0, spread5 = 0;
  for (int32_t c = 0; c < 3; ++c) {
    spread3 += 9 * q3[c] - t3[c] * t3[c];
    spread5 += 25 * q5[c] - t5[c] * t5[c];
  }
  if (spread3 == 0 && spread5 == 0) return 0;
  // spread3 / 9 / 9 + spread5 / 25 * 0.04
  const double strength = std::sqrt(double(spread3) / 81 + double(spread5) / 625);
  return uint8_t(std::min(255.0f, std::nearbyint(float(strength) * 255 / scale)));
}

}  // namespace

TColorSpreadRows::TColorSpreadRows(const TBitmap32& picture)
    : picture_(picture),
      width_(picture.Width()),
      height_(picture.Height()),
      steadyRows_(std::size_t(std::max(width_, 0))),
      plain_(steadyRows_.size()),
      columns_(steadyRows_.size() * 3) {}

void TColorSpreadRows::Row(int32_t y, float scale, uint8_t* out) {
  std::fill(out, out + width_, uint8_t(0));
  if (width_ < 5 || y < 2 || y + 2 >= height_) return;
  MarkPlainBlocks(y);
  const auto mixed = std::count(plain_.begin() + 2, plain_.end() - 2, uint8_t(0));
  if (mixed * 4 > width_) {
    SumColumns(y);
    SumBlocksAlongRow(scale, out);
  } else {
    SumMixedBlocks(y, scale, out);
  }
}

void TColorSpreadRows::MarkPlainBlocks(int32_t y) {
  // Columns: how long each has kept its colour down to the block's last row.
  for (int32_t row = steadyUpTo_ + 1; row <= y + 2; ++row) {
    const TColor32* here = picture_.ScanLine(row);
    const TColor32* above = row > 0 ? picture_.ScanLine(row - 1) : nullptr;
    for (int32_t x = 0; x < width_; ++x)
      steadyRows_[std::size_t(x)] = above && here[x] == above[x] ? steadyRows_[std::size_t(x)] + 1 : 0;
  }
  steadyUpTo_ = y + 2;
  // Blocks: five plain columns in a row of one colour.
  const TColor32* last = picture_.ScanLine(y + 2);
  std::fill(plain_.begin(), plain_.end(), uint8_t(0));
  int32_t run = 0;
  for (int32_t x = 0; x < width_; ++x) {
    const bool plainColumn = steadyRows_[std::size_t(x)] >= 4;
    run = !plainColumn ? 0 : (run > 0 && last[x] == last[x - 1] ? run + 1 : 1);
    if (run >= 5) plain_[std::size_t(x - 2)] = 1;
  }
}

void TColorSpreadRows::SumMixedBlocks(int32_t y, float scale, uint8_t* out) const {
  for (int32_t x = 2; x + 2 < width_; ++x) {
    if (plain_[std::size_t(x)]) continue;
    int32_t t3[3] = {}, q3[3] = {}, t5[3] = {}, q5[3] = {};
    for (int32_t dy = -2; dy <= 2; ++dy) {
      const TColor32* row = picture_.ScanLine(y + dy);
      for (int32_t dx = -2; dx <= 2; ++dx) {
        const TColor32 colour = row[x + dx];
        const bool inner = std::abs(dy) <= 1 && std::abs(dx) <= 1;
        for (int32_t c = 0; c < 3; ++c) {
          const int32_t v = Channel(colour, c);
          t5[c] += v;
          q5[c] += v * v;
          if (inner) {
            t3[c] += v;
            q3[c] += v * v;
          }
        }
      }
    }
    out[x] = Strength(t3, q3, t5, q5, scale);
  }
}

void TColorSpreadRows::SumColumns(int32_t y) {
  // Adds Sign times row Row's channels to the sums of the 3-row block
  // (Inner) or of the 5-row block.
  auto add = [this](int32_t row, int32_t sign, bool inner) {
    const TColor32* pixels = picture_.ScanLine(row);
    for (int32_t x = 0; x < width_; ++x)
      for (int32_t c = 0; c < 3; ++c) {
        TChannelSums& s = columns_[std::size_t(x) * 3 + std::size_t(c)];
        const int32_t v = Channel(pixels[x], c);
        if (inner) {
          s.Sum3 += sign * v;
          s.Squares3 += sign * v * v;
        } else {
          s.Sum5 += sign * v;
          s.Squares5 += sign * v * v;
        }
      }
  };
  if (columnsRow_ == y - 1) {
    add(y + 2, 1, false);
    add(y - 3, -1, false);
    add(y + 1, 1, true);
    add(y - 2, -1, true);
  } else {
    std::fill(columns_.begin(), columns_.end(), TChannelSums{});
    for (int32_t dy = -2; dy <= 2; ++dy) {
      add(y + dy, 1, false);
      if (std::abs(dy) <= 1) add(y + dy, 1, true);
    }
  }
  columnsRow_ = y;
}

void TColorSpreadRows::SumBlocksAlongRow(float scale, uint8_t* out) const {
  int32_t t3[3] = {}, q3[3] = {}, t5[3] = {}, q5[3] = {};
  auto column = [this](int32_t x, int32_t c) -> const TChannelSums& {
    return columns_[std::size_t(x) * 3 + std::size_t(c)];
  };
  for (int32_t c = 0; c < 3; ++c)
    for (int32_t x = 0; x < 5; ++x) {
      t5[c] += column(x, c).Sum5;
      q5[c] += column(x, c).Squares5;
      if (x >= 1 && x <= 3) {
        t3[c] += column(x, c).Sum3;
        q3[c] += column(x, c).Squares3;
      }
    }
  for (int32_t x = 2; x + 2 < width_; ++x) {
    if (x > 2)
      for (int32_t c = 0; c < 3; ++c) {
        t3[c] += column(x + 1, c).Sum3 - column(x - 2, c).Sum3;
        q3[c] += column(x + 1, c).Squares3 - column(x - 2, c).Squares3;
        t5[c] += column(x + 2, c).Sum5 - column(x - 3, c).Sum5;
        q5[c] += column(x + 2, c).Squares5 - column(x - 3, c).Squares5;
      }
    if (!plain_[std::size_t(x)]) out[x] = Strength(t3, q3, t5, q5, scale);
  }
}

}  // namespace zn
