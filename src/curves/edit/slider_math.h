#pragma once
// Arithmetic of corner sliders. A node's Slider1 is where its corner arc
// starts on the edge towards the previous node and Slider2 where it ends on
// the edge towards the next node, both as fractions of those edges measured
// from the node; two neighbouring arcs meet when Slider2 of the first plus
// Slider1 of the second is 1.
#include "geometry/vector2d.h"

namespace zn {

// The slider S of an edge from Anchor to OldOther moved onto the edge from
// Anchor to NewOther at the same absolute distance from Anchor; 0 and 1
// stay as they are, and a distance that reaches the new edge's end gives 1.
float RescaleSlider(const TPoint2D& anchor, const TPoint2D& oldOther, const TPoint2D& newOther, float s);
// When A + B > 1, both scaled to sum 1.
void LimitSliderPair(float& a, float& b);
// The two arcs made to meet, the gap or overlap shared equally.
void BalanceSliderPair(float& a, float& b);
// The lengths S2 |AB| and S1 |AB| expressed on the edge AC, divided by the
// larger of |AC| and their sum. False, nothing changed, when S1 + S2 >= 0.99
// or that divisor is (almost) 0.
bool FitSlidersToEdge(const TPoint2D& a, const TPoint2D& b, float& s1, float& s2, const TPoint2D& c);
// The projection parameter of P on the line A-B clamped to 0..1; 0 when A
// and B coincide.
float LineProjectParamClamped(const TPoint2D& a, const TPoint2D& b, const TPoint2D& p);

}  // namespace zn
