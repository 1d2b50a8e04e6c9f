#pragma once
// TPlotterEmulation: a plotter command language - unit factors, switches,
// command templates and macros - read from "key=value" lines. The templates
// carry number formats ("%.0f") and parenthesised placeholders ("(FEED)");
// this program stores and validates them, and expands the number formats
// only through ExpandCommandTemplate, never through printf.
//
// Text form (in a cutter definition or the emulations file):
//   EN=Generic HPGL cutter      one key, "=", the value per line
//   XU=40
//   BeginMacros                 lines up to "EndMacros" are macros,
//   TOOL=SP1;                   kept as they stand
//   EndMacros
#include <string>
#include <string_view>
#include <vector>

namespace zn {

inline constexpr char kBeginMacrosLine[] = "BeginMacros";
inline constexpr char kEndMacrosLine[] = "EndMacros";
inline constexpr char kBuiltInEmulationName[] = "HPGL";

class TPlotterEmulation {
 public:
  // Fields in the order they are written; each named after its key.
  bool BuiltIn = false;
  std::string EN;  // name (required)
  std::vector<std::string> Macros;
  bool PR = false;
  bool LR = false;
  bool MR = false;
  float FU = 0;    // force unit factor
  float XU = 0;    // plotter units per millimetre in x (required, not 0)
  float YU = 0;    // plotter units per millimetre in y (required, not 0)
  std::string SC;  // speed
  std::string LC;  // start of a drawn line at a point (required)
  std::string PC;  // each further point of a line (required)
  std::string PU;  // pen up
  std::string PD;  // pen down
  std::string FC;  // force
  std::string PM;  // mode
  std::string CM;  // mode
  std::string MC;  // move to a point with the pen up (required)
  std::string UC;  // up speed
  std::string FD;  // feed with a length
  std::string LE;  // end of a line
  std::string HE;  // job header
  std::string FO;  // job footer
  std::string PG;  // page

  // Only "HPGL" is known: sets the built-in values and marks the emulation
  // built in. False, nothing changed, for any other name.
  [[nodiscard]] bool LoadDefaults(std::string_view name);
  // Fills this emulation (expected new and empty) from Lines and clears the
  // built-in mark; true when the result is valid (IsValid).
  [[nodiscard]] bool ParsePlotterEmulation(const std::vector<std::string>& lines);
  // A name, both unit factors not 0 and the move, line and point commands.
  bool IsValid() const;
  // The lines ParsePlotterEmulation reads back to the same emulation (the
  // built-in mark aside). Line breaks inside values become blanks.
  std::vector<std::string> FormatLines() const;

  // The key of the first template whose number formats are not all "%.Nf"
  // with a bounded N, or whose count of numbers differs from what its
  // command takes; empty when all are well formed.
  std::string FindBadTemplate() const;

  friend bool operator==(const TPlotterEmulation&, const TPlotterEmulation&) = default;
};

}  // namespace zn
