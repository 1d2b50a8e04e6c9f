#include "resources/shape_art/shape_art_line.h"

#include <bit>

#include "resources/end_cap_line.h"
#include "resources/hex_line.h"

namespace zn {
namespace {

void PutLE32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

}  // namespace

std::unique_ptr<TCapPath> ParseShapeArtPath(std::string_view line) {
  const size_t open = line.find("<$");
  const size_t close = line.find("$>");
  // The first "$>" of the whole line ends the record, so one that comes
  // before "<$" (or overlaps it) leaves no digits.
  if (open == std::string_view::npos || close == std::string_view::npos || close < open + 4) return nullptr;
  return ParseCapPath(line.substr(open, close + 2 - open));
}

std::string ShapeArtLine(const TCapPath& path) {
  std::vector<uint8_t> bytes;
  PutLE32(bytes, static_cast<uint32_t>(path.Points().size()));
  bytes.insert(bytes.end(), path.Types().begin(), path.Types().end());
  for (const TPoint2D& p : path.Points()) {
    PutLE32(bytes, std::bit_cast<uint32_t>(p.X));
    PutLE32(bytes, std::bit_cast<uint32_t>(p.Y));
  }
  return HexLine(bytes);
}

}  // namespace zn
