/*
 * Checks the ordering of cutting sites so that the travel between the end of one and the start of
 * the next becomes short. A greedy pass goes on to the nearest end and may turn a site round; an
 * improvement pass then reverses stretches of the list within a given window. The IDs given to
 * AddSite show what order came out.
 */
#include "output/cutting/site_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

namespace zn {
namespace {

std::vector<int32_t> Ids(const TSiteList& List) {
  std::vector<int32_t> Result;
  for (int32_t K = 0; K < List.GetCount(); ++K) Result.push_back(List.GetSiteID(K));
  return Result;
}

TEST(SiteList, FewSitesStayAsAdded) {
  TSiteList List;
  List.AddSite({5, 5}, {0, 0}, 1);
  List.AddSite({9, 9}, {0, 1}, 2);
  // Two sites leave nothing to order, so neither moves nor turns.
  List.OrderSitesGreedy();
  EXPECT_EQ(Ids(List), (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(List.GetSite(1)->Reversed, 0);
  EXPECT_EQ(List.GetSite(2), nullptr);
  EXPECT_EQ(List.GetSiteID(-1), -1);
}

TEST(SiteList, GreedyTurnsNearerEndsAndLeavesTheLastAlone) {
  TSiteList List;
  List.AddSite({0, 0}, {10, 0}, 'A');
  List.AddSite({50, 0}, {40, 0}, 'B');
  List.AddSite({11, 0}, {20, 0}, 'C');
  List.OrderSitesGreedy();
  EXPECT_EQ(Ids(List), (std::vector<int32_t>{'A', 'C', 'B'}));
  // From A's end at 10, C at 11 is nearest, then B. Entering B at 40 instead of 50 would be
  // shorter from C's end at 20, yet the last site is not turned.
  EXPECT_EQ(List.GetSite(2)->Reversed, 0);
  List.ImproveOrder(1000, 10);
  EXPECT_EQ(Ids(List), (std::vector<int32_t>{'A', 'C', 'B'}));

  TSiteList Turn;
  Turn.AddSite({0, 0}, {10, 0}, 1);
  Turn.AddSite({30, 0}, {11, 0}, 2);
  Turn.AddSite({100, 0}, {90, 0}, 3);
  Turn.OrderSitesGreedy();
  // From 10, the far end at 11 is nearer than the start at 30, so the site is travelled backwards.
  EXPECT_EQ(Turn.GetSite(1)->Reversed, 1);
  TSiteNode Node = *Turn.GetSite(1);
  Node.Reverse();
  EXPECT_EQ(Node.Reversed, 0);
  EXPECT_EQ(Node.StartPt, (TPoint2D{30, 0}));
}

// Four sites where travelling the middle two backwards saves length.
TSiteList CrossedFour() {
  TSiteList List;
  List.AddSite({0, 0}, {0, 0}, 0);
  List.AddSite({20, 0}, {20, 0}, 1);
  List.AddSite({10, 0}, {10, 0}, 2);
  List.AddSite({30, 0}, {30, 0}, 3);
  return List;
}

TEST(SiteList, WindowBoundsTheExchanges) {
  struct Case {
    int32_t Window;
    std::vector<int32_t> Want;
  };
  for (const Case& C : {Case{2, {0, 1, 2, 3}}, Case{3, {0, 2, 1, 3}}}) {
    TSiteList List = CrossedFour();
    // A negative gain means less travel: the list as added takes 20 + 10 + 20 = 50, the exchanged
    // one 30. The exchange spans positions 0 to 3, so a window of 2 cannot reach it and 3 can.
    EXPECT_LT(List.ExchangeGain(0, 3), 0);
    List.ImproveOrder(1000, C.Window);
    EXPECT_EQ(Ids(List), C.Want) << "window " << C.Window;
  }
}

TEST(SiteList, ImprovementNeverLengthensTheTravel) {
  for (uint32_t Seed = 1; Seed <= 8; ++Seed) {
    std::mt19937 Rng(Seed);
    // Odd seeds use a 4 x 4 grid, so ends coincide and repeat.
    const float Span = Seed % 2 ? 3.0f : 1000.0f;
    std::uniform_real_distribution<float> Coordinate(0, Span);
    auto Point = [&] {
      return Seed % 2 ? TPoint2D{std::floor(Coordinate(Rng) + 0.5f), std::floor(Coordinate(Rng) + 0.5f)}
                      : TPoint2D{Coordinate(Rng), Coordinate(Rng)};
    };
    TSiteList List;
    for (int32_t K = 0; K < 60; ++K) List.AddSite(Point(), Point(), K);
    const double Before = List.TravelLength();
    List.ImproveOrder(1000, 20);
    // Equal length is fine; the small margin covers rounding in the sums.
    EXPECT_LE(List.TravelLength(), Before + 1e-3) << "seed " << Seed;
    List.OrderSitesGreedy();
    const double Greedy = List.TravelLength();
    List.ImproveOrder(1000, 60);
    EXPECT_LE(List.TravelLength(), Greedy + 1e-3);
    // The sorted IDs must again be 0 to 59, which shows that no site was lost or doubled on the
    // way.
    std::vector<int32_t> Sorted = Ids(List);
    std::sort(Sorted.begin(), Sorted.end());
    for (int32_t K = 0; K < 60; ++K) EXPECT_EQ(Sorted[K], K);
  }
}

}  // namespace
}  // namespace zn
