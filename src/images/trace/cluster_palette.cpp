/*
 * Reduces a weighted set of colours to a few clusters and matches colours against them. Quantised
 * colours enter the palette as leaf clusters. FindClosestPair then names the cheapest pair, and
 * MergeClusters replaces it with one cluster holding copies of the leaves of both, so costs are
 * still measured against the quantised colours after many merges. A cluster's index is just its
 * place in Clusters: merging, deleting and sorting shift it, so an index or pair must be looked up
 * again after any of them.
 */
#include "images/trace/cluster_palette.h"

#include "images/filters/colour_quantiser.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace zn {

// Alpha is dropped. Count 1 gives the item the weight of one pixel when it is accumulated.
TRGBItem RGBItemFromColor32(TColor32 c) {
  TRGBItem item;
  item.R = RedComponent(c);
  item.G = GreenComponent(c);
  item.B = BlueComponent(c);
  item.Count = 1;
  return item;
}

TColor32 RGBItemToColor32(const TRGBItem& item) {
  // Rounding comes before the clamp, so 255.4 and 300 both end as 255 and the conversion to a byte
  // cannot wrap.
  auto channel = [](float v) { return uint8_t(std::clamp(std::nearbyint(v), 0.0f, 255.0f)); };
  return Color32(channel(item.R), channel(item.G), channel(item.B));
}

// Item must hold a mean, while Sum holds raw totals until NormalizeRGBItem. Red 10 with count 3
// and red 20 with count 1 add up to 50 with count 4, a mean of 12.5.
void AccumulateRGBItem(TRGBItem& sum, const TRGBItem& item) {
  sum.R += float(item.Count) * item.R;
  sum.G += float(item.Count) * item.G;
  sum.B += float(item.Count) * item.B;
  sum.Count += item.Count;
}

void NormalizeRGBItem(TRGBItem& item) {
  // Count stays as it is, so a second call on the same item would divide again.
  if (item.Count == 0 || item.Count == 1) return;
  const float n = float(item.Count);
  item.R /= n;
  item.G /= n;
  item.B /= n;
  item.Weight /= n;
}

float ColorDist2(const TRGBItem& a, const TRGBItem& b) {
  const float dr = a.R - b.R, dg = a.G - b.G, db = a.B - b.B;
  return dr * dr + dg * dg + db * db;
}

TRGBItem BlendRGB(const TRGBItem& a, const TRGBItem& b, float t) {
  TRGBItem c;
  c.R = t * b.R + (1 - t) * a.R;
  c.G = t * b.G + (1 - t) * a.G;
  c.B = t * b.B + (1 - t) * a.B;
  return c;
}

float BlendParam(const TRGBItem& a, const TRGBItem& b, const TRGBItem& q) {
  const double av[3] = {a.R / 255.0, a.G / 255.0, a.B / 255.0};
  const double bv[3] = {b.R / 255.0, b.G / 255.0, b.B / 255.0};
  const double qv[3] = {q.R / 255.0, q.G / 255.0, q.B / 255.0};
  double d[3], len2 = 0;
  for (int k = 0; k < 3; ++k) {
    d[k] = bv[k] - av[k];
    len2 += d[k] * d[k];
  }
  // Equal ends give no direction to project on, and the divisions by the length below would fail.
  if (len2 == 0) return 0;
  const double len = std::sqrt(len2);
  double along = 0;
  for (int k = 0; k < 3; ++k) along += (qv[k] - av[k]) * d[k] / len;
  double sumW = 0, sumWT = 0;
  for (int k = 0; k < 3; ++k) {
    // X is Q with its part along A-B taken out; for a Q on the line it is A itself.
    const double x = qv[k] - along * d[k] / len;
    const double span = bv[k] - x;
    // A channel without span gets weight 0, so its T does not matter. From black to (255, 0, 0), Q
    // = (51, 0, 0) gives 0.2. Q = (51, 51, 0) has spans 1 and -0.2 with T 0.2 and 0, hence 0.2 /
    // 1.2, about 0.167.
    const double t = span != 0 ? (qv[k] - x) / span : 0;
    sumW += std::abs(span);
    sumWT += std::abs(span) * t;
  }
  return sumW == 0 ? 0.0f : float(std::clamp(sumWT / sumW, 0.0, 1.0));
}

// ---- Octree quantiser ------------------------------------------------------------

TRGBItemArray QuantizeColors(const TRGBItemArray& items, int32_t maxColors) {
  TColorQuantizer quantizer(std::max(maxColors, 1), kOctreeMaxDepth);
  quantizer.AddItems(items);
  TRGBItemArray leaves = quantizer.GetPalette();
  // A leaf without pixels would become a palette colour that stands for nothing, so the result may
  // be shorter than the quantiser's palette.
  std::erase_if(leaves, [](const TRGBItem& item) { return item.Count <= 0; });
  return leaves;
}

