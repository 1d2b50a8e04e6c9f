#pragma once
// Fixtures shared by the geometric curve tests: small curves and a path sink
// that records what it is told.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <span>
#include <string>
#include <tuple>
#include <vector>

#include "geometry/curve/geo_curve.h"
#include "geometry/curve/path_sink.h"
#include "geometry/curve_test_helpers.h"

namespace zn::test {

inline TGeoCurvePtr CurveOfRect(const TRect2D& r, const TAffineMatrix* matrix = nullptr) {
  auto c = TGeoCurve::Create(matrix);
  c->BeginUpdate(0.0001f);
  c->AddRect(r);
  c->EndUpdate();
  return c;
}

inline TGeoCurvePtr CurveOfCircle(TPoint2D centre, float radius, const TAffineMatrix* matrix = nullptr) {
  auto c = TGeoCurve::Create(matrix);
  c->BeginUpdate(0.0001f);
  c->AddCircle(centre, radius);
  c->EndUpdate();
  return c;
}

// An open polyline in a curve that does not close its contours.
inline TGeoCurvePtr CurveOfPolyline(std::span<const TPoint2D> pts) {
  auto c = TGeoCurve::Create();
  c->Closed = false;
  c->BeginUpdate(0.0001f);
  for (const TPoint2D& p : pts) c->AddPoint(p);
  c->EndUpdate();
  return c;
}

inline TGeoCurvePtr CurveOfPolyline(std::initializer_list<TPoint2D> pts) {
  return CurveOfPolyline(std::span<const TPoint2D>(pts.begin(), pts.size()));
}

// One path operation as recorded.
struct TPathOp {
  enum TKind { Fill, Move, Line, Cubic, Close } Kind;
  TPoint2D P{};   // end point
  TPoint2D C1{};  // cubic controls
  TPoint2D C2{};
  TPathFillMode Mode = TPathFillMode::Alternate;
};

class TPathRecorder final : public IPathSink {
 public:
  void SetFillMode(TPathFillMode mode) override { Ops.push_back({TPathOp::Fill, {}, {}, {}, mode}); }
  void MoveTo(const TPoint2D& p) override { Ops.push_back({TPathOp::Move, p, {}, {}}); }
  void LineTo(const TPoint2D& p) override { Ops.push_back({TPathOp::Line, p, {}, {}}); }
  void CubicTo(const TPoint2D& c1, const TPoint2D& c2, const TPoint2D& p) override {
    Ops.push_back({TPathOp::Cubic, p, c1, c2, {}});
  }
  void CloseFigure() override { Ops.push_back({TPathOp::Close, {}, {}, {}}); }

  int Count(TPathOp::TKind kind) const {
    int n = 0;
    for (const TPathOp& op : Ops) n += op.Kind == kind;
    return n;
  }

  std::vector<TPathOp> Ops;
};

// A path source that replays recorded operations.
class TPathReplay final : public IPathSource {
 public:
  TPathReplay(TRect2D bounds, std::vector<TPathOp> ops) : bounds_(bounds), ops_(std::move(ops)) {}

  TRect2D GetPathBounds() const override { return bounds_; }
  void ReadPath(IPathSink& sink) const override {
    for (const TPathOp& op : ops_) {
      switch (op.Kind) {
        case TPathOp::Fill:
          sink.SetFillMode(op.Mode);
          break;
        case TPathOp::Move:
          sink.MoveTo(op.P);
          break;
        case TPathOp::Line:
          sink.LineTo(op.P);
          break;
        case TPathOp::Cubic:
          sink.CubicTo(op.C1, op.C2, op.P);
          break;
        case TPathOp::Close:
          sink.CloseFigure();
          break;
      }
    }
  }

