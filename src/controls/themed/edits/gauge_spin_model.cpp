/*
 * Holds the arithmetic of the gauge field: text to number and back, stepping, and the mapping
 * between values and pixels or slider positions. It stores only settings, and each method works
 * from its arguments and those. Results of the gauge and track mappings may lie outside the
 * limits, so the caller passes them through Clamped.
 */
#include "controls/themed/edits/gauge_spin_model.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace zn {
namespace {

// Multiples count from 0, not from the minimum: 7.3 with step 0.5 gives 15 * 0.5 = 7.5. A step of
// 0 or less leaves the value alone.
double Snapped(double value, double step) { return step > 0 ? std::round(value / step) * step : value; }

}  // namespace

double TGaugeSpinModel::Clamped(double value) const {
  if (MinValue == MaxValue) return value;
  // std::clamp requires MinValue not to exceed MaxValue.
  return std::clamp(value, MinValue, MaxValue);
}

std::string TGaugeSpinModel::Format(double value) const {
  char buffer[64];
  if (Precision < 0)
    std::snprintf(buffer, sizeof buffer, "%.4g", value);
  else
    std::snprintf(buffer, sizeof buffer, "%.*f", std::clamp(Precision, 0, 6), value);
  std::string text = buffer;
  // Done before the unit is added, so a point inside the unit stays.
  for (char& ch : text)
    if (ch == '.') ch = DecimalSeparator;
  return ValueUnit.empty() ? text : text + " " + ValueUnit;
}

bool TGaugeSpinModel::Parse(const std::string& input, double& value) const {
  std::string text = input;
  if (!ValueUnit.empty()) {
    const size_t unit = text.find(ValueUnit);
    // "12.00 pixels" is cut at the unit; "12 px" lacks it and is cut at the blank. In "5m" with
    // unit "m" the unit stands too early, so the m becomes a separator and the number still reads
    // as 5.
    if (unit != std::string::npos && unit >= 2) {
      text = text.substr(0, unit);
    } else if (const size_t blank = text.find(' ', 1); blank != std::string::npos) {
      text = text.substr(0, blank);
    }
  }
  std::string number;
  for (char ch : text) {
    if (ch == ' ') continue;
    const bool kept = (ch >= '0' && ch <= '9') || ch == '-' || ch == DecimalSeparator;
    number += kept ? ch : DecimalSeparator;
  }
  // A lone minus, the start of a negative number, counts as 0 while it is being typed.
  if (number.empty() || number == "-") {
    value = 0;
    return true;
  }
  if (number.front() == DecimalSeparator) number.insert(number.begin(), '0');
  if (number.back() == DecimalSeparator) number += '0';
  for (char& ch : number)
    if (ch == DecimalSeparator) ch = '.';
  char* end = nullptr;
  value = std::strtod(number.c_str(), &end);
  // The whole text must be used up: "1.2.3" stops at the second point and fails. On false, value
  // may hold the part read so far and must not be used.
  return end == number.c_str() + number.size() && std::isfinite(value);
}

double TGaugeSpinModel::ValueOfText(const std::string& text, std::string& fixed) const {
  fixed.clear();
  // Parse would accept an empty text as 0 too, but would leave the field blank.
  if (text.empty()) {
    fixed = Format(0);
    return 0;
  }
  double value = 0;
  if (Parse(text, value)) return value;
  fixed = Format(MinValue);
  return MinValue;
}

double TGaugeSpinModel::StepUp(double value) const {
  // The last step may be shorter: with maximum 100 and increment 1, 99.5 goes to 100.
  return value >= MaxValue - Increment ? MaxValue : value + Increment;
}

double TGaugeSpinModel::StepDown(double value) const {
  return value <= MinValue + Increment ? MinValue : value - Increment;
}

double TGaugeSpinModel::GaugeLow() const { return GaugeMinValue == 0 && GaugeMaxValue == 0 ? MinValue : GaugeMinValue; }

double TGaugeSpinModel::GaugeSpan() const {
  const bool own = !(GaugeMinValue == 0 && GaugeMaxValue == 0);
  const double span = own ? GaugeMaxValue - GaugeMinValue : MaxValue - MinValue;
  // Bar divides by the span, so it must never be 0.
  return span > 0 ? span : 100;
}

TGaugeSpinModel::TBar TGaugeSpinModel::Bar(double value, int32_t width) const {
  const double lo = GaugeLow(), span = GaugeSpan(), hi = lo + span, c = GaugeAroundCenter;
  const int32_t a = width - 1;
  TBar bar;
  const int32_t p = std::min(a, static_cast<int32_t>(std::lround((value - lo) * a / span + 1)));
  // A centre strictly inside the range makes the gauge two-sided. For -100..100 around 0 and width
  // 201, value 50 gives p = 151 and q = 101, a bar from 101 to 151 with weight 129; at the centre
  // itself only the line is shown.
  if (lo < c && c < hi) {
    const int32_t q = std::min(a, static_cast<int32_t>(std::lround(a * (c - lo) / span + 1)));
    bar = {std::min(p, q), std::max(p, q), q, value != c};
    bar.Weight = static_cast<int32_t>(value >= c ? std::lround((value - c) * 256 / (hi - c) + 1)
                                                 : std::lround((c - value) * 256 / (c - lo) + 1));
  } else {
    bar = {0, p, -1, p > 0};
    bar.Weight = static_cast<int32_t>(std::lround((value - lo) * 256 / span + 1));
  }
  return bar;
}

double TGaugeSpinModel::GaugeValueAt(int32_t x, int32_t width) const {
  if (x + 1 <= 1) return GaugeLow();
  // A drag past the right end gives more than the gauge's range.
  return Snapped(GaugeLow() + GaugeSpan() * (x + 1) / (width - 2), IncrementGauge);
}

int32_t TGaugeSpinModel::TrackPosition(double value) const {
  const double span = MaxValue - MinValue > 0 ? MaxValue - MinValue : 100;
  return std::min(1000, static_cast<int32_t>(std::lround((value - MinValue) * 1000 / span)));
}

double TGaugeSpinModel::TrackValue(double fraction) const {
  // Snapping comes last and can overshoot: 0..100 with step 40 gives 120 at the right end, which
  // SetValue holds to 100.
  return Snapped(MinValue + (MaxValue - MinValue) * std::clamp(fraction, 0.0, 1.0), IncrementGauge);
}

uint32_t GaugeColour(uint32_t begin, uint32_t end, int32_t weight) {
  uint32_t out = 0;
  for (int shift = 0; shift < 24; shift += 8) {
    const int32_t b = static_cast<int32_t>(begin >> shift & 0xFF), e = static_cast<int32_t>(end >> shift & 0xFF);
    // Halfway from 0x33 to 0xFF gives 51 + 102 = 153. The clamp matters when the value lies
    // outside the gauge's range and the weight exceeds 256.
    out |= static_cast<uint32_t>(std::clamp(b + (e - b) * weight / 256, 0, 255)) << shift;
  }
  return out | (begin & 0xFF000000u);
}

}  // namespace zn
