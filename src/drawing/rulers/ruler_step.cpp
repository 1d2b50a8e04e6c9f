/*
 * Turns a minimum tick distance into a round step by way of its decimal logarithm, and turns a
 * position into label text whose form depends on how many whole digits it has.
 */
#include "drawing/rulers/ruler_step.h"

#include <cmath>

#include "foundation/text/float_text.h"
#include "platform/locale_format.h"

namespace zn {
namespace {

constexpr int kLabelDecimals = 3;
constexpr int kLabelPrecision = 8;

}  // namespace

double NiceStep(double minStep) {
  // Written as a negated test so that NaN also ends here with 0.
  if (!(minStep > 0)) return 0;
  const double l = std::log10(minStep);
  const double n = std::floor(l);
  const double f = l - n;
  // For 30 the power is 1 and the fraction about 0.477, between log10(2) and log10(5), so the step
  // is 50.
  if (f < std::log10(2.0)) return std::pow(10.0, n) * 2;
  if (f < std::log10(5.0)) return std::pow(10.0, n) * 5;
  return std::pow(10.0, n + 1);
}

void BuiltInRulerStep(double minStep, double& step, int32_t& subdivisions) {
  step = NiceStep(minStep);
  subdivisions = kBuiltInRulerSubdivisions;
}

void BuiltInRulerLabel(std::string& text, double value) {
  const TNumberSeparators separators = LocaleNumberSeparators();
  std::string fixed = FloatToFixedText(value, kLabelDecimals, kLabelPrecision);
  const size_t point = fixed.find('.');
  // A leading minus is no digit: "-1234.500" has its point at 5 and so 4 whole digits.
  const size_t wholeDigits = point - (fixed[0] == '-' ? 1 : 0);
  // Beyond the precision the fixed form would show made-up zeros.
  if (wholeDigits > static_cast<size_t>(kLabelPrecision))
    text = LocalizeNumberText(FloatToGeneralText(value, kLabelPrecision), separators.Decimal, std::string());
  else
    text = LocalizeNumberText(fixed, separators.Decimal, separators.Group);
}

}  // namespace zn
