#pragma once
// The texts the generic edit mode shows: the status line of a mode and its
// selection, the captions of the view's edge zones and screen zones, and the
// hint balloons of the transform handles and of shapes under the pointer.
// Lengths are document units, formatted by the measurement workspace.
#include <cstdint>
#include <string>

#include "geometry/vector2d.h"

namespace zn {

class TWorkSpace;

inline constexpr char kCreateXGuideCaption[] = "Create x Guide";
inline constexpr char kCreateYGuideCaption[] = "Create y Guide";
// What the status line says while pasted or imported objects wait to be
// placed.
inline constexpr char kPlacePasteHint[] =
    "Click on the page where the objects go, or drag a rectangle to give them a size";
// The pointer is this many view pixels from the left or top edge, or less,
// when object mode offers a new guide.
inline constexpr int32_t kGuideEdgePixels = 20;
// A shape's hint balloon waits this long before it shows.
inline constexpr int32_t kShapeHintDelayMs = 1200;

// "<mode name>", then for a selection ": <n> Objects Selected.  Width: <w>,
// Height: <h>" with SelBounds' size; a single object's tree hint (with "|",
// CR and LF turned into blanks) goes in front as "(<hint>)  ".
std::string EditStatusText(int32_t modeID, int32_t selectedCount, const TRect2D& selBounds,
                           const std::string& singleHint, const TWorkSpace& workSpace);
// "zone <id> x: <x>  y: <y>", two decimals in the user's number format.
std::string ZoneCaption(int32_t zoneID, float x, float y);
// The balloon of a transform handle operation; empty for operations without
// one.
std::string HandleOperationHint(uint8_t operation);
// "Shape <index>.|Size: <size>\rPosition: <position>".
std::string ShapeHint(int32_t index, const TRect2D& bounds, const TWorkSpace& workSpace);

}  // namespace zn
