#include "images/trace/image_vectorizer.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <thread>
#include <vector>

#include "foundation/parallel_jobs.h"
#include "images/trace/colour_spread.h"

namespace zn {

namespace {

constexpr uint8_t kUncertain = 0x80;
// Whole-picture passes whose rows need no other rows' results work in
// bands of at least this many rows, at most a band per thread.
constexpr int32_t kRowsPerBand = 64;

struct TRowBands {
  explicit TRowBands(int32_t height)
      : Height(std::max(height, 0)),
        Count(std::clamp<std::size_t>(std::size_t(Height / kRowsPerBand), 1, ParallelThreadCount())) {}

  int32_t Top(std::size_t band) const { return int32_t(int64_t(Height) * int64_t(band) / int64_t(Count)); }
  // Job(Top, Bottom, Band) for every band, spread over the helper threads.
  void Run(const std::function<void(int32_t, int32_t, std::size_t)>& job) const {
    RunParallel(Count, [&](std::size_t band) { job(Top(band), Top(band + 1), band); });
  }

  int32_t Height;
  std::size_t Count;
};
// The index bits of eight map bytes read as one word.
constexpr uint64_t kEightIndices = 0x3F3F3F3F3F3F3F3Full;

TRGBItem ItemOf(TColor32 c) { return RGBItemFromColor32(c); }

void ClearUncertainFlags(TByteMap& map) {
  uint8_t* bytes = map.Bits();
  const std::size_t n = std::size_t(map.Width()) * std::size_t(map.Height());
  std::size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    uint64_t eight;
    std::memcpy(&eight, bytes + i, sizeof eight);
    eight &= kEightIndices;
    std::memcpy(bytes + i, &eight, sizeof eight);
  }
  for (; i < n; ++i) bytes[i] &= 63;
}

constexpr uint64_t kEightOnes = 0x0101010101010101ull;
constexpr uint64_t kEightHighBits = 0x8080808080808080ull;

uint64_t Load8(const uint8_t* bytes) {
  uint64_t eight;
  std::memcpy(&eight, bytes, sizeof eight);
  return eight;
}

// Per byte of V: 1 where the byte is 0, else 0.
uint64_t ZeroBytes(uint64_t v) {
  constexpr uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Full;
  return ~(((v & kLow7) + kLow7) | v | kLow7) >> 7;
}

// The end of the run of pixels equal to Pixels[X] that starts at X, at
// most W; four pixels are compared at a time.
int32_t RunEnd(const TColor32* pixels, int32_t x, int32_t w) {
  const TColor32 c = pixels[x];
  const uint64_t two = uint64_t(c) << 32 | c;
  for (++x; x + 4 <= w; x += 4) {
    uint64_t a, b;
    std::memcpy(&a, pixels + x, sizeof a);
    std::memcpy(&b, pixels + x + 2, sizeof b);
    if (a != two || b != two) break;
  }
  while (x < w && pixels[x] == c) ++x;
  return x;
}

}  // namespace

void TVectorizer::SetBitmap(const TBitmap32* bitmap) {
  Bitmap = bitmap;
  BuildEdgeMap(400);
  if (Silhouette) BuildTwoColorPalette();
  else BuildFullPalette();
  ReducePalette(Silhouette ? 2 : (FullPalette ? FullPalette->EstimateColorCount() : 2));
  ClassifyPixels(0);
  Progress(vpDone, 2, {}, {});
}

void TVectorizer::BuildEdgeMap(float scale) {
  if (!Bitmap) {
    EdgeMap.SetSize(0, 0);
    return;
  }
  const int32_t w = Bitmap->Width(), h = Bitmap->Height();
  EdgeMap.SetSize(0, 0);
  EdgeMap.SetSize(w, h);
  const TRect all{0, 0, w, h};
  Progress(vpStart, 1, all, "Generating Edgemap");
  // The calling thread reports the progress: the share of rows done, and
  // the rows done from the top.
  const TRowBands bands(h);
  std::vector<std::atomic<int32_t>> rowsDone(bands.Count);
  const std::thread::id caller = std::this_thread::get_id();
  const auto report = [&] {
    int32_t done = 0, fromTop = 0;
    bool gap = false;
    for (std::size_t b = 0; b < bands.Count; ++b) {
      const int32_t n = rowsDone[b].load(std::memory_order_relaxed);
      done += n;
      if (!gap) fromTop += n;
      gap = gap || n < bands.Top(b + 1) - bands.Top(b);
    }
    Progress(vpProgress, int32_t(std::lround(done * 100.0 / h)), {0, 0, w, fromTop}, {});
  };
  bands.Run([&](int32_t top, int32_t bottom, std::size_t band) {
    TColorSpreadRows spread(*Bitmap, top);
    for (int32_t y = top; y < bottom; ++y) {
      spread.Row(y, scale, EdgeMap.ScanLine(y));
      rowsDone[band].store(y + 1 - top, std::memory_order_relaxed);
      if (y % 16 == 0 && OnProgress && std::this_thread::get_id() == caller) report();
    }
  });
  Progress(vpDone, 0, all, {});
}

