/*
 * Does the colour arithmetic of gradients, and edits and samples their stop list. Sampling finds
 * the stop at or below a position and blends towards the next one; the blend is passed in, so
 * plain and gamma colours share the search. The colour gatherers also record in HasAlpha whether a
 * colour is translucent. Sampling counts on stops in rising order, which AddStop keeps and
 * MoveStop leaves to its caller.
 */
#include "resources/gradient/grad_range.h"

#include <algorithm>
#include <cmath>

#include "foundation/checked_int.h"
#include "foundation/general_utils.h"

namespace zn {

namespace {

// Nearest integer, ties to even (the default floating-point rounding).
int32_t RoundEven(double x) { return ClampedToInt(x, 0, TIntRounding::Nearest); }

}  // namespace

uint32_t BlendColors(uint32_t a, uint32_t b, float t) {
  uint32_t result = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    const double ca = (a >> shift) & 0xFF;
    const double cb = (b >> shift) & 0xFF;
    // Half values go to the even side: 0 and 255 at t = 0.5 give 127.5, stored as 128. The clamp
    // matters for t outside 0..1.
    const int32_t c = std::clamp(RoundEven((1.0 - t) * ca + t * cb), 0, 255);
    result |= static_cast<uint32_t>(c) << shift;
  }
  return result;
}

uint32_t BlendColorsGamma(uint32_t a, uint32_t b, float t) {
  constexpr double kGamma = 2.2;
  // The masks leave just the alpha byte, which blends linearly; the loop then adds the colour
  // bytes.
  uint32_t result = BlendColors(a & 0xFF000000u, b & 0xFF000000u, t);
  for (int shift = 0; shift < 24; shift += 8) {
    const double la = std::pow(((a >> shift) & 0xFF) / 255.0, kGamma);
    const double lb = std::pow(((b >> shift) & 0xFF) / 255.0, kGamma);
    // Black to white at t = 0.5 gives 0.5^(1/2.2) * 255 = 186, where the plain blend gives 128.
    const double c = std::pow((1.0 - t) * la + t * lb, 1 / kGamma) * 255;
    result |= static_cast<uint32_t>(std::clamp(RoundEven(c), 0, 255)) << shift;
  }
  return result;
}

uint32_t ApplyTransparency(uint32_t color, int32_t transparency) {
  transparency = std::clamp(transparency, 0, 255);
  if (transparency == 0) return color;
  // At transparency 128 the scale is 32639, and the truncating shift turns alpha 255 into 126.
  const uint32_t scale = static_cast<uint32_t>(RoundEven(((255 - transparency) << 16) / 255.0));
  const uint32_t alpha = ((scale * (color >> 24)) >> 16) & 0xFF;
  return (color & 0x00FFFFFF) | (alpha << 24);
}

void ApplyTransparencyAll(int32_t transparency, std::vector<uint32_t>& colors) {
  for (uint32_t& c : colors) c = ApplyTransparency(c, transparency);
}

void TGradRange::SetTwoColors(uint32_t startColor, uint32_t endColor) {
  stops_ = {{startColor, 0.0f}, {endColor, 1.0f}};
}

int32_t TGradRange::AddStop(uint32_t color, float position) {
  position = std::clamp(position, 0.0f, 1.0f);
  int32_t at = 0;
  // The scan keeps the last match, so a stop added at an occupied position goes after it: 0.5 into
  // 0, 0.5, 1 gets index 2.
  for (int32_t i = 0; i < GetStopCount(); ++i)
    if (stops_[i].Position <= position) at = i + 1;
  stops_.insert(stops_.begin() + at, TGradColor{color, position});
  return at;
}

int32_t TGradRange::MoveStop(int32_t index, float position) {
  if (index < 0) return -1;
  if (index < GetStopCount()) {
    if (position >= 0)
      stops_[index].Position = position;
    else
      stops_.erase(stops_.begin() + index);
    // After a deletion this index names the stop that followed, or equals the count when the last
    // one went.
    return index;
  }
  for (int32_t i = 0; i < GetStopCount(); ++i)
    if (stops_[i].Position >= position) {
      const uint32_t color = GetColorAt(position);
      stops_.insert(stops_.begin() + i, TGradColor{color, position});
      return i;
    }
  return -1;
}

void TGradRange::DeleteStop(int32_t index) {
  const int32_t count = GetStopCount();
  if (index < 0 || index >= count) return;
  if (index == 0) {
    // The stop stays and takes its neighbour's colour, so the gradient turns solid but keeps both
    // ends.
    if (count == 2) {
      stops_[0].Color = stops_[1].Color;
      return;
    }
    stops_.erase(stops_.begin());
    // Stops left at 0.2, 0.6 and 1 have m = 0.2 and s = 0.8 and become 0, 0.5 and 1. The test of s
    // avoids dividing by almost nothing when the rest sit near 1.
    float m = 1;
    for (const TGradColor& s : stops_) m = std::min(m, s.Position);
    m = std::max(m, 0.0f);
    const float s = 1 - m;
    if (s >= 0.001f)
      for (TGradColor& stop : stops_) stop.Position = (stop.Position - m) / s;
  } else if (index == count - 1) {
    if (count == 2) {
      stops_[1].Color = stops_[0].Color;
      return;
    }
    stops_.pop_back();
    // Scaling alone will do here, as the start stays put: 0, 0.4, 0.8 become 0, 0.5, 1.
    float m = 0;
    for (const TGradColor& s : stops_) m = std::max(m, s.Position);
    m = std::min(m, 1.0f);
    if (m >= 0.001f)
      for (TGradColor& stop : stops_) stop.Position /= m;
  } else {
    stops_.erase(stops_.begin() + index);
  }
}

