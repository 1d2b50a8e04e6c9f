#pragma once
// Zooming and scrolling of the cut file manager's view: zoom steps about the
// view's centre, zoom to the selection, and the two range bars that show
// and move the visible part of the view bounds.
#include <cstdint>

#include "geometry/vector2d.h"

namespace zn {

class TCutCommandTable;
class TCutDialogModel;

inline constexpr float kCutZoomStep = 1.1f;

// One range bar: its total length, page and position in world units.
struct TCutScrollRange {
  int32_t Total = 0;
  int32_t Page = 0;
  float Position = 0;
};

struct TCutScrollBars {
  TCutScrollRange Horz;
  TCutScrollRange Vert;
};

// The world rectangle the view shows, normalised.
TRect2D VisibleWorldRect(const TCutDialogModel& model);
// Factor below 1 zooms in. Redraws.
void ZoomStep(TCutDialogModel& model, float factor);
void ZoomToSelection(TCutDialogModel& model);
// The bars for the current view; zero ranges without a laid-out viewer.
TCutScrollBars ComputeScrollBars(const TCutDialogModel& model);
// Moves the view so the bars' positions become the visible edges. Redraws.
void ScrollTo(TCutDialogModel& model, float horzPosition, float vertPosition);
// Binds the zoom commands of Model's view in its command table.
void BindZoomCommands(TCutDialogModel& model);

}  // namespace zn
