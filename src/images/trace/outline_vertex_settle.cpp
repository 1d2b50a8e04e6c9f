#include "images/trace/outline_vertex_settle.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace zn {

TPlacement PlacePixels(std::span<const TPoint> path, int32_t first, int32_t last, const TPoint2D& a,
                       const TPoint2D& b, double clearance) {
  TPlacement placed;
  // In half pixels a centre C lies EX C.Y - EY C.X - Origin to the right of
  // the edge (times its length).
  const double ex = double(b.X) - a.X, ey = double(b.Y) - a.Y;
  const double origin = 2 * (ex * a.Y - ey * a.X), margin = 2 * clearance * std::sqrt(ex * ex + ey * ey);
  auto place = [&](int32_t x, int32_t y, double sign) {
    const double side = sign * (ex * y - ey * x - origin);
    placed.Wrong += side < 0;
    placed.Close += (side >= 0) & (side < margin);
  };
  for (int32_t k = first; k < last; ++k) {
    const TPoint& p = path[std::size_t(k)];
    const TPoint& q = path[std::size_t(k) + 1];
    // In half pixels: the step's middle, and the way to its right.
    const int32_t mx = p.X + q.X, my = p.Y + q.Y, rx = p.Y - q.Y, ry = q.X - p.X;
    place(mx + rx, my + ry, 1);
    place(mx - rx, my - ry, -1);
  }
  return placed;
}

namespace {

constexpr int32_t kSettleSteps = 4;
constexpr float kSettleStep = 0.5f / kSettleSteps;
constexpr int32_t kSettleSweeps = 2;
constexpr double kSettleClearance = 0.02;

// The pixels beside the steps of a vertex's two edges as a move of the
// vertex places them, the far ends staying put: a pixel's side (its
// distance from its edge on its own side, times the edge's length) is
// linear in the move U from the vertex's corner, GX U.X + GY U.Y + Offset,
// and it is close below the clearance times the edge's present length.
// Only the pixels whose place some move within half a pixel can change are
// kept; the others are counted once.
class TVertexMove {
 public:
  static constexpr int32_t kSide = 2 * kSettleSteps + 1;  // moves along a side of the grid

  void Reset(const TPoint& corner) {
    corner_ = corner;
    fixed_ = {};
    sides_.clear();
  }

  // The edge from the vertex at Now to Far (or, for an In edge, from Far to
  // the vertex) over corners First..Last.
  void AddEdge(bool in, std::span<const TPoint> path, int32_t first, int32_t last, const TPoint2D& now,
               const TPoint2D& far) {
    const float farX = far.X - float(corner_.X), farY = far.Y - float(corner_.Y);
    const float margin = float(kSettleClearance) * std::sqrt((now.X - far.X) * (now.X - far.X) +
                                                             (now.Y - far.Y) * (now.Y - far.Y));
    for (int32_t k = first; k < last; ++k) {
      const TPoint& p = path[std::size_t(k)];
      const TPoint& q = path[std::size_t(k) + 1];
      const float mx = float(p.X + q.X - 2 * corner_.X) / 2, my = float(p.Y + q.Y - 2 * corner_.Y) / 2;
      const float rx = float(p.Y - q.Y) / 2, ry = float(q.X - p.X) / 2;
      for (const float sign : {1.0f, -1.0f}) {
        const float s = in ? sign : -sign;
        const float dx = mx + sign * rx - farX, dy = my + sign * ry - farY;
        const TSide side{s * dy, -s * dx, -s * (farX * dy - farY * dx), margin};
        const float swing = (std::abs(side.GX) + std::abs(side.GY)) / 2;
        if (side.Offset - swing >= margin) continue;
        if (side.Offset + swing < 0) ++fixed_.Wrong;
        else sides_.push_back(side);
      }
    }
  }

  // The pixels as the edges place them with the vertex moved by U.
  TPlacement Place(float ux, float uy) const {
    TPlacement placed = fixed_;
    for (const TSide& s : sides_) {
      const float side = s.GX * ux + s.GY * uy + s.Offset;
      placed.Wrong += side < 0;
      placed.Close += (side >= 0) & (side < s.Margin);
    }
    return placed;
  }

