/*
 * Replaces the selected children of the working parent by one warp group holding flat copies of
 * them, as a single undo step, and binds that step to an editor property. The copies are made
 * first and their bounds joined, because the warp is fitted to the rectangle they fill together.
 * WarpSelected only builds the step; the bound handler executes it and then changes the edit mode.
 */
#include "app/placement/warp_command.h"

#include "app/app_state.h"
#include "app/doc_editor/doc_editor.h"
#include "app/placement/logo3d_command.h"
#include "app/selection/curve_conversion.h"
#include "app/selection/selection_helpers.h"
#include "effects/logo3d/logo_shape.h"
#include "effects/warp/warp_group.h"
#include "effects/warp/warp_kinds.h"
#include "foundation/undo/debug_log.h"

namespace zn {
namespace {

// The step runs in object mode; the handles are edited in node mode after.
constexpr int32_t kObjectMode = 1;
constexpr int32_t kNodeEditMode = 3;

}  // namespace

TRef<TznUndo_LinkChange> WarpSelected(const TZnDocument* doc, int32_t kind) {
  TRef<TWarpShape> warp = NewWarpForCommand(kind);
  TZnLink* parent = WorkingParentOf(doc);
  if (!warp || !parent) return nullptr;
  auto group = MakeRef<TznWarpGroup>();
  TLinkChanges changes;
  TRect2D bounds = kEmptyShapeRect;
  int32_t childIndex = 0;
  for (const TRef<IInterface>& item : FilterLinksByParent(SelectionOf(doc), parent)) {
    TZnLink* link = AsLink(item);
    // An item that is not a child of the parent gets -1 here, makes no copy and is skipped.
    const int32_t index = link ? parent->IndexOfChild(link) : -1;
    TRef<TZnLink> copy = index >= 0 ? MakeFlatCopy(link, true) : nullptr;
    if (!copy) continue;
    // The group's insertion is recorded with the first item that gives a copy, so the group takes
    // that child's index and its record precedes those of its children. It also keeps the list
    // empty when nothing could be copied, which is tested after the loop.
    if (changes.empty()) changes.push_back(MakeLinkChange(group.get(), nullptr, -1, parent, index));
    if (const TRef<ISizeable> sized = Supports<ISizeable>(copy.get()))
      bounds = RectUnion(bounds, sized->GetBounds(nullptr));
    // The index counts copies, not selected items, so the group has no gaps: of three items where
    // the second gives no copy, the others get 0 and 1. The second stays in the parent, since its
    // removal is not recorded either.
    changes.push_back(MakeLinkChange(copy.get(), nullptr, -1, group.get(), childIndex++));
    changes.push_back(MakeLinkChange(link, parent, index, nullptr, -1));
  }
  if (changes.empty() || !RectIsValid(bounds)) return nullptr;
  // The bounds are final only after the loop, so the warp is fitted here, before the preset is
  // loaded.
  SetUpWarpForRect(*warp, bounds);
  warp->LoadPreset(WarpCommandPreset(kind));
  group->State->SetWarpShape(warp);
  warp->Update();
  return MakeLinkChangeStep(kWarpSelectedCaption, std::move(changes), kObjectMode);
}

void RegisterWarpCommand(TDocEditor& editor) {
  editor.PropCommands().Bind(kPropWarpSelected, [](TDocEditor& e, int32_t kind) {
    const bool logo = kind == kWarpKindLogo3D;
    TRef<TznUndo_LinkChange> step =
        logo ? MakeLogo3D(e.State().GetActiveDocument()) : WarpSelected(e.State().GetActiveDocument(), kind);
    // Without a step neither the undo list nor the edit mode is touched.
    if (!step) return;
    DebugLog("ED", logo ? kLogo3DCaption : kWarpSelectedCaption);
    e.ExecuteUndo(std::move(step));
    e.State().SetEditModeByID(kNodeEditMode);
  });
}

}  // namespace zn
