#include "text/layout/text_arc_packer.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "foundation/general_utils.h"
#include "text/text_style.h"

namespace zn {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// A circle never shrinks to a point: angles need a radius.
constexpr float kMinRadius = 0.001f;
// The first ring below the circle starts this part of its ascent out.
constexpr float kFirstBelowShare = 0.62f;

float UsableRadius(float r) { return AlmostZero(r) ? kMinRadius : r; }

// The angle the paragraph's alignment moves its start back by.
float AlignmentTurn(const TProxyLine& line, float r) {
  const float turn = AlmostZero(line.Width) ? 0.0f : line.Width / r;
  if (line.Alignment == kAlignCentre) return turn / 2;
  if (line.Alignment == kAlignRight) return turn;
  return 0;
}

}  // namespace

void TArcTextPacker::PlaceLineAbove(TProxyLine& line, float offset) const {
  const float r = UsableRadius(Radius + offset);
  float current = StartAngle - AlignmentTurn(line, r);
  for (TProxyChar* p : line.Proxies) {
    const float advance = p->Width + p->SpacingAfter;
    const float step = advance / r;
    const float theta = current + step / 2;
    current += step;
    p->Advance = advance;
    p->Angle = theta + kPi / 2;
    p->X = r * std::cos(theta) - advance / 2 * std::cos(p->Angle);
    p->Y = r * std::sin(theta) - advance / 2 * std::sin(p->Angle);
  }
}

void TArcTextPacker::PlaceLineBelow(TProxyLine& line, float offset) const {
  const float r = UsableRadius(std::max(Radius + offset, 0.0f));
  float current = StartAngle + kPi + AlignmentTurn(line, r);
  for (TProxyChar* p : line.Proxies) {
    const float advance = p->Width + p->SpacingAfter;
    const float step = advance / r;
    const float theta = current - step / 2;
    current -= step;
    p->Advance = advance;
    p->Angle = theta + 3 * kPi / 2;
    p->X = r * std::cos(theta) + advance / 2 * std::cos(theta + kPi / 2);
    p->Y = r * std::sin(theta) + advance / 2 * std::sin(theta + kPi / 2);
  }
}

void TArcTextPacker::Pack() {
  const int32_t mode = ArcMode == kArcAbove || ArcMode == kArcBelow ? ArcMode : kArcBothSides;
  if (mode == kArcBothSides) {
    PackBothSides();
    return;
  }
  if (mode == kArcAbove) {
    // The last paragraph sits on the circle, earlier ones further out.
    StackFromLast([this](TProxyLine& line, float offset) { PlaceLineAbove(line, offset); });
    return;
  }
  float offset = 0;
  // Below: the first paragraph sits on the circle, later ones further out.
  for (int32_t i = 0; i < Count(); ++i) {
    TProxyLine& line = *GetLine(i);
    float ascent, descent;
    SetOwnLineMetrics(line, ascent, descent);
    if (i > 0) offset += ParagraphStep(line, ascent);
    PlaceLineBelow(line, offset);
    offset += descent;
  }
}

void TArcTextPacker::PackBothSides() {
  // Ring k pairs the k-th paragraph above the circle (counted outwards, so
  // the upper group reversed) with the k-th below; both take the ring's
  // larger ascent and descent. No line spacing applies here.
  const int32_t above = (Count() + 1) / 2;
  struct TRing {
    TProxyLine* Above = nullptr;
    TProxyLine* Below = nullptr;
    float Ascent = 0;
    float Descent = 0;
  };
  std::vector<TRing> rings(static_cast<size_t>(above));
  for (int32_t k = 0; k < above; ++k) {
    TRing& ring = rings[static_cast<size_t>(k)];
    ring.Above = GetLine(above - 1 - k);
    ring.Below = GetLine(above + k);
    for (TProxyLine* line : {ring.Above, ring.Below}) {
      if (!line) continue;
      float ascent, descent;
      SetOwnLineMetrics(*line, ascent, descent);
      ring.Ascent = std::max(ring.Ascent, ascent);
      ring.Descent = std::max(ring.Descent, descent);
    }
  }
  float over = 0, under = 0;
  for (size_t k = 0; k < rings.size(); ++k) {
    const TRing& ring = rings[k];
    if (k == 0) {
      under = kFirstBelowShare * ring.Ascent;
    } else {
      over += rings[k - 1].Ascent + ring.Descent;
      under += rings[k - 1].Descent + ring.Ascent;
    }
    for (TProxyLine* line : {ring.Above, ring.Below})
      if (line) line->SetLineMetrics(0, line->Count() - 1, 0, ring.Descent, ring.Ascent);
    PlaceLineAbove(*ring.Above, over);
    if (ring.Below) PlaceLineBelow(*ring.Below, under);
  }
}

}  // namespace zn