TRGBItemArray TVectorizer::BuildHistogram() const {
  if (!Bitmap || EdgeMap.Width() != Bitmap->Width() || EdgeMap.Height() != Bitmap->Height()) return {};
  // Pictures use few of the bins: each used bin gets a slot in the order
  // first met, and the slots are handed out in bin order at the end, from
  // the blocks of 64 bins that hold one. The sums are exact (integers); a
  // run of one colour adds its channels once.
  struct TBinSums {
    int64_t R = 0, G = 0, B = 0, Weight = 0, Count = 0;
  };
  constexpr int32_t kBinCount = 64 * 64 * 64, kBinsPerBlock = 64;
  std::vector<int32_t> slotOfBin(kBinCount, -1);
  std::vector<TBinSums> slots;
  std::vector<uint8_t> blockUsed(kBinCount / kBinsPerBlock);
  // A pixel weighs less the stronger its edge: one weight per strength.
  std::array<int32_t, 256> weightOf;
  for (std::size_t e = 0; e < weightOf.size(); ++e)
    weightOf[e] = int32_t(std::min(100.0f, std::nearbyint(100 / (float(e) / 20 + 1))));
  const int32_t w = Bitmap->Width();
  for (int32_t y = 0; y < Bitmap->Height(); ++y) {
    const TColor32* pixels = Bitmap->ScanLine(y);
    const uint8_t* edges = EdgeMap.ScanLine(y);
    for (int32_t x = 0; x < w;) {
      const TColor32 c = pixels[x];
      const int32_t start = x;
      x = RunEnd(pixels, x, w);
      // Edge strengths are mostly 0: eight of them at once where they are.
      int64_t weight = 0;
      int32_t k = start;
      for (; k + 8 <= x; k += 8) {
        uint64_t eight;
        std::memcpy(&eight, edges + k, sizeof eight);
        if (eight == 0) weight += 8 * weightOf[0];
        else
          for (int32_t i = k; i < k + 8; ++i) weight += weightOf[edges[i]];
      }
      for (; k < x; ++k) weight += weightOf[edges[k]];
      const int32_t binOfRun = (RedComponent(c) / 4) * 4096 + (GreenComponent(c) / 4) * 64 + BlueComponent(c) / 4;
      int32_t& slot = slotOfBin[std::size_t(binOfRun)];
      if (slot < 0) {
        slot = int32_t(slots.size());
        slots.emplace_back();
        blockUsed[std::size_t(binOfRun / kBinsPerBlock)] = 1;
      }
      TBinSums& bin = slots[std::size_t(slot)];
      const int64_t run = x - start;
      bin.R += run * RedComponent(c);
      bin.G += run * GreenComponent(c);
      bin.B += run * BlueComponent(c);
      bin.Weight += weight;
      bin.Count += run;
    }
  }
  TRGBItemArray bins;
  bins.reserve(slots.size());
  for (std::size_t block = 0; block < blockUsed.size(); ++block) {
    if (!blockUsed[block]) continue;
    for (std::size_t b = block * kBinsPerBlock; b < (block + 1) * kBinsPerBlock; ++b) {
      const int32_t slot = slotOfBin[b];
      if (slot < 0) continue;
      const TBinSums& sums = slots[std::size_t(slot)];
      // The bin's mean colour, counted by its weighted pixels.
      const double n = double(sums.Count);
      TRGBItem bin;
      bin.R = float(double(sums.R) / n);
      bin.G = float(double(sums.G) / n);
      bin.B = float(double(sums.B) / n);
      bin.Weight = float(double(sums.Weight) / n);
      bin.Count = std::max(1, int32_t(std::lround(n * bin.Weight * 0.01)));
      bins.push_back(bin);
    }
  }
  return bins;
}

