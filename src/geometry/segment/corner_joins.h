#pragma once
// Corner joins of offset outlines: the segments that fill the gap between
// the offset piece that ends at P1 (arriving along T1) and the one that
// starts at P2 (leaving along T2) at a corner that turns by Turn radians.
// Every builder returns new segments set up with Tol, in path order; a zero
// direction T1 or T2 fails an assertion.
//
// "Ahead by x" means P1 + x T1/|T1| on the incoming side and P2 - x T2/|T2|
// on the outgoing side.
#include "geometry/segment/qr_segment.h"

namespace zn {

// How far a facet (bevel cut square to the corner's bisector) reaches ahead
// of the offset ends: |Dist| tan(|Turn|/4); |Dist| with the sign of the half
// turn for a reversal; 0 for an almost straight corner.
float FacetExtension(float turn, float dist);
// How far the miter reaches ahead of the offset ends, clipped so that it
// stays within (1 + Limit) |Dist| of the corner.
float MiterExtension(float turn, float dist, float limit);

// Lines P1 -> F1 -> F2 -> P2, F1 and F2 ahead by FacetExtension.
TQRSegmentList MakeFacetJoin(const TPoint2D& p1, const TPoint2D& p2, const TPoint2D& t1, const TPoint2D& t2,
                             double turn, double dist, float tol);
// The arc of radius Dist around Corner from StartAngle over Turn.
TQRSegmentList MakeRoundJoin(const TPoint2D& corner, double turn, double startAngle, double dist, float tol);
// Circular arc as conics of at most 135 degrees each (weight cos of the half
// piece); empty for a sweep below 1e-10.
TQRSegmentList MakeArcSegments(const TPoint2D& center, double sweep, double startAngle, double radius, float tol);
// Lines P1 -> G1 -> G2 -> P2 with G1, G2 ahead by MiterExtension; P1 -> M ->
// P2 through their midpoint when they lie closer than MergeDist.
TQRSegmentList MakeClippedMiterJoin(const TPoint2D& p1, const TPoint2D& p2, const TPoint2D& t1, const TPoint2D& t2,
                                    double turn, double dist, double mergeDist, double limit, float tol);
// A facet whose cut is rounded by one or two parabolas.
TQRSegmentList MakeRoundedJoin(const TPoint2D& p1, const TPoint2D& p2, const TPoint2D& t1, const TPoint2D& t2,
                               double turn, double dist, double mergeDist, double limit, float tol);
// A clipped miter whose cut is rounded by one or two parabolas reaching up to
// RoundLimit.
TQRSegmentList MakeMiterJoin(const TPoint2D& p1, const TPoint2D& p2, const TPoint2D& t1, const TPoint2D& t2,
                             double turn, double dist, double mergeDist, double limit, double roundLimit, float tol);

}  // namespace zn
