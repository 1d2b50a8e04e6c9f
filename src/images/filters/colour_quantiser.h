#pragma once
// Colour reduction: an octree quantiser (the colour cube split by the bits of
// R, G and B, level by level, the deepest reducible node merged whenever
// there are more leaves than allowed) and the palette it yields, padded
// with random colours to the requested size, with a nearest-colour search
// and k-means refinement over the pixels.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/bitmap/bitmap32.h"
#include "images/filters/image_random.h"
#include "images/rgb_item.h"

namespace zn {

struct TOctreeNode {
  bool Leaf = false;
  int64_t Count = 0;
  // 64 bits: a large picture of one colour overflows 32-bit channel sums.
  int64_t SumR = 0, SumG = 0, SumB = 0;
  TOctreeNode* NextInLevel = nullptr;
  // Child index (R bit) * 4 + (G bit) * 2 + (B bit) of the level's bit.
  std::array<std::unique_ptr<TOctreeNode>, 8> Children;
};

inline constexpr int32_t kOctreeMaxDepth = 8;

class TColorQuantizer {
 public:
  // Depth (1 to 8) is the level of the leaves; a deeper one fails the
  // assertion. A limit below 1 counts as 1.
  TColorQuantizer(int32_t colorLimit, int32_t depth);
  TColorQuantizer(const TColorQuantizer&) = delete;
  TColorQuantizer& operator=(const TColorQuantizer&) = delete;

  // Every pixel in memory order, reducing after each one while there are
  // too many leaves.
  void AddBitmap(const TBitmap32& bitmap);
  // Every item with a positive Count as its rounded colour with weight Count.
  void AddItems(const TRGBItemArray& items);
  // One item per leaf, depth first (children 0 to 7).
  TRGBItemArray GetPalette() const;
  int32_t LeafCount() const { return leaves_; }

 private:
  void InsertWeightedColor(uint8_t r, uint8_t g, uint8_t b, int64_t weight);
  TOctreeNode* NewNode(int32_t level);
  void ReduceOnce();

  // Owns the tree (at most 9 levels) through the child links.
  std::unique_ptr<TOctreeNode> root_;
  int32_t leaves_ = 0;
  std::array<TOctreeNode*, kOctreeMaxDepth> levelLists_{};
  int32_t colorLimit_;
  int32_t depth_;
};

class TColorPallete {
 public:
  explicit TColorPallete(uint32_t seed = 0x5EED) : random_(seed) {}

  // Colors := the quantiser's palette of the pixels (or items), then random
  // entries up to exactly ColorLimit entries.
  void BuildFromBitmap(const TBitmap32& bitmap, int32_t colorLimit, int32_t depth);
  void BuildFromItems(const TRGBItemArray& items, int32_t colorLimit, int32_t depth);
  // The rounded colour of entry Index with its Extra as alpha; an index
  // outside the palette fails the assertion.
  TColor32 GetColor(int32_t index) const;
  // The entry nearest to Color's RGB (alpha ignored); the first of equally
  // near entries; -1 for an empty palette.
  int32_t FindNearest(TColor32 color) const;
  // One k-means pass over Pixels: every entry becomes the mean (alpha
  // included) of the pixels nearest to it; an entry that attracts none gets
  // a new random colour and Count 0.
  void Refine(const TColor32* pixels, size_t count);
  void Refine(const TBitmap32& bitmap) { Refine(bitmap.Bits(), size_t(bitmap.Width()) * size_t(bitmap.Height())); }
  TImageRandom& Random() { return random_; }

  TRGBItemArray Colors;

 private:
  void PadWithRandom(int32_t colorLimit);
  TRGBItem RandomItem();

  TImageRandom random_;
};

// Every pixel of Source replaced by the RGB of its nearest palette entry,
// keeping its alpha. An empty palette leaves a copy of Source.
void RemapToPalette(const TBitmap32& source, const TColorPallete& palette, TBitmap32& result);

// The colour count operations of the image editor on Source, Result taking
// the remapped pixels:
// Reduce: Palette := the quantiser's palette of Count colours (2 to 999),
// Result := the remapped source, then one optimisation pass.
// Optimise: nothing without colours; otherwise Passes passes, each three
// refinements on 2000 pixels from random positions (FastSamples) or one on
// the whole source, followed by remapping.
void ReduceColorCount(const TBitmap32& source, int32_t count, TColorPallete& palette, TBitmap32& result);
void OptimizePalette(const TBitmap32& source, int32_t passes, bool fastSamples, TColorPallete& palette,
                     TBitmap32& result);

}  // namespace zn
