#pragma once
// Placing clip art and shape art: the chosen catalogue shape becomes a new
// curve object in the current fill style, put on the application state's
// paste list, and the paste mode lets the user place it with the mouse. The
// document changes only when the object is placed.
#include <cstdint>

#include "drawing/zn_link.h"

namespace zn {

class TAppState;

// A curve object of the vector palette server's clip-art item with that ID
// (its catalogue index 0 to 0xFFFFFE), filled in the current fill style;
// null without the server, for an ID not in the catalogue or a shape
// without outline.
TRef<TZnLink> MakeClipArtObject(int32_t itemID);
// The same for shape art (the low 24 bits of Index; none below 0), drawn as
// a line in the current fill style.
TRef<TZnLink> MakeShapeArtObject(int32_t index);

// "Insert Clipart..." / "Insert ShapeArt...": the object becomes the one
// object of the paste list and the paste mode becomes current; false, and
// nothing changes, without an object.
bool InsertClipArt(TAppState& state, int32_t itemID);
bool InsertShapeArt(TAppState& state, int32_t index);

}  // namespace zn
