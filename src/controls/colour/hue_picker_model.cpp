/*
 * Holds the hue, the two weights and the points derived from them, and turns mouse positions into
 * new parameters. Changes pass through SetColorParams, which calls Rebuild when the hue turns so
 * that corners and handle stay in step with it. MouseDown records what was grabbed and where;
 * MouseMove adds the pointer's offset to that start and converts the point into a hue or into
 * weights. The corners also depend on the public size fields, so Rebuild must follow a change of
 * those.
 */
#include "controls/colour/hue_picker_model.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "resources/colour/real_colors.h"

namespace zn {
namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
// Within 14 pixels the handle or the marker is hit.
constexpr float kGrabDistance2 = 196.0f;

// Squared distance, to be compared with kGrabDistance2 (14 x 14) without taking a root.
float Distance2(TPickerPoint a, float x, float y) { return (a.X - x) * (a.X - x) + (a.Y - y) * (a.Y - y); }

// The tolerance is relative to the larger value, about 3e-7 near 0.5. Zero therefore equals only
// zero.
bool NearlyEqual(float a, float b) {
  return std::fabs(a - b) <= 5.0f * std::numeric_limits<float>::epsilon() * std::max(std::fabs(a), std::fabs(b));
}

}  // namespace

uint32_t OpaqueColor32(const TRGBFloat& c) {
  // Clamping comes first, so a channel above 1 cannot spill into its neighbour's bits. 0.5 gives
  // 127.5 and rounds to 128.
  auto byte = [](float v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  return 0xFF000000u | byte(c.R) << 16 | byte(c.G) << 8 | byte(c.B);
}

TRGBFloat Color32ToRgb(uint32_t color) {
  return {static_cast<float>(color >> 16 & 0xFF) / 255.0f, static_cast<float>(color >> 8 & 0xFF) / 255.0f,
          static_cast<float>(color & 0xFF) / 255.0f};
}

THuePickerModel::THuePickerModel() { Rebuild(); }

TRGBFloat THuePickerModel::ParamsToRGB(float hueWeight, float whiteWeight, float hue) {
  TRGBFloat rgb;
  // The triple holds white weight, hue and hue weight, in that order. ColorToParams unpacks its R,
  // G and B fields in the same order.
  HSBToRGB({whiteWeight, hue, hueWeight}, rgb);
  return rgb;
}

uint32_t THuePickerModel::ParamsToColor(float hueWeight, float whiteWeight, float hue) {
  return OpaqueColor32(ParamsToRGB(hueWeight, whiteWeight, hue));
}

void THuePickerModel::ColorToParams(float r, float g, float b, float& hue, float& hueWeight, float& whiteWeight) {
  TRGBFloat hsb;
  RGBToHSB({r, g, b}, hsb);
  whiteWeight = hsb.R;
  hue = hsb.G;
  hueWeight = hsb.B;
}

uint32_t THuePickerModel::GetColor() const { return ParamsToColor(hueWeight_, whiteWeight_, hue_); }

// Takes an offset from the centre as it lies at hue 0, turns it by the hue and returns widget
// coordinates.
TPickerPoint THuePickerModel::Rotated(float x, float y) const {
  const float angle = hue_ * kTwoPi;
  const float c = std::cos(angle), s = std::sin(angle);
  const float centre = static_cast<float>(Size) / 2.0f;
  return {x * c - y * s + centre, x * s + y * c + centre};
}

// With radius 100 and ring 18, a is 80 and h about 65.8. Before turning, the handle is 91 right of
// the centre, inside the ring of 82 to 100, the hue corner 75 right, and the other two corners at
// (-38, -65.8) and (-38, 65.8).
void THuePickerModel::Rebuild() {
  const float r = static_cast<float>(OuterRadius);
  const float a = r - static_cast<float>(RingWidth) - 2.0f;
  const float h = (a - 4.0f) * std::sqrt(0.75f);
  handle_ = Rotated(r - 9.0f, 0);
  hueCorner_ = Rotated(r - 25.0f, 0);
  white_ = Rotated(-a / 2.0f + 2.0f, -h);
  black_ = Rotated(-a / 2.0f + 2.0f, h);
}

TPickerPoint THuePickerModel::MarkerPoint() const {
  const float rest = 1.0f - whiteWeight_ - hueWeight_;
  return {whiteWeight_ * white_.X + hueWeight_ * hueCorner_.X + rest * black_.X,
          whiteWeight_ * white_.Y + hueWeight_ * hueCorner_.Y + rest * black_.Y};
}

bool THuePickerModel::SetColorParams(float hue, float hueWeight, float whiteWeight) {
  // A hue within rounding error keeps the stored one, so noise does not turn the triangle. The
  // weights below are compared exactly.
  if (!NearlyEqual(hue, hue_)) {
    hue_ = hue;
    hueWeight_ = hueWeight;
    whiteWeight_ = whiteWeight;
    Rebuild();
    return true;
  }
  if (hueWeight == hueWeight_ && whiteWeight == whiteWeight_) return false;
  hueWeight_ = hueWeight;
  whiteWeight_ = whiteWeight;
  return true;
}

float THuePickerModel::HueAtPoint(float x, float y, bool snap) const {
  const float centre = static_cast<float>(Size) / 2.0f;
  float h = std::atan2(y - centre, x - centre) / kTwoPi;
  if (h < 0) h += 1.0f;
  if (!snap) return h;
  const float pure = std::round(6.0f * h) / 6.0f;
  // Hues within 1/48 of a sixth are drawn towards it, and fully onto it within 1/240. 0.17 becomes
  // 1/6, while 0.18 gives q = 0.41 and becomes about 0.172. At the window's edge q reaches 1, so
  // the hue does not jump there. Just below a full turn the result is 1, not 0.
  if (std::fabs(pure - h) < 1.0f / 48.0f) {
    const float c = (pure - h) * 48.0f;
    float q = c * c;
    if (q < 0.04f) q = 0;
    h = h * q + (1.0f - q) * pure;
  }
  return h;
}

THuePickerHit THuePickerModel::HitTest(float x, float y) const {
  const float dh = Distance2(handle_, x, y);
  const float dm = Distance2(MarkerPoint(), x, y);
  // Handle and marker can both be in reach when the marker is near the hue corner. The nearer one
  // wins, and the handle on a tie.
  if (dh < kGrabDistance2) return dm < dh ? hpMarker : hpHandle;
  if (dm < kGrabDistance2) return hpMarker;
  const float centre = static_cast<float>(Size) / 2.0f;
  const float d = std::hypot(x - centre, y - centre);
  // The ring responds only from 4 pixels outside its inner edge, so for radii 82 and 100 from 86
  // up to just under 100.
  if (d >= InnerRadius() + 4.0f && d < static_cast<float>(OuterRadius)) return hpRing;
  return hpNone;
}

void THuePickerModel::Barycentric(float x, float y, float& white, float& hue) const {
  // Weights of P = white*W + hue*H + (1 - white - hue)*B.
  const float ax = white_.X - black_.X, ay = white_.Y - black_.Y;
  const float bx = hueCorner_.X - black_.X, by = hueCorner_.Y - black_.Y;
  const float px = x - black_.X, py = y - black_.Y;
  // Solves the two equations by Cramer's rule. Corners in one line give 0, and the early return
  // avoids the division. Points outside the triangle yield weights below 0 or above 1, which
  // callers have to handle.
  const float det = ax * by - ay * bx;
  if (det == 0) {
    white = hue = 0;
    return;
  }
  white = (px * by - py * bx) / det;
  hue = (ax * py - ay * px) / det;
}

bool THuePickerModel::MouseDown(float x, float y, bool shift) {
  downPoint_ = {x, y};
  drag_ = HitTest(x, y);
  bool changed = false;
  switch (drag_) {
    case hpHandle:
      dragStart_ = handle_;
      break;
    case hpMarker:
      dragStart_ = MarkerPoint();
      break;
    case hpRing:
      changed = SetColorParams(HueAtPoint(x, y, !shift), hueWeight_, whiteWeight_);
      // A press on the ring goes on as a drag of the handle. dragStart_ is read after
      // SetColorParams, because that call may have moved the handle.
      drag_ = hpHandle;
      dragStart_ = handle_;
      break;
    case hpNone:
      break;
  }
  return changed;
}

bool THuePickerModel::MouseMove(float x, float y, bool leftDown, bool shift) {
  if (!leftDown || drag_ == hpNone || drag_ == hpRing) return false;
  // Moving the grabbed point by the pointer's offset, instead of to the pointer, keeps it from
  // jumping when it is grabbed off its centre.
  const float px = dragStart_.X + x - downPoint_.X;
  const float py = dragStart_.Y + y - downPoint_.Y;
  if (drag_ == hpHandle) return SetColorParams(HueAtPoint(px, py, !shift), hueWeight_, whiteWeight_);
  float white = 0, hue = 0;
  Barycentric(px, py, white, hue);
  // Black is taken before clamping, while the three still sum to 1. Negative weights then become 0
  // and the rest is scaled back to a sum of 1: white -0.2, hue 0.9, black 0.3 become 0, 0.75 and
  // 0.25. The marker thus stays within the triangle when the pointer leaves it.
  float black = 1.0f - white - hue;
  white = std::max(white, 0.0f);
  hue = std::max(hue, 0.0f);
  black = std::max(black, 0.0f);
  const float sum = white + hue + black;
  if (sum <= 0) return false;
  return SetColorParams(hue_, hue / sum, white / sum);
}

}  // namespace zn
