#pragma once
// Reading a text DXF file into group-code records. The file is read in
// pairs of lines (a group code, then its value); only the ENTITIES section
// contributes entity records, STYLE records elsewhere are kept aside, and
// of the header only the drawing unit ("$INSUNITS") is read.
// A code line that is not an integer counts as -1; an empty line where a
// code is expected is skipped. A file of fewer than 4 lines yields nothing,
// and the last three lines are never read as a pair (the look-ahead after
// "SECTION" reads two lines past the current one).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "geometry/vector2d.h"

namespace zn {

class TDXFVis;

inline constexpr double kDxfMaxNumber = 1e9;

struct TDxfLine {
  int32_t Code = 0;
  std::string Value;  // as read, not trimmed
};

// One record: the group-0 value that opened it and its groups.
struct TDXFNode {
  std::string Name;
  std::vector<TDxfLine> Lines;
};

// A VERTEX record of a POLYLINE: its point and the bulge of the segment
// that starts there (0: straight).
struct TDxfPolyVertex {
  TPoint2D Point;
  float Bulge = 0;
};

// Millimetres per drawing unit of a "$INSUNITS" code; the fixed
// kDxfDefaultUnitMM for files that declare none (0) or an unknown code.
inline constexpr float kDxfDefaultUnitMM = 10.0f;
double DxfUnitMillimetres(int32_t insUnits);

// Numbers read with "." as decimal separator (surrounding blanks allowed);
// Fallback when the value is no number or lies beyond kDxfMaxNumber.
double DxfFloat(const std::string& value, double fallback = 0);
int32_t DxfInt(const std::string& value, int32_t fallback = 0);

class TDXFBuilder {
 public:
  TDXFBuilder();
  ~TDXFBuilder();
  TDXFBuilder(const TDXFBuilder&) = delete;
  TDXFBuilder& operator=(const TDXFBuilder&) = delete;

  void ReadLines(const std::vector<std::string>& lines);
  // Entities of the supported kinds that loaded, in file order; a VERTEX
  // run belongs to the record before it.
  void BuildEntities();
  // The union of the entities' bounds; the empty import rectangle for none.
  TRect2D GetBounds() const;

  // "$INSUNITS" of the HEADER section; 0 when the file declares none.
  int32_t InsUnits = 0;
  std::vector<TDXFNode> StyleNodes;
  std::vector<TDXFNode> EntityNodes;
  std::vector<std::unique_ptr<TDXFVis>> Entities;
};

}  // namespace zn
