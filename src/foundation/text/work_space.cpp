/*
 * Links document units, millimetres and the display unit, and formats and parses along that chain.
 * Lengths to show are multiplied by userPerDoc_ and written by unit_; typed lengths come out of
 * the parser in millimetres and go back through FromMM. The two user factors are cached from the
 * unit and the scale, so a change to either must be followed by UpdateUserFactors. Changing the
 * unit type or the text-size mode notifies listeners, while changing the scale does not.
 */
#include "foundation/text/work_space.h"

#include <cmath>
#include <iterator>

#include "foundation/assertion.h"
#include "foundation/text/translator_interface.h"

namespace zn {
namespace {

constexpr double kPointsPerMM = 2.8346456692913385828;  // 72 / 25.4
constexpr double kMMPerPoint = 0.3527777777777778;
constexpr double kDegreesPerRadian = 57.295779513082320877;
constexpr double kRadiansPerDegree = 0.017453292519943295;
// The top bit of a unit type is kept in unitType_ but has no part in choosing the row: 0x83
// configures inches just as 3 does.
constexpr uint8_t kUnitTypeMask = 0x7F;
constexpr int32_t kInchesPerFoot = 12;

struct TUnitTypeRow {
  const char* Name;
  const char* Suffix;
  const char* SubUnitSuffix;
  double MMPerUnit;  // 0: one document unit
  int32_t Decimals;
  bool FractionLabels;
  uint8_t TickSystem;
  int32_t MaxDenominator;
};

// Indexed by the kUnit constants, so the rows must stay in their order; the assertion below checks
// the number of rows, not their sequence.
constexpr TUnitTypeRow kUnitTypes[] = {
    {"millimeters", " mm", "", 1, 3, false, 1, 1000},
    {"centimeters", " cm", "", 10, 2, false, 1, 1000},
    {"meters", " m", "", 1000, 3, false, 1, 1000},
    {"inches", " in", "", 25.4, 3, true, 2, 32},
    {"feet", " ft", "", 304.8, 3, true, 3, 32},
    {"inches", "\"", "' ", 25.4, 3, true, 2, 32},
    {"yards", " yd", "", 914.4, 3, true, 3, 32},
    {"pixels", " px", "", 1, 1, false, 1, 1000},
    {"pixels", " px", "", 0, 6, false, 1, 1000},
};
static_assert(std::size(kUnitTypes) == kUnitDocumentPixels + 1);

bool IsInchBased(uint8_t type) { return type >= kUnitInches && type <= kUnitYards; }

}  // namespace

TWorkSpace::TWorkSpace() {
  ConfigureUnit(kUnitMillimeters);
  UpdateUserFactors();
}

double TWorkSpace::ClampValue(double x) const {
  // The comparison is false for NaN, so NaN as well as infinity comes out as maxValue_ with the
  // sign it had.
  return std::fabs(x) <= maxValue_ ? x : std::copysign(maxValue_, x);
}

std::string TWorkSpace::FormatLength(int32_t flags, double value) const {
  const bool fractions = unit_.UseFractions && (flags & kFormatDecimalOnly) == 0;
  return unit_.FormatValueEx(ToUserUnits(value), unit_.Decimals, fractions, (flags & kFormatAddSuffix) != 0);
}

std::string TWorkSpace::FormatPoint(double x, double y, int32_t flags) const {
  return SafeWideFormat("%s, %s", {FormatPosX(flags, x), FormatPosY(flags, y)});
}

std::string TWorkSpace::FormatSize(double width, double height, int32_t flags) const {
  return SafeWideFormat("%s x %s", {FormatLength(flags, width), FormatLength(flags, height)});
}

std::string TWorkSpace::FormatTextSize(int32_t flags, double value) const {
  if (textSizeInUnits_) return FormatLength(flags, value);
  // Points are derived through millimetres: 10 mm is 28.346 points and is written with one decimal
  // as 28.3.
  std::string text = SafeWideFormat("%.1f", {ToMM(value) * kPointsPerMM});
  if (flags & kFormatAddSuffix) text += LiteralText(" pt");
  return text;
}

std::string TWorkSpace::FormatAngle(int32_t, double angle) const {
  // The remainder of a whole-turn division: the same as taking turns off one
  // by one, without looping for huge or infinite angles.
  const double degrees = std::fmod(angle * kDegreesPerRadian, 360.0);
  // fmod keeps the sign of the angle, so -450 degrees is shown as -90 and not as 270.
  return SafeWideFormat("%.1f Deg.", {degrees});
}

std::string TWorkSpace::FormatAllUnits(double value) const {
  const double mm = ToMM(value);
  return SafeWideFormat("%.2f ", {mm}) + LiteralText(" mm") + "\r" +  //
         SafeWideFormat("%.3f ", {mm / 25.4}) + LiteralText(" in") + "\r" +
         SafeWideFormat("%.3f ", {mm / 304.8}) + LiteralText(" ft") + "\r" +
         SafeWideFormat("%.3f ", {mm / 914.4}) + LiteralText(" yd");
}

bool TWorkSpace::Evaluate(std::string_view text, double unitFactor, double& result) {
  // One parser serves lengths, text sizes and angles, so its limits are set again before each run.
  // They apply to the result in millimetres or radians, before any conversion to document units.
  parser_.MinMagnitude = 0;
  parser_.MaxMagnitude = maxValue_;
  if (!parser_.Evaluate(text, unitFactor)) return false;
  result = parser_.Result;
  return true;
}

bool TWorkSpace::ParseDocValue(std::string_view text, double unitFactor, double& value) {
  double mm;
  if (!Evaluate(text, unitFactor, mm)) return false;
  value = FromMM(mm);
  return true;
}

bool TWorkSpace::ParseLength(std::string_view text, double& value) {
  return ParseDocValue(text, unit_.MMPerUnit, value);
}

bool TWorkSpace::ParseTextSize(std::string_view text, double& value) {
  return ParseDocValue(text, textSizeInUnits_ ? unit_.MMPerUnit : kMMPerPoint, value);
}

bool TWorkSpace::ParseAngle(std::string_view text, double& value) {
  // Goes to Evaluate directly, because an angle must not be divided by the document scale as
  // ParseDocValue would do. A bare 180 gives pi.
  return Evaluate(text, kRadiansPerDegree, value);
}

void TWorkSpace::GetRulerStep(double minStep, double& step, int32_t& subdivisions) {
  // The step is made round in the display unit, not in document units. With centimetres at scale
  // 1, a minimum of 12 becomes 1.2 cm, is raised to 2 cm and returns as 20. Call this before
  // FormatRulerLabel, which uses the decimals stored here.
  step = unit_.GetNiceStep(minStep * userPerDoc_, subdivisions) * docPerUser_;
}

void TWorkSpace::FormatRulerLabel(std::string& text, double value) const {
  text = unit_.FormatRulerValue(value * userPerDoc_);
}

void TWorkSpace::ConfigureUnit(uint8_t type) {
  if (type >= std::size(kUnitTypes)) return;
  const TUnitTypeRow& row = kUnitTypes[type];
  // The defaults come first because they reset the sub-unit fields and overwrite settings that the
  // row then supplies.
  if (IsInchBased(type))
    unit_.SetInchDefaults();
  else
    unit_.SetMetricDefaults();
  unit_.Name = LiteralText(row.Name);
  unit_.Suffix = LiteralText(row.Suffix);
  unit_.SubUnitSuffix = LiteralText(row.SubUnitSuffix);
  unit_.Decimals = row.Decimals;
  unit_.FractionLabels = row.FractionLabels;
  unit_.SetTickSystem(row.TickSystem);
  unit_.MaxDenominator = row.MaxDenominator;
  // The row's 0 is a marker and cannot be inverted. Using the scale instead makes one display unit
  // equal to one document unit.
  if (type == kUnitDocumentPixels) {
    unit_.MMPerUnit = scale_;
    unit_.UnitsPerMM = invScale_;
  } else {
    unit_.MMPerUnit = row.MMPerUnit;
    unit_.UnitsPerMM = 1 / row.MMPerUnit;
  }
  if (type == kUnitFeetAndInches) {
    unit_.SubUnitsPerUnit = kInchesPerFoot;
    unit_.HasSubUnits = true;
    unit_.LabelSuffix = true;
  }
}

void TWorkSpace::UpdateUserFactors() {
  // With inches at 0.01 mm per document unit this is 0.01 / 25.4, so 2540 document units read as 1
  // inch.
  userPerDoc_ = unit_.UnitsPerMM * scale_;
  docPerUser_ = 1 / userPerDoc_;
}

void TWorkSpace::Changed() {
  if (OnChange) OnChange(this);
  Observers.Notify(this);
}

void TWorkSpace::SetUnitType(uint8_t type) {
  if (type == unitType_) return;
  unitType_ = type;
  ConfigureUnit(type & kUnitTypeMask);
  // Must follow ConfigureUnit, whose UnitsPerMM it reads, and precede Changed, so that handlers
  // already convert with the new factors.
  UpdateUserFactors();
  Changed();
}

void TWorkSpace::SetTextSizeInUnits(bool value) {
  if (value == textSizeInUnits_) return;
  textSizeInUnits_ = value;
  Changed();
}

void TWorkSpace::SetScaleNumerator(double value) {
  scaleNumerator_ = value;
  // Takes effect at once with the current denominator, so setting both parts passes through an
  // intermediate scale, which must also be finite and not zero.
  SetScale(value / scaleDenominator_);
}

void TWorkSpace::SetScaleDenominator(double value) {
  scaleDenominator_ = value;
  SetScale(scaleNumerator_ / value);
}

void TWorkSpace::SetScale(double mmPerDocUnit) {
  // Checked before anything is stored in scale_, because a zero would make invScale_ and
  // docPerUser_ infinite.
  ZN_ASSERT(mmPerDocUnit != 0 && std::isfinite(mmPerDocUnit));
  scale_ = mmPerDocUnit;
  invScale_ = 1 / mmPerDocUnit;
  UpdateUserFactors();
}

void UseStartUpUnits(TWorkSpace& workSpace) {
  workSpace.SetUnitType(kUnitFeetAndInches);
  // From a new work space the scale goes from 1 to 1e6 / 1e7 = 0.1 here, and to 1e5 / 1e7 = 0.01
  // with the numerator.
  workSpace.SetScaleDenominator(1e7);
  workSpace.SetScaleNumerator(1e5);
}

// Built on first call and shared by all callers. Being const, it can format and convert but not
// parse, since parsing changes the parser's state.
const TWorkSpace& MillimetreWorkSpace() {
  static const TWorkSpace millimetres;
  return millimetres;
}

void UseMillimetreDocumentUnits(TWorkSpace& workSpace) {
  // After UseStartUpUnits the numerator is already 1e5, so this makes the scale 1 before
  // SetUnitType notifies. The last call secures the same scale from any other starting numerator.
  workSpace.SetScaleDenominator(1e5);
  workSpace.SetUnitType(kUnitMillimeters);
  workSpace.SetScaleNumerator(1e5);
}

}  // namespace zn
