#include "images/trace/colour_spread.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace zn {

namespace {

using TSums = std::array<int32_t, 8>;

// The strength of a block pair from its channel sums. At most
// 3 * 25 * 25 * 255^2 (about 1.2e8): 32 bits hold every term. Along an
// edge the spreads repeat (a straight border between two colours gives the
// same few blocks over and over), so the last pair's strength is kept.
class TStrengthOfSpreads {
 public:
  explicit TStrengthOfSpreads(float scale) : scale_(scale) {}

  uint8_t operator()(const TSums& block3, const TSums& block5) {
    int32_t spread3 = 0, spread5 = 0;
    for (std::size_t c = 0; c < 3; ++c) {
      spread3 += 9 * block3[c + 3] - block3[c] * block3[c];
      spread5 += 25 * block5[c + 3] - block5[c] * block5[c];
    }
    if (spread3 == 0 && spread5 == 0) return 0;
    if (spread3 != spread3_ || spread5 != spread5_) {
      spread3_ = spread3;
      spread5_ = spread5;
      // spread3 / 9 / 9 + spread5 / 25 * 0.04
      const double strength = std::sqrt(double(spread3) / 81 + double(spread5) / 625);
      strength_ = uint8_t(std::min(255.0f, std::nearbyint(float(strength) * 255 / scale_)));
    }
    return strength_;
  }

 private:
  float scale_;
  int32_t spread3_ = 0, spread5_ = 0;
  uint8_t strength_ = 0;
};

void AddSums(TSums& to, const TSums& from) {
  for (std::size_t k = 0; k < to.size(); ++k) to[k] += from[k];
}

// To += Entering - Leaving, sum by sum.
void SlideSums(TSums& to, const TSums& entering, const TSums& leaving) {
  for (std::size_t k = 0; k < to.size(); ++k) to[k] += entering[k] - leaving[k];
}

}  // namespace

TColorSpreadRows::TColorSpreadRows(const TBitmap32& picture, int32_t firstRow)
    : picture_(picture),
      width_(picture.Width()),
      height_(picture.Height()),
      // Row Y needs the changed columns of rows Y - 1 .. Y + 2.
      readUpTo_(std::max(firstRow - 2, 0)),
      mixed_(std::size_t(std::max(width_, 0))),
      columns3_(mixed_.size()),
      columns5_(mixed_.size()),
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
  // Adds row Row's channels to the column sums of a block.
  auto add = [this](int32_t row, std::vector<TChannelSums>& columns) {
    const TColor32* pixels = picture_.ScanLine(row);
    for (int32_t x = 0; x < width_; ++x) {
      const int32_t v[3] = {RedComponent(pixels[x]), GreenComponent(pixels[x]), BlueComponent(pixels[x])};
      TChannelSums& column = columns[std::size_t(x)];
      for (std::size_t c = 0; c < 3; ++c) {
        column[c] += v[c];
        column[c + 3] += v[c] * v[c];
      }
    }
  };
  // The sums of a column change only where the row that enters the block
  // differs from the row that leaves it, which needs a column change in
  // between: the columns that changed on rows Out + 1 .. In.
  auto slide = [this, y](int32_t in, int32_t out, std::vector<TChannelSums>& columns) {
    const TColor32* entering = picture_.ScanLine(in);
    const TColor32* leaving = picture_.ScanLine(out);
    const int32_t stamp = 2 * y + (in - out == 5);
    for (int32_t r = out + 1; r <= in; ++r)
      for (const int32_t x : ChangedColumns(r)) {
        if (slidTo_[std::size_t(x)] == stamp || entering[x] == leaving[x]) continue;
        slidTo_[std::size_t(x)] = stamp;
        TChannelSums& column = columns[std::size_t(x)];
        const int32_t a[3] = {RedComponent(entering[x]), GreenComponent(entering[x]), BlueComponent(entering[x])};
        const int32_t b[3] = {RedComponent(leaving[x]), GreenComponent(leaving[x]), BlueComponent(leaving[x])};
        for (std::size_t c = 0; c < 3; ++c) {
          column[c] += a[c] - b[c];
          column[c + 3] += a[c] * a[c] - b[c] * b[c];
        }
      }
  };
  if (columnsRow_ == y - 1) {
    slide(y + 2, y - 3, columns5_);
    slide(y + 1, y - 2, columns3_);
  } else {
    std::fill(columns3_.begin(), columns3_.end(), TChannelSums{});
    std::fill(columns5_.begin(), columns5_.end(), TChannelSums{});
    for (int32_t dy = -2; dy <= 2; ++dy) {
      add(y + dy, columns5_);
      if (std::abs(dy) <= 1) add(y + dy, columns3_);
    }
  }
  columnsRow_ = y;
}

void TColorSpreadRows::SumBlocksAlongRow(float scale, uint8_t* out) const {
  TChannelSums block3{}, block5{};
  TStrengthOfSpreads strength(scale);
  auto column3 = [this](int32_t x) -> const TChannelSums& { return columns3_[std::size_t(x)]; };
  auto column5 = [this](int32_t x) -> const TChannelSums& { return columns5_[std::size_t(x)]; };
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
      SlideSums(block3, column3(x + 1), column3(x - 2));
      SlideSums(block5, column5(x + 2), column5(x - 3));
    } else {
      block3 = block5 = TChannelSums{};
      for (int32_t k = x - 1; k <= x + 1; ++k) AddSums(block3, column3(k));
      for (int32_t k = x - 2; k <= x + 2; ++k) AddSums(block5, column5(k));
    }
    summedAt = x;
    out[x] = strength(block3, block5);
  }
}

}  // namespace zn