// ---- Clusters ----------------------------------------------------------------------

TCluster::TCluster(const std::vector<const TCluster*>& list) {
  for (const TCluster* c : list) {
    if (c->Item.Count <= 0) continue;
    // Children are deep copies, so the clusters in the list may be freed afterwards.
    Children.push_back(c->Copy());
    AccumulateRGBItem(Item, c->Item);
  }
  // Count keeps the total, which gives the merged cluster its full weight in later sums. Color has
  // to follow, as it needs the mean and not the raw totals.
  NormalizeRGBItem(Item);
  Color = RGBItemToColor32(Item);
}

std::unique_ptr<TCluster> TCluster::Copy() const {
  auto c = std::make_unique<TCluster>();
  c->Item = Item;
  c->Color = Color;
  for (const auto& k : Children) c->Children.push_back(k->Copy());
  return c;
}

// The pointers are borrowed from this tree and are valid only while it lives.
void TCluster::CollectLeaves(std::vector<const TCluster*>& list) const {
  if (IsLeaf()) {
    list.push_back(this);
    return;
  }
  for (const auto& k : Children) k->CollectLeaves(list);
}

// Adds raw totals; the caller normalises once, after the last cluster has been added.
void TCluster::AccumulateLeaves(TRGBItem& sum) const {
  if (IsLeaf()) {
    AccumulateRGBItem(sum, Item);
    return;
  }
  for (const auto& k : Children) k->AccumulateLeaves(sum);
}

float TCluster::SquaredError(const TRGBItem& mean) const {
  // A leaf counts as if all its pixels had its mean colour, as the spread inside it is not
  // recorded.
  if (IsLeaf()) return float(Item.Count) * ColorDist2(Item, mean);
  float sum = 0;
  for (const auto& k : Children) sum += k->SquaredError(mean);
  return sum;
}

// Starts again from the leaves, not from the two means. Leaves of red 0 with count 3 and red 4
// with count 1 merge to red 1: the error is 3 * 1 + 1 * 9 = 12, the squared distance 16, the cost
// 192. Small clusters are therefore cheap to merge.
float TCluster::MergeCost(const TCluster& other) const {
  TRGBItem merged;
  AccumulateLeaves(merged);
  other.AccumulateLeaves(merged);
  NormalizeRGBItem(merged);
  const float error = SquaredError(merged) + other.SquaredError(merged);
  return ColorDist2(Item, other.Item) * error;
}

bool TCluster::IsGrey(float tolerance) const {
  const float mean = (Item.R + Item.G + Item.B) / 3;
  return std::abs(Item.R - mean) <= tolerance && std::abs(Item.G - mean) <= tolerance &&
         std::abs(Item.B - mean) <= tolerance;
}

// ---- Palette -----------------------------------------------------------------------

void TClusterPal::AddColor(const TRGBItem& item) {
  auto c = std::make_unique<TCluster>();
  c->Item = item;
  c->Color = RGBItemToColor32(item);
  Clusters.push_back(std::move(c));
}

void TClusterPal::LoadFromItems(const TRGBItemArray& items, int32_t maxColors) {
  Clusters.clear();
  for (const TRGBItem& item : QuantizeColors(items, maxColors)) AddColor(item);
}

std::unique_ptr<TClusterPal> TClusterPal::Clone() const {
  auto pal = std::make_unique<TClusterPal>();
  for (const auto& c : Clusters) pal->Clusters.push_back(c->Copy());
  return pal;
}

TColor32 TClusterPal::GetColor(int32_t index) const {
  return index >= 0 && index < Count() ? Clusters[std::size_t(index)]->Color : 0xFF00FF00u;
}

void TClusterPal::Delete(int32_t index) {
  if (index >= 0 && index < Count()) Clusters.erase(Clusters.begin() + index);
}

void TClusterPal::DeleteSmall(int32_t maxCount) {
  // A cluster of exactly MaxCount pixels goes too.
  std::erase_if(Clusters, [maxCount](const auto& c) { return c->Item.Count <= maxCount; });
}

void TClusterPal::SortByCount() {
  // Stable, so clusters of equal count keep their order and the merging sequence is repeatable.
  std::stable_sort(Clusters.begin(), Clusters.end(),
                   [](const auto& a, const auto& b) { return a->Item.Count > b->Item.Count; });
}

