#pragma once
// Punching one selected object (the cutter) out of the others, keeping only
// what lies inside it, or welding it to each of them. Works on the selected
// links of the document's working parent that give curves.
#include "document/undo/link_change_undo.h"
#include "geometry/curve/compound_geo.h"

namespace zn {

class TZnDocument;

inline constexpr char kPunchOutCaption[] = "PunchOut";
// How far the frame of an inverted cutter reaches past every outline.
inline constexpr float kInvertedFrameMargin = 10.0f;

struct TPunchOutFlags {
  // Keep what lies inside the cutter instead of what lies outside.
  bool Inverted = false;
  // Cut the cutter away; without it the cutter is welded to each object.
  bool Subtract = true;
  bool KeepCutter = false;
  // The cutter is the uppermost object; else the first one in selection
  // order.
  bool CutterOnTop = true;
};

// "PunchOut": every object except the cutter is replaced in its place by
// the result of combining it with the cutter (a curve object, a group of
// them, or nothing when nothing is left; an image object by a copy clipped
// to the result); the cutter is deleted unless KeepCutter. Null for fewer
// than two objects that give curves, or a cutter without area.
TRef<TznUndo_LinkChange> PunchOutSelected(const TZnDocument* doc, const TPunchOutFlags& flags);

// A copy of the image object Image whose clip curve is Geo's outline (all
// its curves merged) taken into the image's own frame; with a null Geo, or
// one without curves, the copy shows the whole image. Null for an object
// that is no image.
TRef<TZnLink> ClipImageToGeo(TZnLink* image, const TCompoundGeo* geo);

}  // namespace zn
