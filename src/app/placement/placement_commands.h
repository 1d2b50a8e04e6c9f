#pragma once
// Placing the selection on its page: aligning it to the page or to the
// nearest neighbouring objects, fitting it to the page, mirroring it, and
// spacing or packing it. Each command works on the selected objects that
// report bounds and returns one affine undo step, or null when nothing
// moves (no such objects, invalid bounds, a page too small ...).
#include <cstdint>
#include <string>

#include "app/placement/placement_scene.h"
#include "foundation/undo/undo_record.h"

namespace zn {

// The relative mode of the page-align commands: alone, an object goes to
// the page; several are aligned to each other.
uint8_t PageAlignRelMode(size_t selectedCount);

// Aligns the selection (RelMode 1: as one block to the page; 2: each object
// to the selection's bounds) at HMode / VMode (0 none, 1 left or top,
// 2 centre, 3 right or bottom).
TRef<TZnUndo> AlignToPage(const TPlacementScene& scene, uint8_t relMode, uint8_t hMode, uint8_t vMode,
                          const std::string& caption);

// The nearest object edges around Bounds on the page, found among the
// objects below Page that neither are selected nor contain a selected
// object. A side without any neighbour keeps its start value: -2^31 for
// left and top, +2^31 for right and bottom.
TRect2D FindNeighbourEdges(const TZnLink& page, const TInterfaceList& selection, const TRect2D& bounds);
// Moves each selected object's edge (HMode / VMode 1 or 3) onto the nearest
// edge of an unselected object beyond the selection on that side, or onto
// the page edge when there is none.
TRef<TZnUndo> AlignToNeighbour(const TPlacementScene& scene, uint8_t hMode, uint8_t vMode,
                               const std::string& caption);

enum : int32_t { kFitStretch = 0, kFitProportional = 1, kFitWidth = 2, kFitHeight = 3 };
// Scales the selection to the page (stretched, proportionally, to the width
// or to the height) and centres it; null unless page and selection are at
// least 1 mm in both directions.
TRef<TZnUndo> FitToPage(const TPlacementScene& scene, int32_t mode);

// Flips the selection inside its own bounds, left to right (Horizontal) or
// top to bottom: "Mirror x" / "Mirror y".
TRef<TZnUndo> MirrorSelection(const TPlacementScene& scene, bool horizontal);

// Pack: the objects edge to edge along the axis, from the first one on.
// Otherwise the gaps between them are made equal over Span (the extent of
// the selection along the axis); null for fewer than two objects.
TRef<TZnUndo> DistributeSelection(const TPlacementScene& scene, bool pack, bool horizontal,
                                  const std::string& caption, float span);

}  // namespace zn