void TVectorizer::BuildFullPalette() {
  FullPalette = std::make_unique<TClusterPal>();
  FullPalette->LoadFromItems(BuildHistogram(), 100);
  FullPalette->DeleteSmall(0);
  FullPalette->SortByCount();
  FullColorCount = FullPalette->Count();
}

void TVectorizer::BuildTwoColorPalette() {
  TRGBItem white{255, 255, 255, 0, 1.0f, 0, 2};
  TRGBItem black{0, 0, 0, 0, 1.0f, 0, 1};
  FullPalette = std::make_unique<TClusterPal>();
  FullPalette->LoadFromItems({white, black}, 2);
  FullPalette->DeleteSmall(0);
  FullPalette->SortByCount();
  FullColorCount = 2;
}

void TVectorizer::ReducePalette(int32_t n) {
  Palette.reset();
  if (!FullPalette) return;
  Palette = FullPalette->Clone();
  n = std::max(n, 2);
  while (Palette->Count() > n) {
    int32_t a = 0, b = 0;
    FindClosestPair(*Palette, a, b);
    Palette->MergeClusters(a, b);
  }
  AddReservedEntry(*Palette);
}

void TVectorizer::AddReservedEntry(TClusterPal& pal) {
  auto c = std::make_unique<TCluster>();
  c->Item = TRGBItem{255, 255, 0, 0, 1.0f, 0, 1};
  c->Color = 0x00808080u;
  pal.Clusters.insert(pal.Clusters.begin(), std::move(c));
}

void TVectorizer::ClassifyPixels(uint8_t threshold) {
  if (!Bitmap || !Palette || EdgeMap.Width() != Bitmap->Width() || EdgeMap.Height() != Bitmap->Height())
    throw std::logic_error("classification needs an edge map and a palette");
  const int32_t limit = 255 - threshold;
  IndexMap.SetSize(0, 0);
  IndexMap.SetSize(Bitmap->Width(), Bitmap->Height());
  TRowBands(Bitmap->Height()).Run([&](int32_t top, int32_t bottom, std::size_t) { ClassifyRows(top, bottom, limit); });
}

void TVectorizer::ClassifyRows(int32_t top, int32_t bottom, int32_t limit) {
  // Neighbouring pixels mostly share their colour, and with it their
  // nearest palette entry; runs of two colours often take turns (a drawing
  // on paper), so the last two colours are kept.
  TColor32 lastColor = 0, otherColor = 0;
  int32_t lastIndex = -1, otherIndex = -1;
  const int32_t w = Bitmap->Width();
  for (int32_t y = top; y < bottom; ++y) {
    const TColor32* pixels = Bitmap->ScanLine(y);
    const uint8_t* edges = EdgeMap.ScanLine(y);
    uint8_t* out = IndexMap.ScanLine(y);
    for (int32_t x = 0; x < w;) {
      const TColor32 c = pixels[x];
      if (lastIndex < 0 || c != lastColor) {
        std::swap(lastColor, otherColor);
        std::swap(lastIndex, otherIndex);
        if (lastIndex < 0 || c != lastColor) {
          lastColor = c;
          lastIndex = Palette->FindNearest(ItemOf(c), 1);
        }
      }
      const int32_t start = x;
      x = RunEnd(pixels, x, w);
      std::memset(out + start, lastIndex, std::size_t(x - start));
      // Edge strengths are mostly 0, below any limit but 0.
      for (int32_t k = start; k < x; ++k) {
        if (limit > 0 && k + 8 <= x) {
          uint64_t eight;
          std::memcpy(&eight, edges + k, sizeof eight);
          if (eight == 0) {
            k += 7;
            continue;
          }
        }
        if (edges[k] >= limit) out[k] |= kUncertain;
      }
    }
  }
}

int32_t TVectorizer::RefineEdges(int32_t radius) {
  std::vector<uint8_t> changedRows(std::size_t(std::max(IndexMap.Height(), 0)));
  return RefinePass(radius, std::vector<uint8_t>(changedRows.size(), 1), changedRows);
}

