#pragma once
// What the placement commands read of the application: the active document's
// selection, the active page and its size, and the number of the active
// edit mode (the mode the undo hub returns to whenever an align step runs).
// The commands are plain functions of a scene that return one new undo step
// (or null when there is nothing to do) and never change the document
// themselves; the document editor hands the step to the undo manager.
#include <cstdint>

#include "foundation/interface_list.h"
#include "geometry/vector2d.h"

namespace zn {

class TAppState;
class TZnDocument;
class TZnLink;

struct TPlacementScene {
  // The active document, null without one (borrowed).
  const TZnDocument* Document = nullptr;
  // The selected objects in selection order (borrowed references).
  TInterfaceList Selection;
  // The active page, null without one (borrowed).
  TZnLink* Page = nullptr;
  // Width and height of the page shown in the active window.
  TPoint2D PageSize;
  int32_t EditModeID = 0;

  // (0, 0, page width, page height).
  TRect2D PageRect() const { return {0, 0, PageSize.X, PageSize.Y}; }
};

TPlacementScene PlacementSceneOf(const TAppState& state);

// The edit-mode number a step gets: that of object mode.
inline constexpr int32_t kObjectModeUndoID = 1;

}  // namespace zn
