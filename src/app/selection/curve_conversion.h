#pragma once
// Turning objects into curve objects, the helpers of the conversion and
// welding commands, the output builder and the warp command. Every object
// returned is new and the caller's; null (or an empty list) means there was
// nothing to convert.
#include <vector>

#include "drawing/zn_link.h"
#include "geometry/curve/compound_geo.h"
#include "geometry/curve/geo_curve.h"

namespace zn {

using TLinkList = std::vector<TRef<TZnLink>>;

// A curve object of Curve's contours (in its own coordinates), placed by its
// matrix, filled with its Color, with a copy of its fill style when it
// carries one, closed as the curve. Null for null or a curve without
// contours.
TRef<TZnLink> CurveObjFromGeoCurve(const TGeoCurve* curve);
// Null for no curves; the curve object for one curve; else a new group of
// one curve object per curve (curves without contours are skipped; null
// when none is left).
TRef<TZnLink> CurveObjsFromCompoundGeo(const TCompoundGeo* geo);
// The curve objects (closed) that stand for Link's curves; with Grouped and
// more than one, a new group with a clear fill holding them. Empty when
// Link gives no curves.
TLinkList ConvertLinkToCurveObjs(TZnLink* link, bool grouped);
// ConvertLinkToCurveObjs without grouping: the one object, or a new group
// of several; null for none.
TRef<TZnLink> ConvertLinkToCurveObj(TZnLink* link);
// The real objects a clone shows; with Grouped and more than one, a new
// group holding them. Empty for anything but a clone.
TLinkList FlattenCloneToList(TZnLink* link, bool grouped);
// A copy of Link's tree in which clones are replaced by what they show and
// other shapes by curves; curve, image and effect objects are copied as
// they are. Dimensions are left out, and without KeepAll also images and
// effects of kinds above 5. Null when nothing is left.
TRef<TZnLink> MakeFlatCopy(TZnLink* link, bool keepAll);

// A new group with a clear fill holding Links in order.
TRef<TZnLink> GroupOfLinks(const TLinkList& links);

}  // namespace zn
