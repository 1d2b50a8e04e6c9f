/*
 * Resets the frost level and registers the link classes of stored objects, and at the other end of
 * the start sets up state items, tools, the restore page, the property oracle, the developer
 * switch and the status tick. Everything works on the shell context it is handed. State items and
 * tools both need the context's tool manager; when it is absent, those functions log that and
 * return normally, so the sequence counts no failure.
 */
#include "document/curve_object/zn_curve_obj.h"
#include "document/group/zn_group_obj.h"
#include "document/pages/page_obj.h"
#include "document/simple_shape/zn_simple_shape.h"
#include "drawing/generic_painters.h"
#include "app/page_commands/page_command_services.h"
#include "effects/clone/clone_obj.h"
#include "effects/dimension/dim_obj.h"
#include "effects/logo3d/logo_shape.h"
#include "effects/objects/effect_obj.h"
#include "effects/warp/warp_group.h"
#include "foundation/commands/property_orical.h"
#include "foundation/undo/debug_log.h"
#include "framework/contexts/state_items.h"
#include "framework/tools/tool_man.h"
#include "images/zn_image_shape.h"
#include "shell/shell_context.h"
#include "shell/startup_registrations.h"
#include "text/object/text_box.h"

#ifndef ZN_DEVELOPER_FUNCTIONS
// Without a value from the build this is 0 and the developer functions stay off. A build that
// defines it must give it a number, since it is compared with 0 below.
#define ZN_DEVELOPER_FUNCTIONS 0
#endif

namespace zn {
namespace {

// The tool manager keeps the state items by kind.
class TToolManStateItems final : public IStateItemRegistry {
 public:
  explicit TToolManStateItems(TToolMan& toolMan) : toolMan_(toolMan) {}
  void RegisterStateItem(IContextItem* item) override { toolMan_.RegisterStateItem(TRef<IContextItem>(item)); }

 private:
  TToolMan& toolMan_;
};

}  // namespace

void ResetDrawingState(TShellContext& /*context*/) { SetFrostLevel(0); }

void RegisterStoredObjectClasses(TShellContext& /*context*/) {
  RegisterPageLinkClass();
  RegisterGroupLinkClass();
  RegisterCurveLinkClass();
  RegisterSimpleShapeLinkClass();
  RegisterTextBoxLinkClass();
  RegisterImageLinkClass();
  RegisterWarpGroupLinkClass();
  RegisterEffectLinkClasses();
  RegisterDimensionLinkClass();
  RegisterCloneLinkClass();
  RegisterLogoShapeLinkClass();
  SetPageCloneMaker(MakeCloneOf);
}

void RegisterAppStateContexts(TShellContext& context) {
  // Both are needed: the tool manager receives the items, and the application state is
  // dereferenced for the call below.
  if (context.ToolMan == nullptr || context.AppState == nullptr) {
    DebugLog(kStartupLogCategory, "No tool manager or application state: no state items");
    return;
  }
  // The adapter lives on the stack, so its address holds good only until this function returns.
  TToolManStateItems items(*context.ToolMan);
  RegisterAppStateContext(&items, *context.AppState, context.Oracle);
}

void BuildAllTools(TShellContext& context) {
  if (context.ToolMan == nullptr) {
    DebugLog(kStartupLogCategory, "No tool manager: no tools built");
    return;
  }
  context.ToolMan->UpdateAllTools();
}

void PrepareRestorePage(TShellContext& context) {
  // An empty hook is skipped, so a context without one passes this step without a failure.
  if (context.PrepareRestorePage) context.PrepareRestorePage();
}

// The first idle pass then publishes the properties and rebuilds the tools.
void InvalidatePropertyOracle(TShellContext& context) { context.Oracle.Invalidate(); }

// Developer functions (all console pages, fixed-path writes, loaders of
// arbitrary files) exist only in developer builds, never because of where
// the program happens to be installed.
void ApplyDeveloperFunctions(TShellContext& context) { context.DeveloperFunctions = ZN_DEVELOPER_FUNCTIONS != 0; }

void StartStatusTick(TShellContext& context) {
  if (context.StartStatusTick) context.StartStatusTick();
}

}  // namespace zn
