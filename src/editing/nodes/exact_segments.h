#pragma once
// Whether the node editor's contour overlay also draws every contour's
// exact segments (arcs as conics, straight pieces as lines) next to the
// control polygon. One switch for the whole program: the curve action
// engine owns it as one of its settings, the overlay only reads it.
namespace zn {

bool ShowExactSegments();
void SetShowExactSegments(bool on);

}  // namespace zn