 private:
  TRect2D bounds_;
  std::vector<TPathOp> ops_;
};

inline TAffineMatrix Translation(float dx, float dy) { return {dx, dy, 1, 0, 0, 1}; }
inline TAffineMatrix ScaleBy(float sx, float sy, float dx = 0, float dy = 0) { return {dx, dy, sx, 0, 0, sy}; }

inline void ExpectRectNear(const TRect2D& a, const TRect2D& b, float tol) {
  EXPECT_NEAR(a.Left, b.Left, tol);
  EXPECT_NEAR(a.Top, b.Top, tol);
  EXPECT_NEAR(a.Right, b.Right, tol);
  EXPECT_NEAR(a.Bottom, b.Bottom, tol);
}

// A measurement's bits: one taken another way must match to the sign of a
// zero and the bits of a NaN.
inline uint32_t Bits(float v) { return std::bit_cast<uint32_t>(v); }
inline std::array<uint32_t, 4> Bits(const TRect2D& r) {
  return {Bits(r.Left), Bits(r.Top), Bits(r.Right), Bits(r.Bottom)};
}

// A curve's points (their flags, smooth ones among them), contours and every
// measurement, to the bit, against Expected's.
inline void ExpectSameCurve(const TGeoCurve& built, const TGeoCurve& expected) {
  ASSERT_EQ(built.GetPointCount(), expected.GetPointCount());
  // An empty curve's points may have no storage at all.
  if (built.GetPointCount() > 0) {
    EXPECT_EQ(std::memcmp(built.GetPoints().data(), expected.GetPoints().data(),
                          built.GetPoints().size() * sizeof(TCurvePt)),
              0);
  }
  ASSERT_EQ(built.GetContourCount(), expected.GetContourCount());
  for (int32_t i = 0; i < built.GetContourCount(); ++i) {
    SCOPED_TRACE("contour " + std::to_string(i));
    const TGeoContour& a = *built.GetContour(i);
    const TGeoContour& b = *expected.GetContour(i);
    EXPECT_EQ(a.Curve, &built);
    EXPECT_EQ(a.ListIndex, i);
    EXPECT_EQ(std::tie(a.FirstIndex, a.LastIndex, a.Closed), std::tie(b.FirstIndex, b.LastIndex, b.Closed));
    EXPECT_EQ(Bits(a.GetLocalBounds()), Bits(b.GetLocalBounds()));
    EXPECT_EQ(Bits(a.GetLocalHullBounds()), Bits(b.GetLocalHullBounds()));
    EXPECT_EQ(Bits(a.GetBounds()), Bits(b.GetBounds()));
    EXPECT_EQ(Bits(a.GetHullBounds()), Bits(b.GetHullBounds()));
    EXPECT_EQ(Bits(a.GetLocalArea()), Bits(b.GetLocalArea()));
    EXPECT_EQ(Bits(a.GetArea()), Bits(b.GetArea()));
    EXPECT_EQ(Bits(a.GetLocalSegmentsLength()), Bits(b.GetLocalSegmentsLength()));
    EXPECT_EQ(Bits(a.GetSegmentsLength()), Bits(b.GetSegmentsLength()));
    // With the closing line.
    EXPECT_EQ(Bits(a.GetLength()), Bits(b.GetLength()));
  }
  EXPECT_EQ(Bits(built.GetLocalBounds()), Bits(expected.GetLocalBounds()));
  EXPECT_EQ(Bits(built.GetLocalHullBounds()), Bits(expected.GetLocalHullBounds()));
  EXPECT_EQ(Bits(built.GetBounds()), Bits(expected.GetBounds()));
  EXPECT_EQ(Bits(built.GetHullBounds()), Bits(expected.GetHullBounds()));
  EXPECT_EQ(built.GetPointsHash(), expected.GetPointsHash());
}

// Curve's points measured afresh by a new curve of the same matrix and
// Closed flag.
inline TGeoCurvePtr RemeasuredCopy(const TGeoCurve& curve) {
  auto copy = TGeoCurve::Create(&curve.GetMatrix());
  copy->Closed = curve.Closed;
  copy->AppendPoints(curve, nullptr);
  return copy;
}

}  // namespace zn::test
