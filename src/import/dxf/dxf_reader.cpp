/*
 * Splits the lines of a DXF text into pairs of group code and value and gathers them into records,
 * then turns the entity records into drawable objects. ReadLines must run first, BuildEntities
 * works on the nodes it stored, and GetBounds on the entities built from them. The number helpers
 * return a fallback for malformed values instead of failing.
 */
#include "import/dxf/dxf_reader.h"

#include <charconv>
#include <iterator>
#include <cmath>

#include "import/dxf/dxf_entities.h"
#include "import/model/vector_path.h"

namespace zn {
namespace {

std::string_view TrimBlanks(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// A group code: leading blanks, then an integer and nothing else.
int32_t CodeOf(const std::string& line) {
  std::string_view s = line;
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  int32_t code = -1;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), code);
  // Trailing characters, even a blank, make the code -1, which matches none of the codes ReadLines
  // tests for.
  if (ec != std::errc() || end != s.data() + s.size()) return -1;
  return code;
}

}  // namespace

double DxfFloat(const std::string& value, double fallback) {
  std::string_view s = TrimBlanks(value);
  // from_chars accepts no leading plus, so one is dropped; "+-5" keeps it and yields the fallback.
  if (s.size() > 1 && s[0] == '+' && s[1] != '-' && s[1] != '+') s.remove_prefix(1);
  double v = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // from_chars also parses "inf" and "nan"; the negated comparison turns both away, as a NaN
  // compares false.
  if (ec != std::errc() || end != s.data() + s.size() || !(std::abs(v) <= kDxfMaxNumber)) return fallback;
  return v;
}

int32_t DxfInt(const std::string& value, int32_t fallback) {
  std::string_view s = TrimBlanks(value);
  if (s.size() > 1 && s[0] == '+' && s[1] != '-' && s[1] != '+') s.remove_prefix(1);
  int32_t v = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // "1.0" leaves ".0" unread and a value beyond 32 bits sets ec, so both give the fallback.
  if (ec != std::errc() || end != s.data() + s.size()) return fallback;
  return v;
}

double DxfUnitMillimetres(int32_t insUnits) {
  // Indexed by the code: unitless, inch, foot, mile, millimetre, centimetre,
  // metre, kilometre, microinch, mil, yard, angstrom, nanometre, micron,
  // decimetre, decametre, hectometre, gigametre, astronomical unit, light
  // year, parsec, and the US survey foot, inch, yard and mile.
  static constexpr double kUnits[] = {
      kDxfDefaultUnitMM, 25.4,   304.8, 1609344, 1,      10,    1000,   1e6,   2.54e-5, 0.0254, 914.4,     1e-7,
      1e-6,              1e-3,   100,   1e4,     1e5,    1e12,  1.495978707e14, 9.4607304725808e18, 3.0856776e19,
      1200000.0 / 3937,  100000.0 / 3937, 3600000.0 / 3937, 6336000000.0 / 3937};
  // Zero, negative codes and codes from 25 up take the default unit.
  return insUnits > 0 && insUnits < static_cast<int32_t>(std::size(kUnits)) ? kUnits[insUnits] : kDxfDefaultUnitMM;
}

// Defined here because destroying the Entities pointers needs the complete TDXFVis.
TDXFBuilder::TDXFBuilder() = default;
TDXFBuilder::~TDXFBuilder() = default;

void TDXFBuilder::ReadLines(const std::vector<std::string>& lines) {
  if (lines.size() < 4) return;
  bool inEntities = false;
  // Indexes of the current records (-1: none): the lists grow meanwhile.
  int64_t entity = -1;
  int64_t style = -1;
  std::string headerVariable;  // the "9" group before the value read
  size_t i = 0;
  // The SECTION test looks ahead to lines[i + 3], so the loop stops before the final pair,
  // normally 0 and EOF.
  while (i + 3 < lines.size()) {
    // A blank line where a code is due is skipped alone, which shifts the pairing by one line; a
    // blank value stays part of its pair.
    if (lines[i].empty()) {
      ++i;
      continue;
    }
    const int32_t code = CodeOf(lines[i]);
    const std::string& value = lines[i + 1];
    if (code == 9) {
      headerVariable = value;
    } else if (code == 70 && headerVariable == "$INSUNITS") {
      InsUnits = DxfInt(value);
      headerVariable.clear();
    } else if (code == 0) {
      style = -1;
      // A new record ends the header variable, so a 70 group inside an entity is not taken for the
      // units.
      headerVariable.clear();
      if (inEntities) {
        if (value == "ENDSEC") {
          inEntities = false;
          entity = -1;
        } else {
          EntityNodes.push_back({value, {}});
          entity = static_cast<int64_t>(EntityNodes.size()) - 1;
        }
      } else if (value == "STYLE") {
        StyleNodes.push_back({value, {}});
        style = static_cast<int64_t>(StyleNodes.size()) - 1;
      } else if (value == "SECTION") {
        // The section's name is in the next pair, which is only peeked at here; the next turn
        // reads it and, with no record open, stores nothing.
        inEntities = CodeOf(lines[i + 2]) == 2 && lines[i + 3] == "ENTITIES";
      }
    } else if (entity >= 0) {
      EntityNodes[static_cast<size_t>(entity)].Lines.push_back({code, value});
    } else if (style >= 0) {
      StyleNodes[static_cast<size_t>(style)].Lines.push_back({code, value});
    }
    i += 2;
  }
}

void TDXFBuilder::BuildEntities() {
  Entities.clear();
  size_t i = 0;
  while (i < EntityNodes.size()) {
    const TDXFNode& node = EntityNodes[i++];
    std::vector<TDxfPolyVertex> vertices;
    // Consumes the VERTEX records behind any node, whatever its name: POLYLINE, VERTEX, VERTEX,
    // LINE takes two turns of the outer loop, and LINE gets an empty list. Vertices that fail to
    // load are left out.
    while (i < EntityNodes.size() && EntityNodes[i].Name == "VERTEX") {
      TDXFVertex vertex;
      if (vertex.Load(EntityNodes[i], {})) vertices.push_back({vertex.Point, vertex.Bulge});
      ++i;
    }
    std::unique_ptr<TDXFVis> entity = MakeDxfEntity(node.Name);
    if (entity && entity->Load(node, vertices)) Entities.push_back(std::move(entity));
  }
}

TRect2D TDXFBuilder::GetBounds() const {
  TRect2D r = kEmptyImportRect;
  // Without entities the result stays kEmptyImportRect. The entities may cache their bounds here
  // although this method is const, as unique_ptr does not pass constness on.
  for (const auto& entity : Entities) r = RectUnion(r, entity->GetBounds());
  return r;
}

}  // namespace zn