void TVectorizer::RefineEdgesUntilSettled(int32_t radius, const std::function<void()>& betweenPasses) {
  // A pixel's new index depends only on the block round it: after the first
  // pass only the rows within the radius of a change are looked at.
  const int32_t h = std::max(IndexMap.Height(), 0);
  const int32_t reach = std::clamp(radius, 0, 3);
  std::vector<uint8_t> scanRows(std::size_t(h), 1), changedRows(scanRows.size());
  for (int32_t pass = 0; pass < 10; ++pass) {
    if (betweenPasses) betweenPasses();
    if (RefinePass(radius, scanRows, changedRows) <= 9) break;
    std::fill(scanRows.begin(), scanRows.end(), uint8_t(0));
    for (int32_t y = 0; y < h; ++y)
      if (changedRows[std::size_t(y)])
        std::fill(scanRows.begin() + std::max(y - reach, 0), scanRows.begin() + std::min(y + reach + 1, h), uint8_t(1));
  }
}

int32_t TVectorizer::RefinePass(int32_t radius, const std::vector<uint8_t>& scanRows,
                                std::vector<uint8_t>& changedRows) {
  std::fill(changedRows.begin(), changedRows.end(), uint8_t(0));
  if (!Bitmap || !Palette || IndexMap.Width() != Bitmap->Width()) return 0;
  radius = std::min(radius, 3);
  const int32_t n = Palette->Count(), w = IndexMap.Width(), h = IndexMap.Height();
  if (h - 3 <= 3) return 0;
  std::vector<TRGBItem> items;
  for (int32_t i = 0; i < n; ++i) items.push_back(Palette->GetItem(i));
  // Bands of the rows 3 .. H - 4 are refined on the helper threads, each
  // changing only its own rows. The rows within the radius of where two
  // bands meet are copied before any band starts, so that both read them
  // as they were.
  const TRowBands bands(h - 6);
  const std::size_t copiedBytes = 2 * std::size_t(radius) * std::size_t(w);
  std::vector<uint8_t> meetings(bands.Count * copiedBytes);
  const auto firstCopied = [&](std::size_t band) { return 3 + bands.Top(band) - radius; };
  for (std::size_t b = 1; b < bands.Count; ++b)
    for (int32_t k = 0; k < 2 * radius; ++k)
      std::memcpy(meetings.data() + b * copiedBytes + std::size_t(k) * std::size_t(w),
                  IndexMap.ScanLine(firstCopied(b) + k), std::size_t(w));
  std::atomic<int32_t> changed{0};
  bands.Run([&](int32_t first, int32_t last, std::size_t band) {
    const int32_t top = 3 + first, bottom = 3 + last;
    // Row Row as it was before the pass; the rows outside every band never change.
    const auto before = [&](int32_t row) -> const uint8_t* {
      if ((row >= top && row < bottom) || row < 3 || row >= h - 3) return IndexMap.ScanLine(row);
      const std::size_t b = row < top ? band : band + 1;
      return meetings.data() + b * copiedBytes + std::size_t(row - firstCopied(b)) * std::size_t(w);
    };
    // The pass reads the map as it was before, its indices clamped to the
    // palette, from copies of the rows the block reaches, each taken before
    // the pass changes it. The flags are read from the map row itself: a
    // pixel is looked at before it changes.
    const int32_t span = 2 * radius + 1;
    std::vector<uint8_t> window(std::size_t(span) * std::size_t(w));
    // Eight indices at a time where none is outside the palette (a byte of
    // at most 63 plus 128 - N reaches 128 exactly when it is N or more).
    const uint64_t beyond = 0x0101010101010101ull * uint64_t(128 - std::min(n, 64));
    const auto copyRow = [&](int32_t row) {
      const uint8_t* from = before(row);
      uint8_t* to = window.data() + std::size_t(row % span) * std::size_t(w);
      int32_t x = 0;
      for (; x + 8 <= w; x += 8) {
        uint64_t eight;
        std::memcpy(&eight, from + x, sizeof eight);
        eight &= kEightIndices;
        if (((eight + beyond) & 0x8080808080808080ull) != 0) break;
        std::memcpy(to + x, &eight, sizeof eight);
      }
      for (; x < w; ++x) {
        const uint8_t i = from[x] & 63;
        to[x] = i >= n ? 0 : i;
      }
    };
    for (int32_t row = top - radius; row < top + radius; ++row) copyRow(row);
    const uint8_t* block[7] = {};
    const auto indexAt = [&](int32_t x, int32_t dy) { return block[dy + radius][x]; };
    // Adds Sign to the counts of column X's indices in the block round the row.
    std::vector<int32_t> counts(std::size_t(std::max(n, 1)));
    auto countColumn = [&](int32_t x, int32_t sign) {
      for (int32_t dy = -radius; dy <= radius; ++dy) counts[std::size_t(indexAt(x, dy))] += sign;
    };
    // Whether a pixel's colour lies nearer the most frequent index than the
    // second: along a border the same colour meets the same pair over and
    // over, so the last answer is kept.
    TColor32 lastColor = 0;
    int32_t lastBest = -1, lastSecond = -1;
    bool lastKeep = false;
    const auto keepBest = [&](TColor32 color, int32_t best, int32_t second) {
      if (color != lastColor || best != lastBest || second != lastSecond) {
        const TRGBItem own = ItemOf(color);
        lastKeep = ColorDist2(own, items[std::size_t(second)]) > ColorDist2(own, items[std::size_t(best)]);
        lastColor = color;
        lastBest = best;
        lastSecond = second;
      }
      return lastKeep;
    };
    int32_t bandChanged = 0;
    for (int32_t y = top; y < bottom; ++y) {
      copyRow(y + radius);
      if (!scanRows[std::size_t(y)]) continue;
      for (int32_t dy = -radius; dy <= radius; ++dy)
        block[dy + radius] = window.data() + std::size_t((y + dy) % span) * std::size_t(w);
      const uint8_t* flags = IndexMap.ScanLine(y);
      const TColor32* pixels = Bitmap->ScanLine(y);
      // The counts slide along a stretch of uncertain pixels; X past Counted
      // starts them afresh.
      int32_t counted = -1;
      for (int32_t x = 3; x < w - 3; ++x) {
        if (x + 8 <= w - 3) {
          uint64_t eight;
          std::memcpy(&eight, flags + x, sizeof eight);
          if ((eight & 0x8080808080808080ull) == 0) {
            x += 7;
            continue;
          }
        }
        if (!(flags[x] & kUncertain)) continue;
        if (counted == x - 1) {
          countColumn(x - 1 - radius, -1);
          countColumn(x + radius, 1);
        } else {
          std::fill(counts.begin(), counts.end(), 0);
          for (int32_t dx = -radius; dx <= radius; ++dx) countColumn(x + dx, 1);
        }
        counted = x;
        int32_t best = indexAt(x, 0), second = best, bestCount = 0, secondCount = 0;
        for (int32_t i = 0; i < n; ++i) {
          if (counts[std::size_t(i)] > bestCount) {
            second = best;
            secondCount = bestCount;
            best = i;
            bestCount = counts[std::size_t(i)];
          } else if (counts[std::size_t(i)] > secondCount) {
            second = i;
            secondCount = counts[std::size_t(i)];
          }
        }
        const uint8_t value = uint8_t((keepBest(pixels[x], best, second) ? best : second) | kUncertain);
        if (IndexMap.Value(x, y) != value) {
          ++bandChanged;
          changedRows[std::size_t(y)] = 1;
        }
        IndexMap.SetValue(x, y, value);
      }
    }
    changed += bandChanged;
  });
  return changed;
}

