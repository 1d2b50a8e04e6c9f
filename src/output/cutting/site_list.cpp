/*
 * Orders paths so that the moves between them get short. Sites holds the paths in travel order,
 * and both steps rearrange it in place: OrderSitesGreedy builds a first order, then ImproveOrder
 * repeats ImprovePass, which weighs a reversal with ExchangeGain and carries it out with
 * ApplyExchange. The site at index 0 keeps its place and direction throughout, so it fixes where
 * the travel begins.
 */
#include "output/cutting/site_list.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <utility>

namespace zn {

namespace {

double Distance(TPoint2D A, TPoint2D B) { return std::hypot(double(A.X) - B.X, double(A.Y) - B.Y); }

double SquaredDistance(TPoint2D A, TPoint2D B) {
  const double DX = double(A.X) - B.X;
  const double DY = double(A.Y) - B.Y;
  return DX * DX + DY * DY;
}

}  // namespace

void TSiteNode::Reverse() {
  std::swap(StartPt, EndPt);
  Reversed ^= 1;
}

void TSiteList::AddSite(TPoint2D StartPt, TPoint2D EndPt, int32_t ID) {
  // The node stores the end point before the start point, hence the swapped order of the values.
  Sites.push_back({ID, EndPt, StartPt, 0});
}

const TSiteNode* TSiteList::GetSite(int32_t Index) const {
  return Index >= 0 && Index < GetCount() ? &Sites[Index] : nullptr;
}

int32_t TSiteList::GetSiteID(int32_t Index) const {
  const TSiteNode* Node = GetSite(Index);
  return Node ? Node->ID : -1;
}

void TSiteList::OrderSitesGreedy() {
  const int32_t N = GetCount();
  if (N < 3) return;
  for (int32_t K = 1; K <= N - 2; ++K) {
    const TPoint2D From = Sites[K - 1].EndPt;
    double BestValue = 1e300;
    int32_t BestIndex = K;
    bool BestByEnd = false;
    for (int32_t C = K; C < N; ++C) {
      const double ToStart = SquaredDistance(From, Sites[C].StartPt);
      const double ToEnd = SquaredDistance(From, Sites[C].EndPt);
      // On a tie the site keeps its direction. Squared distances suffice here because only their
      // order matters.
      const bool ByEnd = ToEnd < ToStart;
      const double Value = ByEnd ? ToEnd : ToStart;
      if (Value < BestValue) {
        BestValue = Value;
        BestIndex = C;
        BestByEnd = ByEnd;
      }
    }
    std::swap(Sites[K], Sites[BestIndex]);
    if (BestByEnd) Sites[K].Reverse();
  }
}

// The result is new length minus old length, so a negative value is a saving. Only the two moves
// at the ends of the run change. If First ends at x = 0, Next starts at 10, Before ends at 1 and
// Last starts at 11, the moves shrink from 10 + 10 to 1 + 1 and the result is -18.
float TSiteList::ExchangeGain(int32_t I, int32_t J) const {
  const TSiteNode& First = Sites[I];
  const TSiteNode& Next = Sites[I + 1];
  const TSiteNode& Before = Sites[J - 1];
  const TSiteNode& Last = Sites[J];
  return static_cast<float>(Distance(First.EndPt, Before.EndPt) +
                            Distance(Next.StartPt, Last.StartPt) -
                            Distance(First.EndPt, Next.StartPt) -
                            Distance(Before.EndPt, Last.StartPt));
}

void TSiteList::ApplyExchange(int32_t I, int32_t J) {
  std::reverse(Sites.begin() + I + 1, Sites.begin() + J);
  // Reversing the order alone is not enough: each site in the run must also be travelled the other
  // way, or the lengths ExchangeGain worked out would not hold.
  for (int32_t K = I + 1; K < J; ++K) Sites[K].Reverse();
}

bool TSiteList::ImprovePass(bool Forward, int32_t Window) {
  const int32_t N = GetCount();
  bool Changed = false;
  for (int32_t I = 0; I <= N - 3; ++I) {
    // J runs from I + 3 to M. With 10 sites, I = 2 and Window = 5, M is 7 and J takes 5, 6, 7, or
    // 7, 6, 5 when not Forward. A Window below 3 tries nothing.
    const int32_t M = std::min(N - 1, I + Window);
    if (M < I + 3) continue;
    for (int32_t Step = 0; Step <= M - (I + 3); ++Step) {
      const int32_t J = Forward ? I + 3 + Step : M - Step;
      // The small margin keeps exchanges that gain nothing, or only rounding noise, from counting
      // as changes and prolonging ImproveOrder.
      if (ExchangeGain(I, J) < -0.000001f) {
        ApplyExchange(I, J);
        Changed = true;
      }
    }
  }
  return Changed;
}

void TSiteList::ImproveOrder(int32_t TimeLimit, int32_t Window) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point Start = Clock::now();
  bool Forward = true;
  while (ImprovePass(Forward, Window)) {
    const double Elapsed = std::chrono::duration<double, std::milli>(Clock::now() - Start).count();
    // The time is checked between passes only, so one full pass runs even with a limit of 0.
    if (Elapsed > TimeLimit) break;
    Forward = !Forward;
  }
}

double TSiteList::TravelLength() const {
  double Total = 0;
  for (int32_t K = 1; K < GetCount(); ++K) Total += Distance(Sites[K - 1].EndPt, Sites[K].StartPt);
  return Total;
}

}  // namespace zn
