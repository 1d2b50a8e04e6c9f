#pragma once
// Two circle arcs (or an arc and a line) joined with a common tangent that
// leave P0 in the direction StartAngle and arrive at P1 in the direction
// EndAngle. The Euler spiral fit takes its starting values from it when it is
// not seeded from its table.
#include <cstdint>

#include "geometry/vector2d.h"

namespace zn {

// Radius that stands for a straight piece.
inline constexpr double kInfiniteRadius = 2147483647.0;

class TBiArc {
 public:
  // One arc (or a line) when the end directions lie symmetrically about the chord.
  static constexpr int32_t kOneArc = 0;
  static constexpr int32_t kTwoArcs = 1;
  // No bi-arc: the chord is shorter than 1e-4 (K0, K1 and CurvDiff are then
  // kInfiniteRadius), or neither pair of curvatures gives two positive lengths.
  static constexpr int32_t kNoBiArc = -1;

  // Stores the ends (angles normalised to [0, 2pi)) and solves.
  TBiArc(const TPoint2D& p0, const TPoint2D& p1, double startAngle, double endAngle);

  // Curvatures and lengths of the pieces, then their geometry. False (Kind
  // kNoBiArc) when there is no bi-arc.
  bool Solve();
  // (ToAngle - FromAngle) / K, the turn taken the way K bends.
  static double ArcLength(double fromAngle, double toAngle, double k);
  // Tangent direction at the joint of an arc of curvature KA from P0 and an
  // arc of curvature KB ending at P1, in [0, 2pi).
  double JointAngle(double ka, double kb) const;
  // Radii, centres, joint point and signs from the curvatures and lengths.
  void UpdateGeometry();
  double TotalLength() const { return L0 + L1; }

  int32_t Kind = kOneArc;
  TPoint2D P0;
  TPoint2D P1;
  double StartAngle;
  double EndAngle;
  double K0 = 0;
  double K1 = 0;
  double L0 = 0;
  double L1 = 0;
  // (K1 - K0)^2.
  double CurvDiff = 0;
  double R0 = 0;
  double R1 = 0;
  int8_t Sign0 = 0;
  int8_t Sign1 = 0;
  TPoint2D Joint;
  TPoint2D Center0;
  TPoint2D Center1;

 private:
  // Lengths of the two pieces with curvatures KA and KB for the chord of
  // length C and direction Phi (a curvature below 1e-4 is made straight).
  void PairLengths(double c, double phi, double& ka, double& kb, double& la, double& lb) const;
};

}  // namespace zn