int32_t TVectorizer::Despeckle(int32_t minSame) {
  std::vector<uint8_t> changedRows(std::size_t(IndexMap.Height()));
  return DespecklePass(minSame, std::vector<uint8_t>(changedRows.size(), 1), changedRows);
}

void TVectorizer::DespeckleUntilSettled(int32_t minSame, const std::function<void()>& betweenPasses) {
  // A pixel whose 3 x 3 block the last pass left alone comes out as it did
  // then, unchanged: after the first pass only the rows next to a change
  // are looked at.
  const std::size_t h = std::size_t(IndexMap.Height());
  std::vector<uint8_t> scanRows(h, 1), changedRows(h);
  for (int32_t pass = 0; pass < 10; ++pass) {
    if (betweenPasses) betweenPasses();
    if (DespecklePass(minSame, scanRows, changedRows) <= 9) break;
    for (std::size_t y = 0; y < h; ++y)
      scanRows[y] = changedRows[y] | (y > 0 ? changedRows[y - 1] : 0) | (y + 1 < h ? changedRows[y + 1] : 0);
  }
}

int32_t TVectorizer::DespecklePass(int32_t minSame, const std::vector<uint8_t>& scanRows,
                                   std::vector<uint8_t>& changedRows) {
  const int32_t w = IndexMap.Width(), h = IndexMap.Height();
  std::fill(changedRows.begin(), changedRows.end(), 0);
  ClearUncertainFlags(IndexMap);
  if (w < 3) return 0;  // no pixel has a whole 3 x 3 block
  // A block has at most nine equals; MinSame of one or less changes nothing.
  const int32_t fewerThan = std::clamp(minSame, 1, 10);
  // Bands of the rows 1 .. H - 2 are despeckled on the helper threads, each
  // changing only its own rows; the two rows where two bands meet are
  // copied before any band starts, so that both read them as they were.
  const TRowBands bands(h - 2);
  const std::size_t rowBytes = std::size_t(w);
  std::vector<uint8_t> meetings(bands.Count * 2 * rowBytes);
  for (std::size_t b = 1; b < bands.Count; ++b)
    for (int32_t k = 0; k < 2; ++k)
      std::memcpy(meetings.data() + (2 * b + std::size_t(k)) * rowBytes, IndexMap.ScanLine(bands.Top(b) + k), rowBytes);
  std::atomic<int32_t> changed{0};
  bands.Run([&](int32_t first, int32_t last, std::size_t band) {
    const int32_t top = 1 + first, bottom = 1 + last;
    const uint8_t* rowAbove = band > 0 ? meetings.data() + 2 * band * rowBytes : nullptr;
    const uint8_t* rowBelow = band + 1 < bands.Count ? meetings.data() + (2 * band + 3) * rowBytes : nullptr;
    // The pass reads the map as it was before: a row it scans is copied
    // before its turn, and the row below is still untouched.
    std::vector<uint8_t> before(2 * rowBytes);
    bool aboveCopied = false;
    int32_t bandChanged = 0;
    for (int32_t y = top; y < bottom; ++y) {
      if (!scanRows[std::size_t(y)]) {
        aboveCopied = false;
        continue;
      }
      uint8_t* out = IndexMap.ScanLine(y);
      uint8_t* middle = before.data() + std::size_t(y % 2) * rowBytes;
      std::memcpy(middle, out, rowBytes);
      const uint8_t* above = IndexMap.ScanLine(y - 1);
      if (aboveCopied) above = before.data() + std::size_t((y - 1) % 2) * rowBytes;
      else if (y == top && rowAbove) above = rowAbove;
      const uint8_t* below = y + 1 == bottom && rowBelow ? rowBelow : IndexMap.ScanLine(y + 1);
      aboveCopied = true;
      // Pixel X takes the median of its 3 x 3 block when fewer than MinSame
      // of the block are its own index.
      const auto settle = [&](int32_t x) {
        uint8_t cells[9] = {above[x - 1],  above[x],     above[x + 1], middle[x - 1], middle[x],
                            middle[x + 1], below[x - 1], below[x],     below[x + 1]};
        int32_t same = 0;
        for (const uint8_t cell : cells) same += cell == middle[x];
        if (same >= minSame) return;
        std::sort(cells, cells + 9);
        if (out[x] != cells[4]) {
          ++bandChanged;
          changedRows[std::size_t(y)] = 1;
        }
        out[x] = cells[4];
      };
      // Eight pixels at a time: the count of each one's equals in its block,
      // byte by byte; only those below MinSame are looked at one by one.
      int32_t x = 1;
      for (; x + 9 <= w; x += 8) {
        const uint64_t own = Load8(middle + x);
        // Inside an area of one index (most pixels) nothing changes.
        const uint64_t plain = kEightOnes * (own & 0xFF);
        if (own == plain && Load8(middle + x - 1) == plain && Load8(middle + x + 1) == plain &&
            Load8(above + x - 1) == plain && Load8(above + x + 1) == plain && Load8(below + x - 1) == plain &&
            Load8(below + x + 1) == plain)
          continue;
        uint64_t counts = kEightOnes;
        for (const uint8_t* row : {above, static_cast<const uint8_t*>(middle), below})
          for (int32_t dx = -1; dx <= 1; ++dx)
            if (row != middle || dx != 0) counts += ZeroBytes(Load8(row + x + dx) ^ own);
        uint64_t few = ~(counts + kEightOnes * uint64_t(0x80 - fewerThan)) & kEightHighBits;
        for (; few; few &= few - 1) settle(x + std::countr_zero(few) / 8);
      }
      for (; x <= w - 2; ++x) settle(x);
    }
    changed += bandChanged;
  });
  return changed;
}

