#pragma once
// What a document window answers its view for every paint job: the stages
// to run, in order, and the painters that take part. The window builds the
// painter list on the GUI thread from its own state (TViewPaintState); the
// painters then run on the background painter's worker thread, those that
// draw document objects inside the document's read lock.
//
// Below dqDraft only the background, the page frame and the grid are
// painted: no page fill, no master page, no objects.
#include <cstdint>

#include "drawing/draw_types.h"
#include "drawing/paint_job.h"
#include "foundation/bitmap/color32.h"
#include "geometry/vector2d.h"

namespace zn {

class TDocumentLock;
class TZnLink;

// The view's background and the page fill of the page frame.
inline constexpr TColor32 kViewBackgroundColour = 0xFFFFFFFF;
inline constexpr TColor32 kMediaFrameColour = 0xFFFFFFFF;
// Debug drawing tints the page frame with a random colour at least this light.
inline constexpr TColor32 kDebugFrameColourFloor = 0xFF808080;

// The window's state a painter list is made from.
struct TViewPaintState {
  // The window is being destroyed: no stages and no painters.
  bool Destroying = false;
  bool ShowGrid = false;
  bool GridDots = false;
  TPoint2D GridSpacing{};
  // The page in document units.
  TRect2D PageRect{};
  // The shown page (not owned); its own fill is drawn only when it is a
  // page object, its master page and children when it has them.
  TZnLink* PageLink = nullptr;
  // The global draw option that lets the page draw its background fill.
  bool DrawPageFill = true;
  // The debug-drawing option: the page frame in a random light colour.
  bool DebugDrawing = false;
  // Painters of document objects hold it for reading while they draw; null
  // draws without (a document nobody else touches).
  TDocumentLock* Lock = nullptr;
};

// Background, media frame, grid, media border, master page, current page,
// guides, top layer; empty while Destroying.
TPaintStageArray ViewPaintStages(const TViewPaintState& state);

// A new list for one paint job at Quality, in this order: background; the
// media frame (when the page shows its frame and PageRect is valid); the
// page's own fill (above dqRealtime, with DrawPageFill, for a page object);
// the master page and its children (above dqRealtime, when the page shows
// one); the grid (ShowGrid and a spacing other than (0, 0)); the page's
// children (above dqRealtime).
TStagePainterList ViewPainterList(const TViewPaintState& state, TDrawQuality quality);

}  // namespace zn
