#pragma once
// Travel order of open paths: each path (a site) is known by its start and
// end points and an ID and may be travelled either way. The order is built
// greedily by nearest end, then improved by reversing runs of sites.
#include <cstdint>
#include <vector>

#include "geometry/vector2d.h"

namespace zn {

struct TSiteNode {
  int32_t ID = 0;
  TPoint2D EndPt;
  TPoint2D StartPt;
  uint8_t Reversed = 0;  // toggled every time the node is turned round

  void Reverse();
};

class TSiteList {
 public:
  void AddSite(TPoint2D StartPt, TPoint2D EndPt, int32_t ID);
  int32_t GetCount() const { return static_cast<int32_t>(Sites.size()); }
  // Null, respectively -1, for an index out of range.
  const TSiteNode* GetSite(int32_t Index) const;
  int32_t GetSiteID(int32_t Index) const;

  void OrderSitesGreedy();
  // Improves until a pass changes nothing or TimeLimit milliseconds have
  // passed; each pass tries exchanges (i, j) with i + 3 <= j <= i + Window.
  void ImproveOrder(int32_t TimeLimit, int32_t Window);

  // The gain of travelling the sites I + 1 .. J - 1 backwards (J >= I + 3).
  float ExchangeGain(int32_t I, int32_t J) const;
  void ApplyExchange(int32_t I, int32_t J);
  // Total length of the moves between consecutive sites.
  double TravelLength() const;

  std::vector<TSiteNode> Sites;

 private:
  bool ImprovePass(bool Forward, int32_t Window);
};

}  // namespace zn
