/*
 * Connects the placement commands to the editor's action ids. Tables describe the align, fit and
 * distribute variants, and a loop over each table binds one handler per row. A handler takes a
 * fresh scene when it runs, passes it to a plain command function and gives the resulting undo
 * step to ExecuteUndo, so no scene outlives its action. The duplicate form and the align window
 * are the exceptions that last: their handlers hold them through shared pointers.
 */
#include "app/placement/placement_command_group.h"

#include <cstdint>
#include <memory>

#include "app/align/align_tool_window.h"
#include "app/app_dialogs.h"
#include "app/align/align_utils.h"
#include "app/doc_editor/doc_editor.h"
#include "app/placement/array_commands.h"
#include "app/placement/duplicate_form.h"
#include "app/placement/mark_commands.h"
#include "app/placement/placement_commands.h"
#include "app/placement/warp_command.h"
#include "document/document_work_space.h"

namespace zn {
namespace {

constexpr float kMinSpan = 1;

// One row per page-align action. A mode of 0 leaves that axis alone, so Align Bottom with HMode 0
// and VMode 3 moves objects only vertically.
struct TPageAlignAction {
  int32_t ActionID;
  bool AllAsBlock;  // always the whole selection as one block to the page
  uint8_t HMode, VMode;
  const char* Caption;
};

constexpr TPageAlignAction kPageAligns[] = {
    {500138, false, 1, 0, "Align Left"},
    {500139, false, 3, 0, "Align Right"},
    {500140, false, 0, 1, "Align Top"},
    {500141, false, 0, 3, "Align Bottom"},
    {500142, false, 2, 0, "Align Centers x"},
    {500143, false, 0, 2, "Align Centers y"},
    {500144, false, 2, 2, "Align Page Center"},
    {500145, false, 2, 0, "Align Page Center x"},
    {500146, false, 0, 2, "Align Page Center y"},
    {500228, true, 2, 0, "Align All to Page Center x"},
    {500229, true, 0, 2, "Align All to Page Center y"},
    {500230, true, 2, 2, "Align All to Page Center"},
};

// Each row sets one axis only, with mode 1 for the left or top side and 3 for the right or bottom
// side.
struct TNeighbourAlignAction {
  int32_t ActionID;
  uint8_t HMode, VMode;
  const char* Caption;
};

constexpr TNeighbourAlignAction kNeighbourAligns[] = {
    {500162, 1, 0, "Align Next Left"},
    {500163, 3, 0, "Align Next Right"},
    {500164, 0, 1, "Align Next Top"},
    {500165, 0, 3, "Align Next Bottom"},
};

struct TFitAction {
  int32_t ActionID;
  int32_t Mode;
};

constexpr TFitAction kFits[] = {
    {500234, kFitStretch}, {500231, kFitProportional}, {500232, kFitWidth}, {500233, kFitHeight}};

// Pack selects closing up the objects over evening out their gaps; Caption names the undo step and
// is also what DistributeSelection writes to the log.
struct TDistributeAction {
  int32_t ActionID;
  bool Pack, Horizontal;
  const char* Caption;
};

constexpr TDistributeAction kDistributes[] = {
    {500344, false, true, "Space Evenly"},
    {500345, false, false, "Space Evenly"},
    {500346, true, true, "Pack x"},
    {500347, true, false, "Pack y"},
};

enum : int32_t {
  kActionMirrorX = 500147,
  kActionMirrorY = 500148,
  kActionAlignToolAlign = 500235,
  kActionAlignToolDistribute = 500236,
  kActionDuplicateDialog = 500237,
  kActionRegistrationMarks = 500314,
  kActionClippingGroup = 500342,
};

TPlacementScene SceneOf(const TDocEditor& editor) { return PlacementSceneOf(editor.State()); }

// Space evenly needs several objects spread over at least a millimetre;
// packing spans nothing.
void RunDistribute(TDocEditor& editor, const TDistributeAction& a) {
  // One scene serves both the span test and the step, so both see the same selection.
  const TPlacementScene scene = SceneOf(editor);
  float span = 0;
  if (!a.Pack) {
    const TRect2D b = GetUnionBounds(FilterSizeable(scene.Selection));
    span = a.Horizontal ? RectWidth(b) : RectHeight(b);
    // Written as a negated >= so that a span that is not a number is turned away too. Two objects
    // covering 0.4 mm along the axis leave the action without a step, while packing skips this
    // test and passes a span of 0.
    if (scene.Selection.size() < 2 || !(span >= kMinSpan)) return;
  }
  editor.ExecuteUndo(DistributeSelection(scene, a.Pack, a.Horizontal, a.Caption, span));
}

// The group is made and selected first; its clip mode is a second step.
void RunClippingGroup(TDocEditor& editor) {
  editor.ExecuteUndo(CreateClippingGroup(SceneOf(editor)));
  // The scene is taken again because the first one still lists the objects as they were selected
  // before grouping.
  editor.ExecuteUndo(ClipModeStep(SceneOf(editor)));
}

}  // namespace

void RegisterPlacementCommands(TDocEditor& editor) {
  RegisterWarpCommand(editor);
  TDocActionTable& actions = editor.Actions();
  // The row is captured by value, so a handler does not depend on the loop variable after
  // registration has returned.
  for (const TPageAlignAction& a : kPageAligns)
    actions.Bind(a.ActionID, [a](TDocEditor& e) {
      const TPlacementScene scene = SceneOf(e);
      // Align Left on a single object uses the page, and on three objects their common bounds; the
      // AllAsBlock rows use the page for any number. The count is that of the whole selection,
      // including objects that report no bounds.
      const uint8_t relMode = a.AllAsBlock ? uint8_t{kAlignRefPage} : PageAlignRelMode(scene.Selection.size());
      e.ExecuteUndo(AlignToPage(scene, relMode, a.HMode, a.VMode, a.Caption));
    });
  for (const TNeighbourAlignAction& a : kNeighbourAligns)
    actions.Bind(a.ActionID,
                 [a](TDocEditor& e) { e.ExecuteUndo(AlignToNeighbour(SceneOf(e), a.HMode, a.VMode, a.Caption)); });
  for (const TFitAction& a : kFits)
    actions.Bind(a.ActionID, [a](TDocEditor& e) { e.ExecuteUndo(FitToPage(SceneOf(e), a.Mode)); });
  for (const TDistributeAction& a : kDistributes)
    actions.Bind(a.ActionID, [a](TDocEditor& e) { RunDistribute(e, a); });
  actions.Bind(kActionMirrorX, [](TDocEditor& e) { e.ExecuteUndo(MirrorSelection(SceneOf(e), true)); });
  actions.Bind(kActionMirrorY, [](TDocEditor& e) { e.ExecuteUndo(MirrorSelection(SceneOf(e), false)); });
  // The editor's own form, made on first use and kept, unless the editor was
  // given a dialog.
  auto duplicateForm = std::make_shared<std::unique_ptr<TDuplicateForm>>();
  // The form sits in a shared slot because a lambda that is not mutable cannot assign to its own
  // captures, while it can fill what the pointer refers to. Copies of the handler share the slot
  // and therefore the same form.
  actions.Bind(kActionDuplicateDialog, [duplicateForm](TDocEditor& e) {
    // A dialog supplied by the editor's services wins and is looked up at every run, so the own
    // form is built only when there is none.
    IDuplicateDialog* dialog = e.Services().Duplicate;
    if (!dialog) {
      if (!*duplicateForm) *duplicateForm = std::make_unique<TDuplicateForm>(nullptr);
      dialog = duplicateForm->get();
    }
    // Read at each run, since the unit belongs to the active document and can differ from one call
    // to the next.
    const bool metric = IsMetricUnitType(DocumentWorkSpace(e.State().GetActiveDocument()).UnitType());
    // Has to come before the dialog, which runs modally and would otherwise hold back the closing
    // until it ends.
    CloseFlyouts(e.State().Dialogs);
    e.ExecuteUndo(RunDuplicateDialog(SceneOf(e), dialog, kDuplicateStepRepeat, metric));
  });
  actions.Bind(kActionRegistrationMarks, [](TDocEditor& e) { e.ExecuteUndo(InsertRegistrationMarks(SceneOf(e))); });
  actions.Bind(kActionClippingGroup, RunClippingGroup);
  // The window lives as long as the editor's action table.
  auto alignTool = std::make_shared<TAlignToolWindow>();
  // Both actions share one window and differ only in the number given to Show, 0 for align and 1
  // for distribute.
  actions.Bind(kActionAlignToolAlign, [alignTool](TDocEditor& e) { alignTool->Show(e, 0); });
  actions.Bind(kActionAlignToolDistribute, [alignTool](TDocEditor& e) { alignTool->Show(e, 1); });
}

}  // namespace zn
