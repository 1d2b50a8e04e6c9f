#pragma once
// Which objects an edit mode may edit, and what becomes of the selection
// when a mode starts. Pure rules over links and their editing interfaces, so
// that every mode asks the same questions in the same order.
#include <cstdint>
#include <functional>
#include <string_view>

#include "drawing/link_interfaces.h"
#include "drawing/shapes/editing_interfaces.h"
#include "foundation/interface_list.h"

namespace zn {

// The link classes the rules recognise; they live in libraries above or
// beside this one, so they are known by name.
inline constexpr std::string_view kCurveObjClassName = "TznCurveObj";
inline constexpr std::string_view kImageShapeClassName = "TznImageShape";
inline constexpr std::string_view kEffectObjClassName = "TznEffectObj";

// Link's class is the named class or derives from it; false for null.
bool LinkInheritsFrom(const IznLinkObj* link, std::string_view className);

// The object test of ModeID: mode 5 takes nothing, mode 44 only curve and
// image objects; a warp's child only when it is an effect object; then the
// object needs every edit flag the mode requires. False for null.
bool ModeAcceptsEditable(int32_t modeID, IEditable* object);
// The item test: Item supports IEditable and passes the object test.
bool ModePassesItem(int32_t modeID, IInterface* item);
// The items that pass the item test, in their order.
TInterfaceList FilterModeItems(int32_t modeID, const TInterfaceList& items);

// Drops the items that lie inside another item of the list (link tags are
// used for that and left at 1 on the kept items, 0 below them).
void RemoveNestedItems(TInterfaceList& items);

// Whether an object's curve has an open contour; supplied by the curve
// model. Without one no object qualifies.
using TOpenContourTest = std::function<bool(IInterface* item)>;

// The selection a mode starts with, from the document's Selected: emptied in
// the modes that start empty, cut to the first object with an open contour
// in the sketch mode, without the items the mode cannot edit and without
// those lying inside another selected item (link tags are used for that and
// left at 1 on the kept items, 0 below them), and cut to the first item in
// the modes that edit one object.
TInterfaceList InitialModeSelection(int32_t modeID, const TInterfaceList& selected,
                                    const TOpenContourTest& hasOpenContour);

}  // namespace zn
