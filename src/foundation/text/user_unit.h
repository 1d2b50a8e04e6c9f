#pragma once
// The display unit the user chose: its conversion factors and texts, how
// lengths and ruler labels in it are written, and the ruler's tick steps.
// Values handed to it are in the unit itself (inches for feet and inches).
#include <array>
#include <cstdint>
#include <string>

namespace zn {

// One range of ruler steps: steps up to MaxStep use Kind (a NiceStep rule)
// with Subdivisions ticks between labels.
struct TStepRange {
  double MinStep = -1;  // -1: no minimum
  double MaxStep = -1;
  uint8_t Kind = 0;  // 0: no range
  int32_t Subdivisions = 0;
};

class TUserUnit {
 public:
  TUserUnit() { InitDefaults(); }

  // Value with Digits decimals, or as a fraction when UseFractions, followed
  // by Suffix when AddSuffix; feet and inches as whole feet, SubUnitSuffix
  // and the inches. Value is first rounded to RoundDecimals decimals.
  std::string FormatValueEx(double value, int32_t digits, bool useFractions, bool addSuffix) const;
  // With the unit's Decimals and fraction setting.
  std::string FormatValue(double value, bool addSuffix) const;
  // With the unit's Decimals, never as a fraction.
  std::string FormatDecimalValue(double value, bool addSuffix) const;
  // As a ruler label: LabelDecimals, FractionLabels, LabelSuffix.
  std::string FormatRulerValue(double value) const;
  // X as a whole number, a mixed or proper fraction with a denominator up to
  // MaxDenominator, or with Decimals decimals when no fraction is close
  // enough. The processor must round to nearest ("incorrect Roundmode
  // FPUword" otherwise).
  std::string FormatFraction(double x) const;
  // X in the user's number format with Digits decimals and at most
  // RoundDecimals significant digits.
  std::string FormatNumber(int32_t digits, double x) const;

  // The first continued-fraction convergent of V within Tolerance whose
  // denominator does not exceed MaxDenominator. False when V is whole, below
  // 1e-19 or above 1e19 in magnitude, or no such convergent exists; the
  // outputs are untouched then.
  static bool ApproximateFraction(double v, int32_t maxDenominator, double tolerance, int64_t& numerator,
                                  int32_t& denominator);
  // The step of Kind for at least X: 1 = 2, 5 or 10 times a power of ten;
  // 2 = a power of two; 3 = 2 or 3 times a power of three; 4 = 2, 3 or 6
  // times a power of six; 5 = 4/3, 8/3 or 4 times a power of three. 0 for X
  // <= 0 or no kind.
  static double NiceStep(uint8_t kind, double x);
  // The ruler step for a minimum step X (in this unit) with the range's
  // Subdivisions; sets LabelDecimals to the decimals the step needs.
  double GetNiceStep(double x, int32_t& subdivisions);
  // 1: metric and pixels, 2: inches, 3: feet and yards.
  void SetTickSystem(uint8_t system);

  double GetUnitsPerMM() const { return UnitsPerMM; }
  double GetMMPerUnit() const { return MMPerUnit; }

  void InitDefaults();
  // Decimal units: decimal ruler labels, fractions up to 1/1000.
  void SetMetricDefaults();
  // Inch-based units: fraction ruler labels, fractions up to 1/32.
  void SetInchDefaults();

  double UnitsPerMM = 1;
  double MMPerUnit = 1;
  int32_t SubUnitsPerUnit = 0;  // 12 for feet and inches
  std::string Name;
  std::string Suffix;
  std::string SubUnitSuffix;  // after whole feet
  std::array<TStepRange, 3> StepRanges;
  int32_t LabelDecimals = 0;
  bool FractionLabels = false;
  uint8_t TickSystem = 0;
  int32_t Decimals = 3;
  int32_t RoundDecimals = 8;
  bool UseFractions = false;
  double FractionTolerance = 1e-4;
  int32_t MaxDenominator = 32;
  bool HasSubUnits = false;
  bool LabelSuffix = false;

 private:
  void SetTypeDefaults(uint8_t tickSystem, int32_t maxDenominator, bool fractionLabels);
};

}  // namespace zn
