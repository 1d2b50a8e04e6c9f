#pragma once
// The number of a spin edit with a gauge: a floating-point value with a
// unit text after it ("12.00 pixels"), limits, a step for the up-down
// buttons, the range and centre the gauge shows and the position of the
// drop-down track bar. The edit widget keeps its text; this is its maths.
#include <cstdint>
#include <string>

namespace zn {

struct TGaugeSpinModel {
  std::string ValueUnit;
  double Increment = 1;
  // Above 0: values set with the gauge or the track bar are multiples.
  double IncrementGauge = 0;
  double GaugeAroundCenter = 0;
  // Equal limits mean no limits.
  double MinValue = 0;
  double MaxValue = 100;
  // Both 0: the gauge shows MinValue .. MaxValue.
  double GaugeMinValue = 0;
  double GaugeMaxValue = 0;
  // Decimals, -1 .. 6; -1: four significant digits.
  int32_t Precision = 2;
  char DecimalSeparator = '.';

  double Clamped(double value) const;
  std::string Format(double value) const;
  // The number in a text as the user typed it (blanks dropped, any other
  // stray character read as the decimal separator); nothing for text that
  // is no number.
  bool Parse(const std::string& text, double& value) const;
  // The value a text stands for: an empty text is 0, a text that is no
  // number the minimum; Fixed is what the field should show instead
  // (empty when the text stands).
  double ValueOfText(const std::string& text, std::string& fixed) const;
  double StepUp(double value) const;
  double StepDown(double value) const;

  // The gauge's range; its span is 100 when not positive.
  double GaugeLow() const;
  double GaugeSpan() const;
  // The bar of a gauge Width pixels wide (client width): from Left to
  // Right, drawn when Shown; Centre the x of the centre line, -1 without.
  struct TBar {
    int32_t Left = 0;
    int32_t Right = 0;
    int32_t Centre = -1;
    bool Shown = false;
    // Weight 0..256 of the end colour.
    int32_t Weight = 0;
  };
  TBar Bar(double value, int32_t width) const;
  // The value of a click or drag at X on a gauge Width pixels wide.
  double GaugeValueAt(int32_t x, int32_t width) const;
  // The track bar: position 0..1000 of a value and the value of a
  // fraction 0..1 along it.
  int32_t TrackPosition(double value) const;
  double TrackValue(double fraction) const;
};

// Begin + (End - Begin) * Weight / 256 per channel, towards zero.
uint32_t GaugeColour(uint32_t begin, uint32_t end, int32_t weight);

}  // namespace zn
