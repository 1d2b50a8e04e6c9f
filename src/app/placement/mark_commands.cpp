/*
 * Builds the undo steps for registration marks and for clipping groups out of a placement scene.
 * Marks are new curve objects inserted on the page in a single step. A clipping group takes two
 * steps in order: CreateClippingGroup batches the mask fill with the grouping, and ClipModeStep
 * then needs a scene taken after that batch has run, since it works on whatever is selected at
 * that time.
 */
#include "app/placement/mark_commands.h"

#include <algorithm>
#include <array>
#include <exception>
#include <vector>

#include "app/align/align_utils.h"
#include "app/selection/curve_conversion.h"
#include "app/selection/group_commands.h"
#include "app/selection/selection_helpers.h"
#include "document/def_props.h"
#include "document/undo/undo_builders.h"
#include "foundation/data/data_values.h"
#include "foundation/undo/debug_log.h"
#include "geometry/curve/geo_curve.h"
#include "geometry/fill/fill_data_ids.h"
#include "geometry/fill/fill_kinds.h"

namespace zn {
namespace {

// A fill reference, not an RGB value, although it is stored in the curve's Color field.
constexpr int32_t kRegistrationFillRef = kSystemColorFillRef | kRegistrationColor;
constexpr float kMarkArmWidthFallback = 5;
constexpr float kMarkArmLengthFallback = 15;
constexpr int32_t kClipModeFallback = 1;

// A part of a combined command that throws counts as missing; the reason
// goes to the log.
template <class F>
TRef<TZnUndo> BuildOrNothing(const char* part, F&& build) {
  // Only exceptions derived from std::exception are turned into null; anything else still reaches
  // the caller.
  try {
    return build();
  } catch (const std::exception& e) {
    DebugLog("ED", part, e.what());
    return nullptr;
  }
}

}  // namespace

TRef<TZnLink> MakeRegistrationMark(float x, float y) {
  const float s = DefPropFloat(kMarkArmWidthSetting, kMarkArmWidthFallback);
  const float l = DefPropFloat(kMarkArmLengthSetting, kMarkArmLengthFallback);
  TGeoCurvePtr curve = TGeoCurve::Create();
  curve->BeginUpdate(0.0001f);
  // With the fallbacks 5 and 15, a mark at (100, 100) has a tall diamond through (100, 85), (105,
  // 100), (100, 115), (95, 100) and a wide one from x = 85 to 115.
  for (const auto& diamond : {std::array<TPoint2D, 4>{{{x, y - l}, {x + s, y}, {x, y + l}, {x - s, y}}},
                              std::array<TPoint2D, 4>{{{x, y - s}, {x + l, y}, {x, y + s}, {x - l, y}}}}) {
    for (const TPoint2D& p : diamond) curve->AddPoint(p);
    curve->EndContour(true);
  }
  curve->EndUpdate();
  curve->Color = static_cast<uint32_t>(kRegistrationFillRef);
  return CurveObjFromGeoCurve(curve.get());
}

TRef<TZnUndo> InsertRegistrationMarks(const TPlacementScene& scene) {
  const TRect2D b = GetUnionBounds(FilterSizeable(scene.Selection));
  if (!scene.Page || !RectIsValid(b)) return nullptr;
  const TRect2D r = RectInflate(b, kMarkMargin);
  std::vector<TZnLink*> marks;
  // Bounds from (50, 50) to (150, 100) grow to (30, 30) and (170, 120), which are the outer mark
  // centres. Detach gives up each local reference, so the list holds plain pointers for the insert
  // step.
  for (const TPoint2D& corner :
       {TPoint2D{r.Left, r.Top}, TPoint2D{r.Right, r.Top}, TPoint2D{r.Right, r.Bottom}, TPoint2D{r.Left, r.Bottom}})
    if (TRef<TZnLink> mark = MakeRegistrationMark(corner.X, corner.Y)) marks.push_back(mark.Detach());
  return MakeInsertLinksUndo(marks, scene.Page, true, "Insert Registration Marks", scene.Page->GetChildCount());
}

TRef<TZnUndo> CreateClippingGroup(const TPlacementScene& scene) {
  std::vector<TZnLink*> links;
  for (const TRef<IInterface>& item : scene.Selection)
    if (TZnLink* link = AsLink(item)) links.push_back(link);
  if (links.empty()) return nullptr;
  // Indexes are renumbered only on demand.
  for (TZnLink* link : links)
    if (TZnLink* parent = link->GetParentLink()) parent->ReindexChildren(false);
  // Indexes count within one parent, so objects of different parents can tie; the stable sort
  // keeps those in selection order. Indexes 7, 2, 7 become 2, 7, 7, and the later selected 7 ends
  // up topmost.
  std::stable_sort(links.begin(), links.end(),
                   [](const TZnLink* a, const TZnLink* b) { return a->GetIndex() < b->GetIndex(); });
  TZnLink* topmost = links.back();
  TRef<TZnUndo> mask = BuildOrNothing("Clipping mask", [&]() -> TRef<TZnUndo> {
    TDataInt maskKind(kFillKindDataID, fkMask);
    return MakePropChangeUndo(&maskKind, {AsItem(topmost)}, -1);
  });
  // Grouping starts from the document, not from the sorted list, which serves only to find the
  // mask object.
  TRef<TZnUndo> group =
      BuildOrNothing("Clipping group", [&]() -> TRef<TZnUndo> { return GroupSelected(scene.Document); });
  if (!mask && !group) return nullptr;
  auto batch = MakeRef<TznBatchUndo>("Create Clipping Group");
  batch->Add(mask.Detach());
  batch->Add(group.Detach());
  return batch;
}

TRef<TZnUndo> ClipModeStep(const TPlacementScene& scene) {
  if (scene.Selection.empty()) return nullptr;
  return BuildOrNothing("Clip mode", [&]() -> TRef<TZnUndo> {
    TDataInt clipMode(kGroupModeDataID, DefPropInt(kClipModeSetting, kClipModeFallback));
    clipMode.Desc = u"Clip Mode";
    return MakePropChangeUndo(&clipMode, scene.Selection, -1);
  });
}

}  // namespace zn
