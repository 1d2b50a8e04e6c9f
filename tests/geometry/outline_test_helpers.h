#pragma once
// Fixtures shared by the outline tests: measuring the area a curve fills.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "geometry/curve/geo_curve.h"

namespace zn::test {

// The area that Curve fills under the non-zero winding rule, as a printer or
// a cutter sees it: its contours flattened into polygons and measured along
// horizontal scan lines Step apart.
inline double FilledArea(const TGeoCurve& curve, float step = 0.05f) {
  const TGeoCurvePtr flat = curve.MakePolylineCopy(nullptr, 0.005f);
  struct TEdge {
    TPoint2D A, B;
  };
  std::vector<TEdge> edges;
  for (int32_t i = 0; i < flat->GetContourCount(); ++i) {
    const TGeoContour* c = flat->GetContour(i);
    for (int32_t k = c->FirstIndex; k <= c->LastIndex; ++k) {
      const int32_t next = k < c->LastIndex ? k + 1 : c->FirstIndex;
      edges.push_back({flat->GetWorldPoint(k), flat->GetWorldPoint(next)});
    }
  }
  const TRect2D r = flat->GetBounds();
  struct TCrossing {
    double X;
    int Dir;
  };
  std::vector<TCrossing> row;
  double area = 0;
  for (double y = r.Top + step / 2; y < r.Bottom; y += step) {
    row.clear();
    for (const TEdge& e : edges) {
      const double y0 = e.A.Y, y1 = e.B.Y;
      if ((y0 <= y) == (y1 <= y)) continue;
      const double x = e.A.X + (y - y0) / (y1 - y0) * (static_cast<double>(e.B.X) - e.A.X);
      row.push_back({x, y1 > y0 ? 1 : -1});
    }
    std::sort(row.begin(), row.end(), [](const TCrossing& a, const TCrossing& b) { return a.X < b.X; });
    int winding = 0;
    for (size_t i = 0; i + 1 < row.size(); ++i) {
      winding += row[i].Dir;
      if (winding != 0) area += (row[i + 1].X - row[i].X) * step;
    }
  }
  return area;
}

}  // namespace zn::test
