#pragma once
// Fixtures of the welder tests: rings written as short path texts, lists
// built from them the way the welder's front end prepares its input, the
// junctions that the pipelines find in them, and short calls of the engine.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "curves/weld/curve_list.h"
#include "curves/weld/curve_welder.h"

namespace zn::weld::test {

// "M x y" starts the ring, "L x y" adds a line, "Q cx cy x y" a quadratic
// piece; the ring closes with a line back to its start when it ends
// elsewhere. Coordinates are work-square units; the pieces are built with
// the drawing tolerance, as the welder's front end builds them before it
// maps them into the work square.
inline void AddRing(TCurveList& list, const std::string& path) {
  std::istringstream in(path);
  std::string op;
  TPoint2D start, at;
  while (in >> op) {
    if (op == "M") {
      in >> start.X >> start.Y;
      at = start;
    } else if (op == "L") {
      TPoint2D to;
      in >> to.X >> to.Y;
      list.AddLine(at, to, kDrawingTol);
      at = to;
    } else if (op == "Q") {
      TPoint2D ctrl, to;
      in >> ctrl.X >> ctrl.Y >> to.X >> to.Y;
      list.AddCurve(at, ctrl, to, kDrawingTol);
      at = to;
    } else {
      ADD_FAILURE() << "bad path token " << op << " in " << path;
      return;
    }
  }
  if (!(at == start)) list.AddLine(at, start, kDrawingTol);
  list.CloseContour();
}

// A list of the rings as the welder's front end prepares it: in the work
// square (pieces rebuilt with tolerance 1), with contours, numbered, marks
// cleared.
inline std::unique_ptr<TCurveList> MakeList(const std::vector<std::string>& rings) {
  auto list = std::make_unique<TCurveList>();
  for (const std::string& ring : rings) AddRing(*list, ring);
  list->BuildContours();
  list->NumberSegments();
  list->MapToBox({0, 0, kWorkSquare, kWorkSquare});
  for (auto& s : list->Segments) {
    s->Tag = 0;
    s->SplitParam = 1;
    s->StartJunction = 0;
    s->EndJunction = 0;
  }
  return list;
}

// The contours of a weld result in order, each with its class and its
// segments in ring order from its first one.
inline std::string DescribeContours(const TCurveList& list) {
  std::ostringstream out;
  for (const auto& contour : list.Contours) {
    out << "class " << contour->GetClass() << ':';
    for (const TQSegment* s : contour->Segments) {
      out << ' ' << (s->IsLine ? 'L' : 'Q') << s->StartPt.X << ',' << s->StartPt.Y;
      if (!s->IsLine) out << '~' << s->CtrlPt.X << ',' << s->CtrlPt.Y;
    }
    out << '\n';
  }
  out << list.Segments.size() << " segments";
  return out.str();
}

// The axis-parallel rectangle from (X0, Y0) to (X1, Y1), counter-clockwise
// (positive area) when X0 < X1 and Y0 < Y1.
inline std::string Box(float x0, float y0, float x1, float y1) {
  std::ostringstream out;
  out << "M " << x0 << ' ' << y0 << " L " << x1 << ' ' << y0 << " L " << x1 << ' ' << y1 << " L " << x0 << ' ' << y1;
  return out.str();
}

// A clockwise ring with a sharp tip. Its offset by kSharpTipOffset (join
// style 4, tolerance kSharpTipTolerance) has many short pieces near the
// tip, whose crossings snap into separate junction groups that name the
// same piece ends.
inline const std::string kSharpTipRing =
    "M 543967 471622 Q 563992 405803 519143 407907 L 458069 398922 Q 458210 450372 402324 442463 "
    "L 385984 525241 L 459886 547647 Q 457277 535388 506114 577520 Q 490303 528110 539442 539697 "
    "Q 591138 500119 568537 511993 L 543967 471622";
inline constexpr float kSharpTipOffset = -469.017426f;
inline constexpr float kSharpTipTolerance = 1.17f;

struct TWeldRun {
  std::unique_ptr<TCurveList> Result;
  TCrossingPairList Pairs;
  TJunctionPtList JunctionPts;
};

// Distinct junction ids whose pair survived the linking.
inline int32_t JunctionCount(const TWeldRun& run) {
  int32_t count = 0, last = -1;
  for (const TJunctionPt& p : run.JunctionPts) {
    if (p.Group == last || !run.Pairs[static_cast<size_t>(p.Index)].SegA) continue;
    last = p.Group;
    ++count;
  }
  return count;
}

// The rings, copied as the weld copies its input, after the junction
// finding between contours.
inline TWeldRun ContourJunctions(const std::vector<std::string>& rings) {
  TWeldRun run;
  run.Result = MakeList(rings)->Copy();
  run.Result->BuildContours();
  run.Result->FindContourJunctions(run.Pairs, run.JunctionPts);
  return run;
}

// The weld of all contours of List by the engine: the result's class-0
// contours are the outline of the union.
inline std::unique_ptr<TCurveList> Weld(const TCurveList& list, bool cleanup,
                                        uint32_t seed = kWeldSeed) {
  TCurveWelder welder(seed);
  welder.Cleanup = cleanup;
  return welder.Weld(&list);
}

// The loops of the (single-ring) List, untangled in place by the engine.
inline std::unique_ptr<TCurveList> Untangle(std::unique_ptr<TCurveList> list) {
  TCurveWelder().Untangle(*list);
  return list;
}

// The junctions that FindJunctions finds in List, crossings of a ring with
// itself included.
inline int32_t SelfJunctions(std::unique_ptr<TCurveList> list) {
  TWeldRun run;
  run.Result = std::move(list);
  run.Result->FindJunctions(run.Pairs, run.JunctionPts);
  return JunctionCount(run);
}

// Class-0 contours of a result and the sum of their signed areas.
inline int32_t OutlineCount(const TCurveList& list) {
  int32_t n = 0;
  for (const auto& c : list.Contours) n += c->GetSegmentCount() > 0 && c->GetClass() == 0;
  return n;
}

inline double OutlineArea(TCurveList& list) {
  double area = 0;
  for (auto& c : list.Contours)
    if (c->GetSegmentCount() > 0 && c->GetClass() == 0) area += c->GetArea();
  return area;
}

}  // namespace zn::weld::test
