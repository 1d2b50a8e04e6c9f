#include "editing/nodes/exact_segments.h"

namespace zn {
namespace {

// Read and written on the GUI thread only.
bool showExactSegments = false;

}  // namespace

bool ShowExactSegments() { return showExactSegments; }

void SetShowExactSegments(bool on) { showExactSegments = on; }

}  // namespace zn
