#pragma once
// The colour model of the tracer. The colours of a bitmap, condensed into a
// weighted histogram, are reduced to at most 100 colours (an octree
// quantiser), held as TClusterPal: one TCluster per colour with its mean
// colour and pixel count. The palette estimates how many colours the
// picture really has and is reduced by agglomerative merging (the pair with
// the smallest merge cost is merged until the wanted number remains);
// pixels are then classified to their nearest cluster. Cluster indices are
// the colour indices the raster tracer traces.
#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/bitmap/color32.h"
#include "images/rgb_item.h"

namespace zn {

TRGBItem RGBItemFromColor32(TColor32 c);
TColor32 RGBItemToColor32(const TRGBItem& item);
// Sum += Count-weighted colour of Item; the counts add up.
void AccumulateRGBItem(TRGBItem& sum, const TRGBItem& item);
// Colour and Weight divided by Count when Count is neither 0 nor 1.
void NormalizeRGBItem(TRGBItem& item);
float ColorDist2(const TRGBItem& a, const TRGBItem& b);
// C = A + T (B - A) per channel.
TRGBItem BlendRGB(const TRGBItem& a, const TRGBItem& b, float t);
// Where Q lies between A (0) and B (1), clamped; 0 when A equals B.
float BlendParam(const TRGBItem& a, const TRGBItem& b, const TRGBItem& q);

// Reduces weighted colours (each item's Count is its weight) to at most
// MaxColors mean colours by an octree of 8 bits per channel.
TRGBItemArray QuantizeColors(const TRGBItemArray& items, int32_t maxColors);

class TCluster {
 public:
  TCluster() = default;
  // A merged cluster: copies of the clusters of List with a positive count
  // become its children; its item is their count-weighted mean.
  explicit TCluster(const std::vector<const TCluster*>& list);
  std::unique_ptr<TCluster> Copy() const;

  bool IsLeaf() const { return Children.empty(); }
  void CollectLeaves(std::vector<const TCluster*>& list) const;
  void AccumulateLeaves(TRGBItem& sum) const;
  float SquaredError(const TRGBItem& mean) const;
  // Squared distance of the two means times the squared error of both
  // clusters about the mean they would have merged.
  float MergeCost(const TCluster& other) const;
  bool IsGrey(float tolerance) const;

  TRGBItem Item;
  std::vector<std::unique_ptr<TCluster>> Children;
  TColor32 Color = 0;
};

class TClusterPal {
 public:
  int32_t Count() const { return static_cast<int32_t>(Clusters.size()); }
  void AddColor(const TRGBItem& item);
  void LoadFromItems(const TRGBItemArray& items, int32_t maxColors);
  std::unique_ptr<TClusterPal> Clone() const;
  // $FF00FF00 past the end.
  TColor32 GetColor(int32_t index) const;
  TRGBItem GetItem(int32_t index) const { return Clusters.at(std::size_t(index))->Item; }
  // Ignored outside the range.
  void Delete(int32_t index);
  void DeleteSmall(int32_t maxCount);
  void SortByCount();
  // Nothing for equal or negative indices.
  void MergeClusters(int32_t a, int32_t b);
  // Suggested number of trace colours, 2 to 4.
  int32_t EstimateColorCount() const;
  // Nearest cluster at or after StartIndex; 0 when StartIndex is past the end.
  int32_t FindNearest(const TRGBItem& item, int32_t startIndex) const;
  // Nearest to cluster Index among the others whose bit (i mod 32) is in
  // Mask; 0 when none qualifies.
  int32_t FindNearestInMask(int32_t index, uint32_t mask) const;
  // The nearer end of the pair of clusters whose blend line passes nearest
  // to Item; 0 with fewer than two clusters.
  int32_t FindNearestByBlend(const TRGBItem& item) const;

  std::vector<std::unique_ptr<TCluster>> Clusters;
};

// The pair (A < B) with the smallest merge cost, the first in order on ties;
// (0, 0) and 3.4e38 with fewer than two clusters.
float FindClosestPair(const TClusterPal& pal, int32_t& a, int32_t& b);

}  // namespace zn
