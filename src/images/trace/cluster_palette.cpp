#include "images/trace/cluster_palette.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace zn {

TRGBItem RGBItemFromColor32(TColor32 c) {
  TRGBItem item;
  item.R = RedComponent(c);
  item.G = GreenComponent(c);
  item.B = BlueComponent(c);
  item.Count = 1;
  return item;
}

TColor32 RGBItemToColor32(const TRGBItem& item) {
  auto channel = [](float v) { return uint8_t(std::clamp(std::nearbyint(v), 0.0f, 255.0f)); };
  return Color32(channel(item.R), channel(item.G), channel(item.B));
}

void AccumulateRGBItem(TRGBItem& sum, const TRGBItem& item) {
  sum.R += float(item.Count) * item.R;
  sum.G += float(item.Count) * item.G;
  sum.B += float(item.Count) * item.B;
  sum.Count += item.Count;
}

void NormalizeRGBItem(TRGBItem& item) {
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
  if (len2 == 0) return 0;
  const double len = std::sqrt(len2);
  double along = 0;
  for (int k = 0; k < 3; ++k) along += (qv[k] - av[k]) * d[k] / len;
  double sumW = 0, sumWT = 0;
  for (int k = 0; k < 3; ++k) {
    const double x = qv[k] - along * d[k] / len;
    const double span = bv[k] - x;
    const double t = span != 0 ? (qv[k] - x) / span : 0;
    sumW += std::abs(span);
    sumWT += std::abs(span) * t;
  }
  return sumW == 0 ? 0.0f : float(std::clamp(sumWT / sumW, 0.0, 1.0));
}

// ---- Octree quantiser ------------------------------------------------------------

namespace {

struct TOctNode {
  double R = 0, G = 0, B = 0;
  int64_t Count = 0;
  std::unique_ptr<TOctNode> Kids[8];
  bool Leaf = false;
  int32_t KidCount = 0;
};

class TOctree {
 public:
  void Insert(uint8_t r, uint8_t g, uint8_t b, int64_t count, int32_t maxColors) {
    TOctNode* n = &root_;
    for (int32_t level = 0; level < 8 && !n->Leaf; ++level) {
      const int32_t shift = 7 - level;
      const int32_t k = (((r >> shift) & 1) << 2) | (((g >> shift) & 1) << 1) | ((b >> shift) & 1);
      if (!n->Kids[k]) {
        n->Kids[k] = std::make_unique<TOctNode>();
        ++n->KidCount;
        if (level == 7) {
          n->Kids[k]->Leaf = true;
          ++leaves_;
        }
      }
      n = n->Kids[k].get();
    }
    n->R += double(r) * double(count);
    n->G += double(g) * double(count);
    n->B += double(b) * double(count);
    n->Count += count;
    while (leaves_ > maxColors && Reduce()) {
    }
  }

  TRGBItemArray Leaves() const {
    TRGBItemArray out;
    Collect(root_, out);
    return out;
  }

 private:
  static void Sum(TOctNode& n) {
    for (auto& k : n.Kids)
      if (k) {
        Sum(*k);
        n.R += k->R;
        n.G += k->G;
        n.B += k->B;
        n.Count += k->Count;
      }
  }

  // Folds the children of the deepest inner node with the smallest count
  // (whose children are all leaves) into it.
  bool Reduce() {
    TOctNode* best = nullptr;
    int32_t bestDepth = -1;
    int64_t bestCount = 0;
    Find(root_, 0, best, bestDepth, bestCount);
    if (!best) return false;
    for (auto& k : best->Kids)
      if (k) {
        best->R += k->R;
        best->G += k->G;
        best->B += k->B;
        best->Count += k->Count;
        k.reset();
      }
    leaves_ -= best->KidCount - 1;
    best->KidCount = 0;
    best->Leaf = true;
    return true;
  }

