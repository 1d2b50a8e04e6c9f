#include "images/trace/colour_spread.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace zn {

namespace {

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
      mixed_(std::size_t(std::max(width_, 0))),
      columns_(mixed_.size() * 3),
      slidTo_(mixed_.size(), -1) {}

void TColorSpreadRows::Row(int32_t y, float scale, uint8_t* out) {
  std::fill(out, out + width_, uint8_t(0));
  if (width_ < 5 || y < 2 || y + 2 >= height_) return;
  while (readUpTo_ < y + 2) ReadRow(++readUpTo_);
  SumColumns(y);
  MarkMixedBlocks(y);
  SumBlocksAlongRow(scale, out);
}

namespace {

// Eight pixels of each row from X on are equal.
bool EightSame(const TColor32* a, const TColor32* b, int32_t x) { return std::memcmp(a + x, b + x, 32) == 0; }

}  // namespace

void TColorSpreadRows::ReadRow(int32_t r) {
  std::vector<int32_t>& changed = ChangedColumns(r);
  changed.clear();
  const TColor32* here = picture_.ScanLine(r);
  const TColor32* above = picture_.ScanLine(r - 1);
  for (int32_t x = 0; x < width_; ++x) {
    if (x + 8 <= width_ && EightSame(here, above, x)) {
      x += 7;
      continue;
    }
    if (here[x] != above[x]) changed.push_back(x);
  }
}

void TColorSpreadRows::MarkMixedBlocks(int32_t y) {
  std::fill(mixed_.begin(), mixed_.end(), uint8_t(0));
  auto mark = [this](int32_t from, int32_t to) {
    std::fill(mixed_.begin() + std::max(from, 0), mixed_.begin() + std::min(to + 1, width_), uint8_t(1));
  };
  // A column that changes within the block's rows...
  for (int32_t r = y - 1; r <= y + 2; ++r)
    for (const int32_t x : ChangedColumns(r)) mark(x - 2, x + 2);
  // ... or a change of colour along its lowest row (with no column
  // changing, every row repeats the lowest).
  const TColor32* last = picture_.ScanLine(y + 2);
  for (int32_t x = 1; x < width_; ++x) {
    if (x + 8 <= width_ && EightSame(last, last - 1, x)) {
      x += 7;
      continue;
    }
    if (last[x] != last[x - 1]) mark(x - 2, x + 1);
  }
}

void TColorSpreadRows::SumColumns(int32_t y) {
  // Adds row Row's channels to the column sums of the 3-row block (Sum3
  // and Squares3) or of the 5-row block (Sum5 and Squares5).
  auto add = [this](int32_t row, int32_t TChannelSums::*sum, int32_t TChannelSums::*squares) {
    const TColor32* pixels = picture_.ScanLine(row);
    TChannelSums* column = columns_.data();
    for (int32_t x = 0; x < width_; ++x, column += 3) {
      const int32_t v[3] = {RedComponent(pixels[x]), GreenComponent(pixels[x]), BlueComponent(pixels[x])};
      for (int32_t c = 0; c < 3; ++c) {
        column[c].*sum += v[c];
        column[c].*squares += v[c] * v[c];
      }
    }
  };
  // The sums of a column change only where the row that enters the block
  // differs from the row that leaves it, which needs a column change in
  // between: the columns that changed on rows Out + 1 .. In.
  auto slide = [this, y](int32_t in, int32_t out, int32_t TChannelSums::*sum, int32_t TChannelSums::*squares) {
    const TColor32* entering = picture_.ScanLine(in);
    const TColor32* leaving = picture_.ScanLine(out);
    const int32_t stamp = 2 * y + (in - out == 5);
    for (int32_t r = out + 1; r <= in; ++r)
      for (const int32_t x : ChangedColumns(r)) {
        if (slidTo_[std::size_t(x)] == stamp || entering[x] == leaving[x]) continue;
        slidTo_[std::size_t(x)] = stamp;
        TChannelSums* column = columns_.data() + std::size_t(x) * 3;
        const int32_t a[3] = {RedComponent(entering[x]), GreenComponent(entering[x]), BlueComponent(entering[x])};
        const int32_t b[3] = {RedComponent(leaving[x]), GreenComponent(leaving[x]), BlueComponent(leaving[x])};
        for (int32_t c = 0; c < 3; ++c) {
          column[c].*sum += a[c] - b[c];
          column[c].*squares += a[c] * a[c] - b[c] * b[c];
        }
      }
  };
  constexpr auto kSum3 = &TChannelSums::Sum3, kSquares3 = &TChannelSums::Squares3;
  constexpr auto kSum5 = &TChannelSums::Sum5, kSquares5 = &TChannelSums::Squares5;
  if (columnsRow_ == y - 1) {
    slide(y + 2, y - 3, kSum5, kSquares5);
    slide(y + 1, y - 2, kSum3, kSquares3);
  } else {
    std::fill(columns_.begin(), columns_.end(), TChannelSums{});
    for (int32_t dy = -2; dy <= 2; ++dy) {
      add(y + dy, kSum5, kSquares5);
      if (std::abs(dy) <= 1) add(y + dy, kSum3, kSquares3);
    }
  }
  columnsRow_ = y;
}

void TColorSpreadRows::SumBlocksAlongRow(float scale, uint8_t* out) const {
  int32_t t3[3] = {}, q3[3] = {}, t5[3] = {}, q5[3] = {};
  auto column = [this](int32_t x, int32_t c) -> const TChannelSums& {
    return columns_[std::size_t(x) * 3 + std::size_t(c)];
  };
  // The blocks' sums slide along a stretch of mixed blocks and are taken
  // afresh after a stretch of plain ones (all sums are exact).
  int32_t summedAt = -1;
  for (int32_t x = 2; x + 2 < width_; ++x) {
    if (x + 8 <= width_ - 2) {
      uint64_t eight;
      std::memcpy(&eight, mixed_.data() + x, sizeof eight);
      if (eight == 0) {
        x += 7;
        continue;
      }
    }
    if (!mixed_[std::size_t(x)]) continue;
    if (summedAt == x - 1) {
      for (int32_t c = 0; c < 3; ++c) {
        t3[c] += column(x + 1, c).Sum3 - column(x - 2, c).Sum3;
        q3[c] += column(x + 1, c).Squares3 - column(x - 2, c).Squares3;
        t5[c] += column(x + 2, c).Sum5 - column(x - 3, c).Sum5;
        q5[c] += column(x + 2, c).Squares5 - column(x - 3, c).Squares5;
      }
    } else {
      for (int32_t c = 0; c < 3; ++c) {
        t3[c] = q3[c] = t5[c] = q5[c] = 0;
        for (int32_t k = x - 2; k <= x + 2; ++k) {
          t5[c] += column(k, c).Sum5;
          q5[c] += column(k, c).Squares5;
          if (k >= x - 1 && k <= x + 1) {
            t3[c] += column(k, c).Sum3;
            q3[c] += column(k, c).Squares3;
          }
        }
      }
    }
    summedAt = x;
    out[x] = Strength(t3, q3, t5, q5, scale);
  }
}

}  // namespace zn
