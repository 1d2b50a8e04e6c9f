/*
 * Evaluates, splits and clips single line or quadratic segments. The clipping runs through
 * ClipMaxX, which finds where a segment crosses a vertical line and cuts it there with the split
 * methods; the other three sides turn a copy until their side becomes that one, clip, and turn the
 * results back. Parts keep the direction from start to end.
 */
#include "output/cutting/cut_seg.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "foundation/general_utils.h"
#include "geometry/solvers/root_solver.h"

namespace zn {

namespace {

TPoint2D Lerp(TPoint2D A, TPoint2D B, float T) {
  return {A.X + (B.X - A.X) * T, A.Y + (B.Y - A.Y) * T};
}

void MirrorPoint(TPoint2D& P) { P.X = -P.X; }
void SwapPoint(TPoint2D& P) { std::swap(P.X, P.Y); }

// Applies Transform to the segment's clip results.
template <class F>
void ForResults(std::optional<TCutSeg>& A, std::optional<TCutSeg>& B, F Transform) {
  if (A) Transform(*A);
  if (B) Transform(*B);
}

}  // namespace

bool CutPointsMeet(TPoint2D A, TPoint2D B) {
  const float DX = A.X - B.X;
  const float DY = A.Y - B.Y;
  return AlmostZero(DX * DX + DY * DY);
}

TCutSeg TCutSeg::CreateCurve(TPoint2D Start, TPoint2D End, TPoint2D Ctrl) {
  return {0, End, Ctrl, Start};
}

TCutSeg TCutSeg::CreateLine(TPoint2D Start, TPoint2D End) { return {1, End, Start, Start}; }

TPoint2D TCutSeg::PointAt(float T) const {
  if (IsLine) return Lerp(StartPt, EndPt, T);
  return Lerp(Lerp(StartPt, CtrlPt, T), Lerp(CtrlPt, EndPt, T), T);
}

// The first interpolated point towards the control point becomes the control point of the left
// part, so the part traces the same curve.
TCutSeg TCutSeg::SplitBefore(float T) const {
  if (IsLine) return CreateLine(StartPt, PointAt(T));
  return CreateCurve(StartPt, PointAt(T), Lerp(StartPt, CtrlPt, T));
}

TCutSeg TCutSeg::SplitAfter(float T) const {
  if (IsLine) return CreateLine(PointAt(T), EndPt);
  return CreateCurve(PointAt(T), EndPt, Lerp(CtrlPt, EndPt, T));
}

// T2 is rescaled to what is left after T1: 0.25 to 0.75 is the first 0.5 / 0.75 = 2/3 of that
// rest. T1 near 1 would divide by almost zero, hence no result.
std::optional<TCutSeg> TCutSeg::Between(float T1, float T2) const {
  if (AlmostZero(1 - T1)) return std::nullopt;
  return SplitAfter(T1).SplitBefore((T2 - T1) / (1 - T1));
}

void TCutSeg::MirrorX() {
  MirrorPoint(EndPt);
  MirrorPoint(CtrlPt);
  MirrorPoint(StartPt);
}

void TCutSeg::SwapXY() {
  SwapPoint(EndPt);
  SwapPoint(CtrlPt);
  SwapPoint(StartPt);
}

int32_t TCutSeg::ClipMaxX(float C, std::optional<TCutSeg>& A, std::optional<TCutSeg>& B) const {
  A.reset();
  B.reset();
  if (IsLine) {
    if (StartPt.X > C && EndPt.X > C) return 0;
    if (StartPt.X <= C && EndPt.X <= C) {
      A = *this;
      return 1;
    }
    const float D = EndPt.X - StartPt.X;
    if (AlmostZero(D)) return 0;
    // A line from x = 0 to 10 with C = 4 is cut at T = 0.4; the clamp keeps rounding from moving
    // the cut past an end.
    const TPoint2D P = PointAt(std::clamp((C - StartPt.X) / D, 0.0f, 1.0f));
    A = D > 0 ? CreateLine(StartPt, P) : CreateLine(P, EndPt);
    return 1;
  }
  // A quadratic stays within the triangle of its three points, so all three on one side settle it
  // without roots.
  if (StartPt.X > C && CtrlPt.X > C && EndPt.X > C) return 0;
  if (StartPt.X <= C && CtrlPt.X <= C && EndPt.X <= C) {
    A = *this;
    return 1;
  }
  // x(t) - C as a quadratic in t, constant term first.
  TPolyCoeffs Coeffs{};
  // Start 0, control 10, end 0 and C = 3.75 give -20, 20 and -3.75, with roots 0.25 and 0.75; the
  // middle span reaches 5 and goes, leaving two parts.
  Coeffs[2] = double(StartPt.X) - 2.0 * CtrlPt.X + EndPt.X;
  Coeffs[1] = 2.0 * (double(CtrlPt.X) - StartPt.X);
  Coeffs[0] = double(StartPt.X) - C;
  double T1 = -1;
  double T2 = -1;
  QuadRootsInRange(Coeffs, T1, T2, 0);
  // The crossings cut [0, 1] into up to three spans; a span is kept when its
  // middle lies on the kept side. Testing the middles (rather than which end
  // lies where) also holds when a crossing falls on an end point or touches.
  std::vector<double> Breaks{0};
  // The strict tests drop the -1 preset, roots on the ends and a repeated root, so no span is
  // empty.
  for (double T : {T1, T2})
    if (T > Breaks.back() && T < 1) Breaks.push_back(T);
  Breaks.push_back(1);
  std::vector<std::pair<double, double>> Kept;
  for (size_t K = 0; K + 1 < Breaks.size(); ++K) {
    const double From = Breaks[K];
    const double To = Breaks[K + 1];
    if (PointAt(float((From + To) / 2)).X > C) continue;
    // Neighbouring kept spans merge, so a curve that only touches C stays one piece and at most
    // two parts are left for A and B.
    if (!Kept.empty() && Kept.back().second == From)
      Kept.back().second = To;
    else
      Kept.emplace_back(From, To);
  }
  std::optional<TCutSeg>* Out[] = {&A, &B};
  int32_t Count = 0;
  for (const auto& [From, To] : Kept) {
    std::optional<TCutSeg> Part;
    if (From == 0 && To == 1)
      Part = *this;
    else if (From == 0)
      Part = SplitBefore(float(To));
    else if (To == 1)
      Part = SplitAfter(float(From));
    else
      Part = Between(float(From), float(To));
    if (Part) *Out[Count++] = Part;
  }
  return Count;
}

int32_t TCutSeg::ClipMinX(float C, std::optional<TCutSeg>& A, std::optional<TCutSeg>& B) const {
  TCutSeg Mirrored = *this;
  Mirrored.MirrorX();
  const int32_t Count = Mirrored.ClipMaxX(-C, A, B);
  ForResults(A, B, [](TCutSeg& S) { S.MirrorX(); });
  return Count;
}

int32_t TCutSeg::ClipMaxY(float C, std::optional<TCutSeg>& A, std::optional<TCutSeg>& B) const {
  TCutSeg Swapped = *this;
  Swapped.SwapXY();
  const int32_t Count = Swapped.ClipMaxX(C, A, B);
  ForResults(A, B, [](TCutSeg& S) { S.SwapXY(); });
  return Count;
}

int32_t TCutSeg::ClipMinY(float C, std::optional<TCutSeg>& A, std::optional<TCutSeg>& B) const {
  TCutSeg Turned = *this;
  Turned.SwapXY();
  Turned.MirrorX();
  const int32_t Count = Turned.ClipMaxX(-C, A, B);
  // Undone in reverse order: mirroring first restores the sign of y while it still sits in X.
  ForResults(A, B, [](TCutSeg& S) {
    S.MirrorX();
    S.SwapXY();
  });
  return Count;
}

}  // namespace zn