float FindClosestPair(const TClusterPal& pal, int32_t& a, int32_t& b) {
  // The (0, 0) left when no pair is found is one that MergeClusters ignores.
  a = b = 0;
  float best = 3.4e38f;
  for (int32_t i = 0; i < pal.Count(); ++i)
    for (int32_t j = i + 1; j < pal.Count(); ++j) {
      const float cost = pal.Clusters[std::size_t(i)]->MergeCost(*pal.Clusters[std::size_t(j)]);
      if (cost < best) {
        best = cost;
        a = i;
        b = j;
      }
    }
  return best;
}

void TClusterPal::MergeClusters(int32_t a, int32_t b) {
  if (a == b || a < 0 || b < 0) return;
  // With A the lower index, erasing B first leaves A's position valid.
  if (a > b) std::swap(a, b);
  // The larger index is checked first: if it is past the end, at() throws before the palette has
  // changed.
  std::unique_ptr<TCluster> hi = std::move(Clusters.at(std::size_t(b)));
  std::unique_ptr<TCluster> lo = std::move(Clusters.at(std::size_t(a)));
  Clusters.erase(Clusters.begin() + b);
  Clusters.erase(Clusters.begin() + a);
  std::vector<const TCluster*> leaves;
  lo->CollectLeaves(leaves);
  hi->CollectLeaves(leaves);
  // Lo and Hi must live until here, as the leaves point into them. Passing leaves keeps the merged
  // tree one level deep.
  Clusters.push_back(std::make_unique<TCluster>(leaves));
  SortByCount();
}

int32_t TClusterPal::EstimateColorCount() const {
  int64_t total = 0, grey = 0;
  for (const auto& c : Clusters) {
    total += c->Item.Count;
    if (c->IsGrey(20)) grey += c->Item.Count;
  }
  if (double(grey) > 0.99 * double(total)) return 2;
  // A small palette is its own estimate, so 0, 1 or 5 can be returned here.
  if (Count() < 6) return Count();
  // Coloured clusters are counted until they and the grey ones pass 95% of the pixels. With 1000
  // pixels, 300 of them grey, the limit is 650; coloured clusters of 400, 200 and 100 run to 400,
  // 600 and 700, so two are added and the result is 4. The clusters are taken as they stand, so
  // the result depends on their order.
  const int64_t limit = int64_t(std::nearbyint(double(total) * 0.95 - double(grey)));
  if (limit < 0) return 2;
  int32_t result = 2;
  int64_t running = 0;
  for (const auto& c : Clusters) {
    if (c->IsGrey(20)) continue;
    running += c->Item.Count;
    if (running > limit) break;
    ++result;
  }
  return std::min(result, 4);
}

int32_t TClusterPal::FindNearest(const TRGBItem& item, int32_t startIndex) const {
  if (startIndex >= Count()) return 0;
  int32_t best = std::max(startIndex, 0);
  float bestDist = ColorDist2(item, Clusters[std::size_t(best)]->Item);
  for (int32_t i = best + 1; i < Count(); ++i) {
    const float d = ColorDist2(item, Clusters[std::size_t(i)]->Item);
    if (d < bestDist) {
      bestDist = d;
      best = i;
    }
  }
  return best;
}

int32_t TClusterPal::FindNearestInMask(int32_t index, uint32_t mask) const {
  const TRGBItem& own = Clusters.at(std::size_t(index))->Item;
  int32_t best = 0;
  float bestDist = 0;
  bool found = false;
  for (int32_t i = 0; i < Count(); ++i) {
    // Clusters 32 apart share a bit: bit 1 admits clusters 1 and 33.
    if (i == index || !(mask & (1u << (i % 32)))) continue;
    const float d = ColorDist2(own, Clusters[std::size_t(i)]->Item);
    if (!found || d < bestDist) {
      found = true;
      bestDist = d;
      best = i;
    }
  }
  return best;
}

int32_t TClusterPal::FindNearestByBlend(const TRGBItem& item) const {
  int32_t best = 0;
  // Above any squared distance of 8-bit colours, which is at most 3 * 255^2 = 195075.
  double bestDist = 2147483648.0;
  for (int32_t i = 0; i < Count(); ++i)
    for (int32_t j = i + 1; j < Count(); ++j) {
      const TRGBItem& a = Clusters[std::size_t(i)]->Item;
      const TRGBItem& b = Clusters[std::size_t(j)]->Item;
      const float t = BlendParam(a, b, item);
      const double d = ColorDist2(item, BlendRGB(a, b, t));
      if (d < bestDist) {
        bestDist = d;
        // Red 200 between red 0 and red 255 has T of about 0.78 and goes to the second cluster.
        best = t >= 0.5f ? j : i;
      }
    }
  return best;
}

}  // namespace zn