  // Place for every move of the grid, in eighths of a pixel: Grid[I][J]
  // for the move ((I - 4) / 8, (J - 4) / 8). Along a column of the grid a
  // pixel's side rises or falls steadily, so it is wrong and close over
  // two runs of the column, counted at their ends.
  void PlaceGrid(TPlacement (&grid)[kSide][kSide]) const {
    int32_t wrong[kSide][kSide + 1] = {}, close[kSide][kSide + 1] = {};
    auto runs = [](int32_t (&counts)[kSide + 1], int32_t from, int32_t to) {
      ++counts[from];
      --counts[to];
    };
    for (const TSide& s : sides_) {
      const float perRow = s.GY * kSettleStep;
      for (int32_t i = 0; i < kSide; ++i) {
        const float base = s.GX * float(i - kSettleSteps) * kSettleStep + s.Offset;
        if (perRow == 0) {
          if (base < 0) runs(wrong[i], 0, kSide);
          else if (base < s.Margin) runs(close[i], 0, kSide);
          continue;
        }
        // The grid row where the side passes T.
        auto at = [&](float t) { return float(kSettleSteps) + (t - base) / perRow; };
        if (perRow > 0) {
          const int32_t right = FirstRowAtOrAbove(at(0)), clear = FirstRowAtOrAbove(at(s.Margin));
          runs(wrong[i], 0, right);
          runs(close[i], right, std::max(right, clear));
        } else {
          const int32_t wrongFrom = FirstRowAbove(at(0)), closeFrom = FirstRowAbove(at(s.Margin));
          runs(wrong[i], wrongFrom, kSide);
          runs(close[i], std::min(closeFrom, wrongFrom), wrongFrom);
        }
      }
    }
    for (int32_t i = 0; i < kSide; ++i) {
      int32_t w = 0, c = 0;
      for (int32_t j = 0; j < kSide; ++j) {
        w += wrong[i][j], c += close[i][j];
        grid[i][j] = {fixed_.Wrong + w, fixed_.Close + c};
      }
    }
  }

 private:
  struct TSide {
    float GX, GY, Offset, Margin;
  };
  // The first grid row at or above (above) row J, within 0..kSide; J is
  // clamped first, so that truncation rounds down.
  static int32_t FirstRowAtOrAbove(float j) {
    const float c = std::clamp(j, -1.0f, float(kSide));
    const int32_t below = int32_t(c + 2) - 2;
    return std::clamp(below + (float(below) < c), 0, kSide);
  }
  static int32_t FirstRowAbove(float j) {
    const float c = std::clamp(j, -1.0f, float(kSide));
    return std::clamp(int32_t(c + 2) - 1, 0, kSide);
  }
  TPoint corner_;
  TPlacement fixed_;
  std::vector<TSide> sides_;
};

// A vertex moved by U from its corner onto a pixel centre: the arc round
// it cuts the centre off whichever way its edges leave.
bool OnCentre(float ux, float uy) { return std::abs(ux) == 0.5f && std::abs(uy) == 0.5f; }

}  // namespace

std::vector<TPlacement> SettleVertices(std::span<const TPoint> path, std::span<const int32_t> corners,
                                       std::vector<TPoint2D>& vertices, bool closed, const std::vector<bool>& fresh) {
  const std::size_t edges = corners.size() - 1;
  auto endOf = [&](std::size_t e) { return (e + 1) % vertices.size(); };
  auto place = [&](std::size_t e) {
    return PlacePixels(path, corners[e], corners[e + 1], vertices[e], vertices[endOf(e)], kSettleClearance);
  };
  std::vector<TPlacement> placed(edges);
  for (std::size_t e = 0; e < edges; ++e)
    if (fresh[e] || fresh[endOf(e)]) placed[e] = place(e);
  TVertexMove move;
  TPlacement grid[TVertexMove::kSide][TVertexMove::kSide];
  for (int32_t sweep = 0; sweep < kSettleSweeps; ++sweep)
    for (std::size_t v = closed ? 0 : 1; v < edges; ++v) {
      const std::size_t before = v == 0 ? edges - 1 : v - 1, after = v;
      if (!fresh[v] || (placed[before] == TPlacement{} && placed[after] == TPlacement{})) continue;
      const TPoint corner = path[std::size_t(corners[v])];
      move.Reset(corner);
      move.AddEdge(true, path, corners[before], corners[before + 1], vertices[v], vertices[before]);
      move.AddEdge(false, path, corners[after], corners[after + 1], vertices[v], vertices[endOf(after)]);
      const float nowX = vertices[v].X - float(corner.X), nowY = vertices[v].Y - float(corner.Y);
      TPlacement now = move.Place(nowX, nowY);
      now.Close += OnCentre(nowX, nowY);
      move.PlaceGrid(grid);
      TPlacement least = now;
      float nearest = std::numeric_limits<float>::infinity(), bestX = nowX, bestY = nowY;
      for (int32_t i = 0; i < TVertexMove::kSide; ++i)
        for (int32_t j = 0; j < TVertexMove::kSide; ++j) {
          const float ux = float(i - kSettleSteps) * kSettleStep, uy = float(j - kSettleSteps) * kSettleStep;
          const float distance = (ux - nowX) * (ux - nowX) + (uy - nowY) * (uy - nowY);
          TPlacement p = grid[i][j];
          p.Close += OnCentre(ux, uy);
          if (p < least || (p == least && least < now && distance < nearest))
            least = p, nearest = distance, bestX = ux, bestY = uy;
        }
      if (!(least < now)) continue;
      vertices[v] = {float(corner.X) + bestX, float(corner.Y) + bestY};
      placed[before] = place(before);
      placed[after] = place(after);
    }
  return placed;
}

}  // namespace zn