void TVectorizer::MarkBoundaries() {
  const int32_t w = IndexMap.Width(), h = IndexMap.Height();
  // Marking only sets the flag bit, which no comparison looks at: the pairs
  // may be taken in any order. Eight pairs at a time: the flag bit of every
  // byte whose index differs from its partner's (an index difference of at
  // most 63 plus 127 reaches the high bit exactly when it is not 0, and
  // carries into no other byte), set on both bytes of the pair.
  auto flagsOfChanges = [](uint64_t u, uint64_t v) {
    return (((u ^ v) & kEightIndices) + 0x7F7F7F7F7F7F7F7Full) & kEightHighBits;
  };
  auto markEight = [](uint8_t* bytes, uint64_t flags) {
    const uint64_t eight = Load8(bytes) | flags;
    std::memcpy(bytes, &eight, sizeof eight);
  };
  auto mark = [](uint8_t& a, uint8_t& b) {
    if (((a ^ b) & 63) == 0) return;
    a |= kUncertain;
    b |= kUncertain;
  };
  for (int32_t y = 0; y < h; ++y) {
    uint8_t* row = IndexMap.ScanLine(y);
    uint8_t* below = y + 1 < h ? IndexMap.ScanLine(y + 1) : nullptr;
    int32_t x = 0;
    for (; x + 9 <= w; x += 8)
      if (const uint64_t flags = flagsOfChanges(Load8(row + x), Load8(row + x + 1))) {
        markEight(row + x, flags);
        markEight(row + x + 1, flags);
      }
    for (; x + 1 < w; ++x) mark(row[x], row[x + 1]);
    if (!below) continue;
    for (x = 0; x + 8 <= w; x += 8)
      if (const uint64_t flags = flagsOfChanges(Load8(row + x), Load8(below + x))) {
        markEight(row + x, flags);
        markEight(below + x, flags);
      }
    for (; x < w; ++x) mark(row[x], below[x]);
  }
}

