#pragma once
// The paper sizes of the current document, as pages look them up: through
// the paper-size server (id 140) of the global server registry. Sizes are in
// document units.
#include <cstdint>
#include <string>

#include "foundation/release_obj.h"
#include "geometry/vector2d.h"

namespace zn {

class TGlobalPaperSizeServer;

// The registered paper-size server, or null.
TRef<TGlobalPaperSizeServer> GetPaperSizeServer();
// The name of active paper size Id (its size text when it has no name);
// empty when unknown.
std::string GetPaperSizeName(int32_t id);
// Width and height of active paper size Id; (0, 0) when unknown.
TPoint2D GetPaperSize(int32_t id);

}  // namespace zn