int32_t TGradRange::FindStopNear(float position, float tolerance) const {
  int32_t best = -1;
  float bestDistance = 0;
  for (int32_t i = 0; i < GetStopCount(); ++i) {
    const float d = std::fabs(stops_[i].Position - position);
    // Without the test for best < 0, the starting distance of 0 would admit exact hits alone.
    if (d <= 8 * tolerance && (best < 0 || d <= bestDistance)) {
      best = i;
      bestDistance = d;
    }
  }
  return best;
}

const TGradColor* TGradRange::GetStop(int32_t index) const {
  return index >= 0 && index < GetStopCount() ? &stops_[index] : nullptr;
}

template <class TBlend>
uint32_t TGradRange::ColorAt(float position, TBlend blend) const {
  if (stops_.empty()) return 0;
  // With two stops at one position the later wins, which makes a hard edge. A position before the
  // first stop, or NaN, finds none and ends up with the first colour.
  int32_t i = -1;
  for (int32_t k = 0; k < GetStopCount(); ++k)
    if (stops_[k].Position <= position) i = k;
  const bool beforeFirst = i < 0;
  if (beforeFirst) i = 0;
  if (i == GetStopCount() - 1) return stops_.back().Color;
  if (beforeFirst) return stops_.front().Color;
  const TGradColor& a = stops_[i];
  const TGradColor& b = stops_[i + 1];
  if (AlmostEqual(a.Position, position)) return a.Color;
  const float d = b.Position - a.Position;
  if (AlmostZero(d)) return a.Color;
  return blend(a.Color, b.Color, (position - a.Position) / d);
}

uint32_t TGradRange::GetColorAt(float position) const { return ColorAt(position, BlendColors); }

uint32_t TGradRange::GetPaintColorAt(float position) const {
  return Gamma ? ColorAt(position, BlendColorsGamma) : GetColorAt(position);
}

TRef<TGradRange> TGradRange::Clone() const {
  auto copy = MakeRef<TGradRange>();
  // HasAlpha is left out: the copy has it false until its colours are gathered.
  copy->stops_ = stops_;
  copy->Gamma = Gamma;
  copy->FullCircle = FullCircle;
  copy->Angle = Angle;
  copy->Pad = Pad;
  copy->Kind = Kind;
  return copy;
}

bool TGradRange::Equals(const TGradRange& other) const {
  if (Gamma != other.Gamma || FullCircle != other.FullCircle || Kind != other.Kind || Angle != other.Angle ||
      Pad != other.Pad || stops_.size() != other.stops_.size())
    return false;
  for (size_t i = 0; i < stops_.size(); ++i)
    if (stops_[i].Color != other.stops_[i].Color || stops_[i].Position != other.stops_[i].Position) return false;
  return true;
}

TTriPoints TGradRange::GetDefaultTransform() const {
  switch (Kind) {
    case kGradLinear:
      // From the middle of the bottom edge up to the middle of the top edge.
      return {{0.5f, 1}, {0.5f, 0}, {1, 1}};
    case kGradRadial:
    case kGradSquare:
    case kGradConical:
      return {{0.5f, 0.5f}, {1, 0.5f}, {0.5f, 1}};
    default:
      return {{0, 0}, {1, 0}, {0, 1}};
  }
}

void TGradRange::NoteAlpha(const std::vector<uint32_t>& colors) const {
  // Overwrites the earlier result; the field is mutable so that const gatherers can set it.
  HasAlpha = std::any_of(colors.begin(), colors.end(), [](uint32_t c) { return (c >> 24) < 255; });
}

std::vector<uint32_t> TGradRange::GetColors() const {
  std::vector<uint32_t> colors;
  for (const TGradColor& s : stops_) colors.push_back(s.Color);
  NoteAlpha(colors);
  return colors;
}

std::vector<float> TGradRange::GetPositions() const {
  std::vector<float> positions;
  for (const TGradColor& s : stops_) positions.push_back(s.Position);
  return positions;
}

std::vector<uint32_t> TGradRange::GetExtendedColors() const {
  std::vector<uint32_t> colors{GetFirstColor()};
  for (const TGradColor& s : stops_) colors.push_back(s.Color);
  colors.push_back(GetLastColor());
  NoteAlpha(colors);
  return colors;
}

std::vector<float> TGradRange::GetExtendedPositions(float max, float min) const {
  float offset = min;
  float scale = max - min;
  if (AlmostZero(scale)) {
    offset = 0;
    scale = 1;
  }
  std::vector<float> positions{0};
  for (const TGradColor& s : stops_) positions.push_back((s.Position - offset) / scale);
  positions.push_back(1);
  return positions;
}

std::vector<uint32_t> TGradRange::GetPathColors() const {
  std::vector<uint32_t> colors{GetLastColor()};
  for (auto it = stops_.rbegin(); it != stops_.rend(); ++it) colors.push_back(it->Color);
  NoteAlpha(colors);
  return colors;
}

std::vector<float> TGradRange::GetPathPositions(float r) const {
  if (AlmostZero(r)) r = 1;
  std::vector<float> positions{0};
  // Counts inwards from the edge: with r = 2, stops at 1 and 0 give 0.5 and 1.
  for (auto it = stops_.rbegin(); it != stops_.rend(); ++it) positions.push_back(1 - it->Position / r);
  return positions;
}

}  // namespace zn