void TVectorizer::AutoAdjust(const std::function<void()>& betweenPasses) {
  MarkBoundaries();
  RefineEdgesUntilSettled(3, betweenPasses);
  DespeckleUntilSettled(3, betweenPasses);
}

// ---- Row feeding -------------------------------------------------------------------
// The raw trace feeds whole pixels into a list two cells wider than the
// picture, with an outside column on each side; the row above the first one
// is the list's all-zero start row, and EndTrace adds an all-zero row below
// the last. EndTrace then moves the fragments back by the left column and
// scales them to quarter pixels.

void TVectorizer::BeginRawTrace() {
  rawTrace_ = true;
  Width = IndexMap.Width();
  Height = IndexMap.Height();
  RowMap.SetSize(0, 0);
  RowMap.SetSize(Width, 1);
  FragList = std::make_unique<TFragList>(Width + 2);
}

void TVectorizer::BeginSubpixelTrace(int32_t width, int32_t height) {
  rawTrace_ = false;
  Width = width;
  Height = height;
  RowMap.SetSize(0, 0);
  RowMap.SetSize(4 * width, 4);
  FragList = std::make_unique<TFragList>(4 * width);
  if (ColorRemap.empty()) {
    ColorRemap.resize(256);
    for (int32_t i = 0; i < 256; ++i) ColorRemap[std::size_t(i)] = uint8_t(i);
  }
}

void TVectorizer::TraceRawRow() {
  const int32_t r = FragList->Row;
  std::vector<uint8_t>& cells = FragList->CurRow;
  if (r < IndexMap.Height()) {
    // The indices without their flags, eight at a time, between the two
    // outside cells.
    const uint8_t* indices = IndexMap.ScanLine(r);
    cells.front() = cells.back() = 0;
    int32_t x = 0;
    for (; x + 8 <= Width; x += 8) {
      uint64_t eight;
      std::memcpy(&eight, indices + x, sizeof eight);
      eight &= kEightIndices;
      std::memcpy(cells.data() + x + 1, &eight, sizeof eight);
    }
    for (; x < Width; ++x) cells[std::size_t(x) + 1] = indices[x] & 63;
  } else {
    std::fill(cells.begin(), cells.end(), uint8_t(0));
  }
  FragList->AddRow(r);
}

