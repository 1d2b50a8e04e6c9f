#pragma once
// The logo builder of the Illustrator reader: walks the primitives in line
// order with a path under construction and emits one model path per
// painting operator (a compound path, "*u" .. "*U", is emitted once with
// its last painting operator). Blocks of palettes, patterns and
// non-printing art are skipped.
#include "import/ai/ai_prims.h"
#include "import/model/mfp_logo.h"

namespace zn {

// The logo of Prims, framed so that the drawing's top-left corner is the
// origin and file points become millimetres; null when no path was
// emitted.
TRef<TmfpLogo> AiBuildLogo(const TAIPrimList& prims);

}  // namespace zn