  static void Find(TOctNode& n, int32_t depth, TOctNode*& best, int32_t& bestDepth, int64_t& bestCount) {
    if (n.Leaf) return;
    bool allLeaves = n.KidCount > 0;
    int64_t count = 0;
    for (auto& k : n.Kids)
      if (k) {
        if (!k->Leaf) allLeaves = false;
        count += k->Count;
        Find(*k, depth + 1, best, bestDepth, bestCount);
      }
    if (allLeaves && (depth > bestDepth || (depth == bestDepth && count < bestCount))) {
      best = &n;
      bestDepth = depth;
      bestCount = count;
    }
  }

  static void Collect(const TOctNode& n, TRGBItemArray& out) {
    if (n.Leaf) {
      if (n.Count <= 0) return;
      TRGBItem item;
      item.R = float(n.R / double(n.Count));
      item.G = float(n.G / double(n.Count));
      item.B = float(n.B / double(n.Count));
      item.Index = -1;
      item.Count = int32_t(std::min<int64_t>(n.Count, INT32_MAX));
      out.push_back(item);
      return;
    }
    for (const auto& k : n.Kids)
      if (k) Collect(*k, out);
  }

  TOctNode root_;
  int32_t leaves_ = 0;
};

}  // namespace

TRGBItemArray QuantizeColors(const TRGBItemArray& items, int32_t maxColors) {
  TOctree tree;
  maxColors = std::max(maxColors, 1);
  for (const TRGBItem& item : items) {
    if (item.Count <= 0) continue;
    const TColor32 c = RGBItemToColor32(item);
    tree.Insert(RedComponent(c), GreenComponent(c), BlueComponent(c), item.Count, maxColors);
  }
  return tree.Leaves();
}

// ---- Clusters ----------------------------------------------------------------------

TCluster::TCluster(const std::vector<const TCluster*>& list) {
  for (const TCluster* c : list) {
    if (c->Item.Count <= 0) continue;
    Children.push_back(c->Copy());
    AccumulateRGBItem(Item, c->Item);
  }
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

void TCluster::CollectLeaves(std::vector<const TCluster*>& list) const {
  if (IsLeaf()) {
    list.push_back(this);
    return;
  }
  for (const auto& k : Children) k->CollectLeaves(list);
}

void TCluster::AccumulateLeaves(TRGBItem& sum) const {
  if (IsLeaf()) {
    AccumulateRGBItem(sum, Item);
    return;
  }
  for (const auto& k : Children) k->AccumulateLeaves(sum);
}

float TCluster::SquaredError(const TRGBItem& mean) const {
  if (IsLeaf()) return float(Item.Count) * ColorDist2(Item, mean);
  float sum = 0;
  for (const auto& k : Children) sum += k->SquaredError(mean);
  return sum;
}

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
  std::erase_if(Clusters, [maxCount](const auto& c) { return c->Item.Count <= maxCount; });
}

void TClusterPal::SortByCount() {
  std::stable_sort(Clusters.begin(), Clusters.end(),
                   [](const auto& a, const auto& b) { return a->Item.Count > b->Item.Count; });
}

float FindClosestPair(const TClusterPal& pal, int32_t& a, int32_t& b) {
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
  if (a > b) std::swap(a, b);
  std::unique_ptr<TCluster> hi = std::move(Clusters.at(std::size_t(b)));
  std::unique_ptr<TCluster> lo = std::move(Clusters.at(std::size_t(a)));
  Clusters.erase(Clusters.begin() + b);
  Clusters.erase(Clusters.begin() + a);
  std::vector<const TCluster*> leaves;
  lo->CollectLeaves(leaves);
  hi->CollectLeaves(leaves);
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
  if (Count() < 6) return Count();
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
  double bestDist = 2147483648.0;
  for (int32_t i = 0; i < Count(); ++i)
    for (int32_t j = i + 1; j < Count(); ++j) {
      const TRGBItem& a = Clusters[std::size_t(i)]->Item;
      const TRGBItem& b = Clusters[std::size_t(j)]->Item;
      const float t = BlendParam(a, b, item);
      const double d = ColorDist2(item, BlendRGB(a, b, t));
      if (d < bestDist) {
        bestDist = d;
        best = t >= 0.5f ? j : i;
      }
    }
  return best;
}

}  // namespace zn
