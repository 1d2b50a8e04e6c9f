#pragma once
// The measurement workspace: how document units relate to millimetres, the
// display unit the user chose, and every conversion, format and parse of the
// lengths, positions, sizes, text sizes and angles that users read and type.
// Document lengths are Scale millimetres per document unit; what users see
// follows their locale's number format.
//
// The shell owns the program's work space and hands it to its documents,
// dialogs and property rows. All of it runs on the GUI thread.
#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/delegate.h"
#include "foundation/method_list.h"
#include "foundation/text/num_parser.h"
#include "foundation/text/user_unit.h"

namespace zn {

// Flags of the format operations.
inline constexpr int32_t kFormatAddSuffix = 1;
inline constexpr int32_t kFormatDecimalOnly = 2;  // no fractions

// Display unit types (SetUnitType).
inline constexpr uint8_t kUnitMillimeters = 0;
inline constexpr uint8_t kUnitCentimeters = 1;
inline constexpr uint8_t kUnitMeters = 2;
inline constexpr uint8_t kUnitInches = 3;
inline constexpr uint8_t kUnitFeet = 4;
inline constexpr uint8_t kUnitFeetAndInches = 5;  // values in inches, shown as feet and inches
inline constexpr uint8_t kUnitYards = 6;
inline constexpr uint8_t kUnitPixels = 7;          // a pixel is a millimetre
inline constexpr uint8_t kUnitDocumentPixels = 8;  // a pixel is a document unit

class TWorkSpace {
 public:
  using TChangeEvent = TDelegate<void(TWorkSpace*)>;

  // Millimetres, one document unit per millimetre.
  TWorkSpace();
  TWorkSpace(const TWorkSpace&) = delete;
  TWorkSpace& operator=(const TWorkSpace&) = delete;

  // ---- Conversions (never fail: magnitudes are clamped to MaxValue) ----
  double ClampValue(double x) const;
  double ToMM(double x) const { return ClampValue(x * scale_); }
  double FromMM(double x) const { return ClampValue(x) * invScale_; }
  double ToUserUnits(double x) const { return x * userPerDoc_; }
  double FromUserUnits(double x) const { return x * docPerUser_; }

  // ---- Texts for users (values in document units; Flags as above) ----
  std::string FormatLength(int32_t flags, double value) const;
  std::string FormatOffsetX(int32_t flags, double value) const { return FormatLength(flags, value); }
  std::string FormatOffsetY(int32_t flags, double value) const { return FormatLength(flags, value); }
  std::string FormatPosX(int32_t flags, double value) const { return FormatLength(flags, value); }
  std::string FormatPosY(int32_t flags, double value) const { return FormatLength(flags, value); }
  // "x, y".
  std::string FormatPoint(double x, double y, int32_t flags) const;
  // "width x height".
  std::string FormatSize(double width, double height, int32_t flags) const;
  // As a length when TextSizeInUnits, else in points with one decimal
  // (" pt" with kFormatAddSuffix).
  std::string FormatTextSize(int32_t flags, double value) const;
  // Angle in radians as degrees in (-360, 360) with one decimal and
  // " Deg.". Flags are ignored.
  std::string FormatAngle(int32_t flags, double angle) const;
  // The value in millimetres, inches, feet and yards, one line each,
  // separated by carriage returns.
  std::string FormatAllUnits(double value) const;
  const std::string& GetUnitSuffix() const { return unit_.Suffix; }

  // ---- Parsing what users type (results in document units, or radians) ----
  // True with Value set when Text is a valid expression whose magnitude does
  // not exceed MaxValue; otherwise false and Value untouched. Bare numbers
  // count in the display unit.
  [[nodiscard]] bool ParseLength(std::string_view text, double& value);
  [[nodiscard]] bool ParsePosX(std::string_view text, double& value) { return ParseLength(text, value); }
  [[nodiscard]] bool ParsePosY(std::string_view text, double& value) { return ParseLength(text, value); }
  // Bare numbers in the display unit when TextSizeInUnits, else in points.
  [[nodiscard]] bool ParseTextSize(std::string_view text, double& value);
  // Bare numbers in degrees; Value in radians.
  [[nodiscard]] bool ParseAngle(std::string_view text, double& value);

  // ---- Ruler callbacks, in the shape of the rulers' step and label handlers ----
  // The tick step (document units) for a minimum step, and the ticks between
  // labels.
  void GetRulerStep(double minStep, double& step, int32_t& subdivisions);
  // The label of a ruler position, with the decimals of the last step.
  void FormatRulerLabel(std::string& text, double value) const;

  // ---- Settings ----
  // Configures the display unit (a type above kUnitDocumentPixels keeps the
  // unit's fields) and notifies; nothing when Type is the current one.
  void SetUnitType(uint8_t type);
  // Notifies when the mode changes.
  void SetTextSizeInUnits(bool value);
  // Scale = numerator / denominator; no notification.
  void SetScaleNumerator(double value);
  void SetScaleDenominator(double value);
  // MMPerDocUnit must be finite and not zero (an assertion failure
  // otherwise); no notification.
  void SetScale(double mmPerDocUnit);

  double Scale() const { return scale_; }
  double InvScale() const { return invScale_; }
  double UserPerDoc() const { return userPerDoc_; }
  double DocPerUser() const { return docPerUser_; }
  double MaxValue() const { return maxValue_; }
  double ScaleNumerator() const { return scaleNumerator_; }
  double ScaleDenominator() const { return scaleDenominator_; }
  const TUserUnit& Unit() const { return unit_; }
  uint8_t UnitType() const { return unitType_; }
  bool TextSizeInUnits() const { return textSizeInUnits_; }

  // Raised with this workspace when the unit type or the text-size mode
  // changes; the observers are notified after it.
  TChangeEvent OnChange;
  TObserverList<TWorkSpace> Observers;

 private:
  void ConfigureUnit(uint8_t type);
  void UpdateUserFactors();
  void Changed();
  // The parser's result in millimetres, bare numbers in UnitFactor mm.
  bool Evaluate(std::string_view text, double unitFactor, double& result);
  // The same in document units.
  bool ParseDocValue(std::string_view text, double unitFactor, double& value);

  double scale_ = 1;
  double invScale_ = 1;
  double userPerDoc_ = 1;
  double docPerUser_ = 1;
  double maxValue_ = 1e12;
  double scaleNumerator_ = 1000000;
  double scaleDenominator_ = 1000000;
  TUserUnit unit_;
  uint8_t unitType_ = kUnitMillimeters;
  TNumParser parser_;
  bool textSizeInUnits_ = false;
};

// The units of the program's work space until its GUI object exists: feet
// and inches, 0.01 mm per document unit.
void UseStartUpUnits(TWorkSpace& workSpace);
// Millimetres at one document unit per millimetre: the units of a service
// handed no work space.
const TWorkSpace& MillimetreWorkSpace();
// The application's settings once its GUI object exists: one document unit
// per millimetre, millimetres shown until the user's choice is applied.
void UseMillimetreDocumentUnits(TWorkSpace& workSpace);

}  // namespace zn
