/*
 * Reduces a picture to a limited palette, first with an octree and then by moving the entries to
 * the means of the pixels nearest to them. TColorQuantizer pools colours in leaves and merges the
 * deepest nodes whenever there are too many; TColorPallete takes the leaf means, fills up with
 * random entries and refines them. RemapToPalette then writes the picture in palette colours. One
 * random generator serves both the padding and the sampling, so the order of the draws affects the
 * result.
 */
#include "images/filters/colour_quantiser.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "foundation/assertion.h"

namespace zn {

// A limit of at least 1 lets the merging loop in InsertWeightedColor end, since even a merged root
// is still one leaf.
TColorQuantizer::TColorQuantizer(int32_t colorLimit, int32_t depth)
    : colorLimit_(std::max(colorLimit, 1)), depth_(depth) {
  ZN_ASSERT(depth >= 1 && depth <= kOctreeMaxDepth);
}

// The caller takes ownership. Inner nodes are also threaded into their level's list, which does
// not own them; leaves are only counted, because they are never candidates for merging.
TOctreeNode* TColorQuantizer::NewNode(int32_t level) {
  auto* node = new TOctreeNode;
  node->Leaf = level == depth_;
  if (node->Leaf) {
    ++leaves_;
  } else {
    node->NextInLevel = levelLists_[size_t(level)];
    levelLists_[size_t(level)] = node;
  }
  return node;
}

void TColorQuantizer::InsertWeightedColor(uint8_t r, uint8_t g, uint8_t b, int64_t weight) {
  if (!root_) root_.reset(NewNode(0));
  TOctreeNode* node = root_.get();
  for (int32_t level = 0; !node->Leaf; ++level) {
    const int shift = 7 - level;
    // Each level takes the next lower bit of every channel. For 200, 100, 50 the top bits 1, 0, 0
    // give child 4 and the next bits 1, 1, 0 give child 6.
    const size_t child = size_t(((r >> shift) & 1) * 4 + ((g >> shift) & 1) * 2 + ((b >> shift) & 1));
    if (!node->Children[child]) node->Children[child].reset(NewNode(level + 1));
    node = node->Children[child].get();
  }
  // The descent may end above the full depth, at a node merged earlier, which then absorbs every
  // later colour of its cube.
  node->Count += weight;
  node->SumR += r * weight;
  node->SumG += g * weight;
  node->SumB += b * weight;
  while (leaves_ > colorLimit_) ReduceOnce();
}

// Merges the newest inner node of the deepest level that has any. No inner node lies deeper, so
// all its children are leaves and none of them is still in a level list when it is deleted.
void TColorQuantizer::ReduceOnce() {
  int32_t level = depth_ - 1;
  while (level > 0 && !levelLists_[size_t(level)]) --level;
  TOctreeNode* node = levelLists_[size_t(level)];
  if (!node) return;  // only the root was left, and it is a leaf already
  levelLists_[size_t(level)] = node->NextInLevel;
  node->NextInLevel = nullptr;
  int32_t merged = 0;
  for (auto& child : node->Children) {
    if (!child) continue;
    node->Count += child->Count;
    node->SumR += child->SumR;
    node->SumG += child->SumG;
    node->SumB += child->SumB;
    child.reset();
    ++merged;
  }
  node->Leaf = true;
  // Five children become one leaf, four fewer. A single child saves nothing, which is why the
  // caller repeats until the limit holds.
  leaves_ -= merged - 1;
}

void TColorQuantizer::AddBitmap(const TBitmap32& bitmap) {
  const TColor32* pixels = bitmap.Bits();
  for (size_t i = 0, n = size_t(bitmap.Width()) * size_t(bitmap.Height()); i < n; ++i)
    InsertWeightedColor(RedComponent(pixels[i]), GreenComponent(pixels[i]), BlueComponent(pixels[i]), 1);
}

void TColorQuantizer::AddItems(const TRGBItemArray& items) {
  const auto channel = [](float v) { return uint8_t(std::clamp(std::nearbyint(v), 0.0f, 255.0f)); };
  // Items without a positive count are skipped, as they would use up a leaf without adding any
  // colour.
  for (const TRGBItem& item : items)
    if (item.Count > 0) InsertWeightedColor(channel(item.R), channel(item.G), channel(item.B), item.Count);
}

TRGBItemArray TColorQuantizer::GetPalette() const {
  TRGBItemArray items;
  std::vector<const TOctreeNode*> pending;
  if (root_) pending.push_back(root_.get());
  while (!pending.empty()) {
    const TOctreeNode* node = pending.back();
    pending.pop_back();
    if (node->Leaf) {
      TRGBItem item;
      item.Index = -1;
      if (node->Count > 0) {
        const auto mean = [node](int64_t sum) { return std::min(float(double(sum) / double(node->Count)), 255.0f); };
        item.R = mean(node->SumR);
        item.G = mean(node->SumG);
        item.B = mean(node->SumB);
        // The 64-bit count is capped to fit the item's 32-bit one.
        item.Count = int32_t(std::min<int64_t>(node->Count, std::numeric_limits<int32_t>::max()));
      }
      items.push_back(item);
      continue;
    }
    // Pushing in reverse makes the stack yield child 0 first, so the palette follows the octree's
    // child order.
    for (auto child = node->Children.rbegin(); child != node->Children.rend(); ++child)
      if (*child) pending.push_back(child->get());
  }
  return items;
}

TRGBItem TColorPallete::RandomItem() {
  TRGBItem item;
  item.R = float(random_.Random(255));
  item.G = float(random_.Random(255));
  item.B = float(random_.Random(255));
  item.Extra = float(random_.Random(255));
  return item;
}

// Fills a palette from a picture with few colours up to the limit; the spare entries can still
// attract pixels in Refine.
void TColorPallete::PadWithRandom(int32_t colorLimit) {
  while (int32_t(Colors.size()) < colorLimit) Colors.push_back(RandomItem());
}

void TColorPallete::BuildFromBitmap(const TBitmap32& bitmap, int32_t colorLimit, int32_t depth) {
  TColorQuantizer quantizer(colorLimit, depth);
  quantizer.AddBitmap(bitmap);
  Colors = quantizer.GetPalette();
  PadWithRandom(colorLimit);
}

void TColorPallete::BuildFromItems(const TRGBItemArray& items, int32_t colorLimit, int32_t depth) {
  TColorQuantizer quantizer(colorLimit, depth);
  quantizer.AddItems(items);
  Colors = quantizer.GetPalette();
  PadWithRandom(colorLimit);
}

TColor32 TColorPallete::GetColor(int32_t index) const {
  ZN_ASSERT(index >= 0);
  ZN_ASSERT(index < int32_t(Colors.size()));
  const TRGBItem& c = Colors[size_t(index)];
  const auto byte = [](float v) { return uint8_t(std::clamp(std::nearbyint(v), 0.0f, 255.0f)); };
  return Color32(byte(c.R), byte(c.G), byte(c.B), byte(c.Extra));
}

// Alpha plays no part. Among equally near entries the lowest index wins, and an empty palette
// gives -1.
int32_t TColorPallete::FindNearest(TColor32 color) const {
  const float r = RedComponent(color), g = GreenComponent(color), b = BlueComponent(color);
  int32_t best = -1;
  float bestDistance = std::numeric_limits<float>::infinity();
  for (size_t i = 0; i < Colors.size(); ++i) {
    const TRGBItem& c = Colors[i];
    const float d = (c.R - r) * (c.R - r) + (c.G - g) * (c.G - g) + (c.B - b) * (c.B - b);
    if (d < bestDistance) {
      bestDistance = d;
      best = int32_t(i);
    }
  }
  return best;
}

// One clustering step: all pixels are assigned against the unchanged entries, and only then does
// each entry move to the mean of its pixels, alpha included. Moving entries during the first loop
// would make the outcome depend on pixel order.
void TColorPallete::Refine(const TColor32* pixels, size_t count) {
  struct TSums {
    double R = 0, G = 0, B = 0, A = 0;
    int32_t Count = 0;
  };
  std::vector<TSums> sums(Colors.size());
  for (size_t i = 0; i < count; ++i) {
    const int32_t e = FindNearest(pixels[i]);
    if (e < 0) return;
    TSums& s = sums[size_t(e)];
    s.R += RedComponent(pixels[i]);
    s.G += GreenComponent(pixels[i]);
    s.B += BlueComponent(pixels[i]);
    s.A += AlphaComponent(pixels[i]);
    ++s.Count;
  }
  for (size_t i = 0; i < Colors.size(); ++i) {
    TRGBItem& c = Colors[i];
    const TSums& s = sums[i];
    c.Count = s.Count;
    // An entry that no pixel chose has no mean, so it gets a new random colour and another chance
    // in the next step.
    if (s.Count == 0) {
      const TRGBItem fresh = RandomItem();
      c.R = fresh.R, c.G = fresh.G, c.B = fresh.B, c.Extra = fresh.Extra;
      continue;
    }
    const double inv = 1.0 / s.Count;
    c.R = float(s.R * inv), c.G = float(s.G * inv), c.B = float(s.B * inv), c.Extra = float(s.A * inv);
  }
}

void RemapToPalette(const TBitmap32& source, const TColorPallete& palette, TBitmap32& result) {
  result.SetSize(source.Width(), source.Height());
  const TColor32* in = source.Bits();
  TColor32* out = result.Bits();
  // Runs of one colour, common in sign artwork, are searched once.
  TColor32 lastRgb = 0, lastOut = 0;
  // Without this flag a picture starting with black would match the initial lastRgb and skip its
  // first search.
  bool haveLast = false;
  for (size_t i = 0, n = size_t(source.Width()) * size_t(source.Height()); i < n; ++i) {
    const TColor32 rgb = in[i] & 0xFFFFFF;
    if (!haveLast || rgb != lastRgb) {
      const int32_t e = palette.FindNearest(rgb);
      // With an empty palette the pixel keeps its own colour.
      lastOut = e < 0 ? rgb : palette.GetColor(e) & 0xFFFFFF;
      lastRgb = rgb;
      haveLast = true;
    }
    out[i] = lastOut | (in[i] & 0xFF000000);
  }
}

void ReduceColorCount(const TBitmap32& source, int32_t count, TColorPallete& palette, TBitmap32& result) {
  // The palette is padded to at least 2 entries, so the refinement below never returns early for
  // want of colours.
  palette.BuildFromBitmap(source, std::clamp(count, 2, 999), kOctreeMaxDepth);
  RemapToPalette(source, palette, result);
  OptimizePalette(source, 1, true, palette, result);
}

void OptimizePalette(const TBitmap32& source, int32_t passes, bool fastSamples, TColorPallete& palette,
                     TBitmap32& result) {
  if (palette.Colors.empty()) return;
  const int32_t w = source.Width(), h = source.Height();
  constexpr size_t kSampleCount = 2000;
  std::vector<TColor32> strip(kSampleCount);
  for (int32_t pass = 0; pass < passes; ++pass) {
    // A fast pass refines on three fresh sets of 2000 random pixels, whatever the picture's size;
    // the full one reads the whole source. An empty picture offers no position to draw.
    if (fastSamples && w > 0 && h > 0) {
      for (int round = 0; round < 3; ++round) {
        for (TColor32& c : strip) {
          // Drawing x in its own statement fixes the order of the two draws, which is unspecified
          // between the arguments of one call.
          const int32_t x = palette.Random().Random(w);
          c = source.Pixel(x, palette.Random().Random(h));
        }
        palette.Refine(strip.data(), strip.size());
      }
    } else {
      palette.Refine(source);
    }
    RemapToPalette(source, palette, result);
  }
}

}  // namespace zn
