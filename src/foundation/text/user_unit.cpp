/*
 * Writes numbers of one display unit as decimals, fractions or feet with inches, and picks round
 * steps for rulers. The functions for values and ruler labels differ in the settings they pass to
 * FormatValueEx, which rounds once and then sends the parts through FormatFraction or
 * FormatNumber; both end in FormatUserNumber, where the locale's separators go in. Ruler calls
 * have an order: SetTickSystem fills StepRanges, GetNiceStep reads them and leaves LabelDecimals
 * behind, and FormatRulerValue uses that for the labels.
 */
#include "foundation/text/user_unit.h"

#include "foundation/general_utils.h"

#include <cfenv>
#include <cmath>

#include "foundation/assertion.h"
#include "foundation/text/float_text.h"
#include "foundation/general_utils.h"
#include "platform/locale_format.h"

namespace zn {
namespace {

// Whole numbers in fractions are written with at most this many digits.
constexpr int32_t kWholeNumberDigits = 10;
constexpr double kLargestStep = 2147483647;

std::string FormatUserNumber(double x, int32_t decimals, int32_t precision) {
  const TNumberSeparators separators = LocaleNumberSeparators();
  return LocalizeNumberText(FloatToFixedText(x, decimals, precision), separators.Decimal, separators.Group);
}

std::string FormatWholeNumber(double x) { return FormatUserNumber(x, 0, kWholeNumberDigits); }

// The greatest power Base^k not above X (X > 0).
double PowerBelow(double base, double x) {
  // The quotient of logarithms can land just beside a whole number: for 1000 and base 10 it may
  // come out slightly under 3 and floor to 2. The two tests below move k by one where needed.
  double k = std::floor(std::log(x) / std::log(base));
  double power = std::pow(base, k);
  if (power > x) power = std::pow(base, --k);
  if (std::pow(base, k + 1) <= x) power = std::pow(base, ++k);
  return power;
}

}  // namespace

std::string TUserUnit::FormatNumber(int32_t digits, double x) const {
  return FormatUserNumber(x, digits, RoundDecimals);
}

bool TUserUnit::ApproximateFraction(double v, int32_t maxDenominator, double tolerance, int64_t& numerator,
                                    int32_t& denominator) {
  const double a = std::fabs(v);
  // The negated range test also refuses NaN. Whole values must leave here, because the loop would
  // start by dividing by their zero fractional part.
  if (!(a >= 1e-19 && a <= 1e19) || a == std::floor(a)) return false;
  double z = a, q0 = 0, q1 = 1, q, num;
  // Each round takes the next continued-fraction denominator from the last two and rounds the
  // matching numerator. For 0.375 it tries 1/2, then 1/3, then 3/8, which fits.
  do {
    z = 1 / (z - std::floor(z));
    q = std::floor(z) * q1 + q0;
    num = std::floor(a * q + 0.5);
    if (q > maxDenominator) return false;
    if (std::fabs(a - num / q) < tolerance) break;
    q0 = q1;
    q1 = q;
  } while (z != std::floor(z));
  numerator = static_cast<int64_t>(v < 0 ? -num : num);
  denominator = static_cast<int32_t>(q);
  return true;
}

std::string TUserUnit::FormatFraction(double x) const {
  // Also refuses to run inside a ruler's "round up" bracket (general_utils.h).
  ZN_ASSERT_MSG(std::fegetround() == FE_TONEAREST && GetRoundMode() == 0, "incorrect Roundmode FPUword");
  if (std::fabs(x - std::round(x)) < FractionTolerance) return FormatWholeNumber(x);
  const double whole = std::trunc(x);
  int64_t numerator;
  int32_t denominator;
  if (!ApproximateFraction(x - whole, MaxDenominator, FractionTolerance, numerator, denominator))
    return FormatNumber(Decimals, x);
  if (denominator == 1) return FormatWholeNumber(x);
  const std::string bar = "/" + FormatWholeNumber(denominator);
  // Without a whole part the numerator has to carry the sign, as in -1/2; otherwise the whole
  // number carries it and the numerator is written unsigned, as in -2 1/2.
  if (whole == 0) return FormatWholeNumber(static_cast<double>(numerator)) + bar;
  return FormatWholeNumber(whole) + " " + FormatWholeNumber(std::fabs(static_cast<double>(numerator))) + bar;
}

std::string TUserUnit::FormatValueEx(double value, int32_t digits, bool useFractions, bool addSuffix) const {
  value = RoundDecimalHalfEven(value, RoundDecimals);
  const std::string suffix = addSuffix ? Suffix : std::string();
  auto part = [&](double x) { return useFractions ? FormatFraction(x) : FormatNumber(digits, x); };
  if (!HasSubUnits) return part(value) + suffix;

  // Whole feet, counted from the value in twelfths of an inch; the inches
  // left over are kept at every magnitude.
  const double s = SubUnitsPerUnit;
  // With s = 12, a value of 30 gives 360 / 144 = 2.5, so 2 feet, and 30 - 24 = 6 inches.
  // SubUnitsPerUnit must not be 0 when HasSubUnits is set, since its square is the divisor.
  const double feet = std::trunc(std::trunc(s * value) / (s * s));
  const double inches = value - s * feet;
  if (feet == 0) return part(value) + suffix;
  std::string text = FormatNumber(0, feet) + SubUnitSuffix;
  // The feet already show the sign, so the inches are written unsigned. Leftovers within the
  // tolerance are dropped together with the inch suffix.
  if (std::fabs(inches) > FractionTolerance) text += part(std::fabs(inches)) + suffix;
  return text;
}

std::string TUserUnit::FormatValue(double value, bool addSuffix) const {
  return FormatValueEx(value, Decimals, UseFractions, addSuffix);
}

std::string TUserUnit::FormatDecimalValue(double value, bool addSuffix) const {
  return FormatValueEx(value, Decimals, false, addSuffix);
}

std::string TUserUnit::FormatRulerValue(double value) const {
  return FormatValueEx(value, LabelDecimals, FractionLabels, LabelSuffix);
}

double TUserUnit::NiceStep(uint8_t kind, double x) {
  if (!(x > 0)) return 0;
  switch (kind) {
    case 1: {
      const double p = PowerBelow(10, x);
      return x <= 2 * p ? 2 * p : x <= 5 * p ? 5 * p : 10 * p;
    }
    case 2: {
      int exponent;
      // frexp gives a mantissa from 0.5 up to 1, and exactly 0.5 means that X is itself a power of
      // two. Otherwise the next power is taken: 3 is 0.75 x 4, so the step is 4.
      const double mantissa = std::frexp(x, &exponent);
      return mantissa == 0.5 ? x : std::ldexp(1.0, exponent);
    }
    case 3: {
      const double p = PowerBelow(3, x);
      return x <= 2 * p ? 2 * p : 3 * p;
    }
    case 4: {
      const double p = PowerBelow(6, x);
      return x <= 2 * p ? 2 * p : x <= 3 * p ? 3 * p : 6 * p;
    }
    case 5: {
      const double p = PowerBelow(3, x);
      // 4p/3 and 8p/3 are formed this way round to stay whole where they are.
      return x <= 4 * p / 3 ? 4 * p / 3 : x <= 8 * p / 3 ? 8 * p / 3 : 4 * p;
    }
    default:
      return 0;
  }
}

double TUserUnit::GetNiceStep(double x, int32_t& subdivisions) {
  double a = std::fabs(x);
  // In the inch system 4 falls in the middle range and becomes 6, while 8 falls in the last one,
  // is raised to its minimum of 11 and becomes 12.
  const size_t index = a <= StepRanges[0].MaxStep ? 0 : a > StepRanges[1].MaxStep ? 2 : 1;
  const TStepRange& range = StepRanges[index];
  if (a < range.MinStep) a = range.MinStep;
  const double step = NiceStep(range.Kind, a);
  subdivisions = range.Subdivisions;
  const double magnitude = std::log10(step);
  // A step of 0.05 has a logarithm near -1.3 and so needs 2 decimals. A step of 0 has an infinite
  // logarithm, which must not reach the integer cast.
  LabelDecimals = std::isfinite(magnitude) && magnitude < 0 ? static_cast<int32_t>(std::ceil(-magnitude)) : 0;
  return step;
}

void TUserUnit::SetTickSystem(uint8_t system) {
  TickSystem = system;
  // Clearing first keeps ranges of the former system from lingering. A system not listed below
  // keeps Kind 0 throughout, for which NiceStep returns 0.
  StepRanges.fill(TStepRange{});
  switch (system) {
    case 1:
      StepRanges[0] = {-1, kLargestStep, 1, 10};
      break;
    case 2:
      StepRanges[0] = {-1, 2, 2, 8};
      StepRanges[1] = {2, 6, 3, 6};
      StepRanges[2] = {11, kLargestStep, 5, 6};
      break;
    case 3:
      StepRanges[0] = {-1, kLargestStep, 4, 6};
      break;
    default:
      break;
  }
}

void TUserUnit::InitDefaults() {
  RoundDecimals = 8;
  MaxDenominator = 32;
  Decimals = 3;
  FractionTolerance = 1e-4;
}

// Also clears the feet-and-inches state, so that it does not carry over to the next unit. Name,
// Suffix and the conversion factors are left alone and must be set by the caller.
void TUserUnit::SetTypeDefaults(uint8_t tickSystem, int32_t maxDenominator, bool fractionLabels) {
  SetTickSystem(tickSystem);
  MaxDenominator = maxDenominator;
  FractionLabels = fractionLabels;
  Decimals = 3;
  UseFractions = false;
  SubUnitsPerUnit = 0;
  SubUnitSuffix.clear();
  HasSubUnits = false;
  LabelSuffix = false;
}

void TUserUnit::SetMetricDefaults() { SetTypeDefaults(1, 1000, false); }

void TUserUnit::SetInchDefaults() { SetTypeDefaults(2, 32, true); }

}  // namespace zn