void TVectorizer::TraceSubpixelRow() {
  FillRowMap(FragList->Row / 4);
  for (int32_t q = 0; q < 4; ++q) {
    std::copy_n(RowMap.ScanLine(q), RowMap.Width(), FragList->CurRow.begin());
    FragList->AddRow(FragList->Row);
  }
}

void TVectorizer::EndTrace() {
  if (rawTrace_ && FragList) {
    TraceRawRow();  // the outside row below the picture closes the bottom outlines
    for (const auto& f : FragList->Finished) {
      f->MoveBy(-1, 0);
      f->ScaleBy(4);
    }
  }
  RowMap.SetSize(0, 0);
}

void TVectorizer::FillRowMap(int32_t p) {
  std::fill(RowMap.Bits(), RowMap.Bits() + std::size_t(RowMap.Width()) * std::size_t(RowMap.Height()), uint8_t(0));
  // The outermost pixel rows and columns stay outside (index 0).
  if (p <= 0 || p >= Height - 1 || !Palette || IndexMap.Height() < Height) return;
  const int32_t last = Palette->Count() - 1;
  uint8_t previous = 0;
  uint8_t block[16];
  for (int32_t x = 1; x <= Width - 2; ++x) {
    SubpixelBlock(x, p, block);
    for (int32_t q = 0; q < 4; ++q)
      for (int32_t c = 0; c < 4; ++c) {
        uint8_t v = ColorRemap[block[q * 4 + c] & 63];
        if (v > last) v = previous;
        RowMap.SetValue(4 * x + c, q, v);
        previous = v;
      }
  }
}

bool TVectorizer::SubpixelBlock(int32_t x, int32_t y, uint8_t (&block)[16]) const {
  if (x < 1 || y < 1 || x + 1 >= IndexMap.Width() || y + 1 >= IndexMap.Height())
    throw std::out_of_range("sub-pixel block outside the picture");
  const int32_t last = Palette->Count() - 1;
  uint8_t bytes[9];
  int32_t k = 0;
  for (int32_t dy = -1; dy <= 1; ++dy)
    for (int32_t dx = -1; dx <= 1; ++dx) bytes[k++] = IndexMap.Value(x + dx, y + dy);
  if (std::all_of(bytes, bytes + 9, [&](uint8_t b) { return b == bytes[0] && b <= 63; })) {
    std::fill(block, block + 16, bytes[0]);
    return true;
  }
  int32_t candidates[9];
  for (int32_t i = 0; i < 9; ++i) candidates[i] = (bytes[i] & 63) > last ? 0 : (bytes[i] & 63);
  const TColor32 c00 = Bitmap->Pixel(x, y), c10 = Bitmap->Pixel(x + 1, y);
  const TColor32 c01 = Bitmap->Pixel(x, y + 1), c11 = Bitmap->Pixel(x + 1, y + 1);
  auto lerp = [](float a, float b, float t) { return a + (b - a) * t; };
  for (int32_t q = 0; q < 4; ++q)
    for (int32_t c = 0; c < 4; ++c) {
      const float u = c / 4.0f, v = q / 4.0f;
      TRGBItem at;
      at.R = lerp(lerp(RedComponent(c00), RedComponent(c10), u), lerp(RedComponent(c01), RedComponent(c11), u), v);
      at.G = lerp(lerp(GreenComponent(c00), GreenComponent(c10), u), lerp(GreenComponent(c01), GreenComponent(c11), u), v);
      at.B = lerp(lerp(BlueComponent(c00), BlueComponent(c10), u), lerp(BlueComponent(c01), BlueComponent(c11), u), v);
      int32_t best = candidates[0];
      double bestDist = 2147483648.0;
      for (const int32_t i : candidates) {
        const double d = ColorDist2(at, Palette->GetItem(i));
        if (d < bestDist) {
          bestDist = d;
          best = i;
        }
      }
      block[q * 4 + c] = uint8_t(best);
    }
  return false;
}

}  // namespace zn
