/*
 * Wires the shell context into the panel and the tick through small callbacks, so neither needs to
 * know the context itself. The callbacks keep a reference to the context and read it at each call.
 */
#include "shell/gui_view/gui_view_duties.h"

#include <QGuiApplication>

#include "app/app_state.h"
#include "drawing/preview/preview_services.h"
#include "platform/memory_status.h"
#include "shell/shell_context.h"

namespace zn {
namespace {

std::function<TAppState*()> RunningAppState(TShellContext& context) {
  // The cast gives null while no state is set or when it is of another type; the callers test for
  // that.
  return [&context] { return dynamic_cast<TAppState*>(context.AppState); };
}

TStatusTickServices TickServices(TShellContext& context, QMdiArea* area) {
  TStatusTickServices services;
  services.MouseHeld = [] { return (QGuiApplication::mouseButtons() & (Qt::LeftButton | Qt::RightButton)) != 0; };
  services.State = RunningAppState(context);
  services.StatusText = [&context](const std::string& text, int32_t channel) { context.ShowStatusText(text, channel); };
  services.Area = area;
  services.WorkingSet = ProcessWorkingSet;
  services.Available = AvailablePhysicalMemory;
  return services;
}

}  // namespace

// The panel is given the address of pointer_, which therefore must stay declared before panel_.
TGuiViewDuties::TGuiViewDuties(TShellContext& context, QMdiArea* area)
    : panel_(new TViewModePanel({&context.Drawers, context.Sounds.get(), DefaultPreviewServices().Clock, &pointer_,
                                 &context.LiveControls},
                                &context.Icons, RunningAppState(context))),
      tick_(TickServices(context, area)) {}

// The panel belongs to the status bar once docked; one never docked goes
// here.
TGuiViewDuties::~TGuiViewDuties() {
  // The QPointer turns null if a parent has already deleted the panel, which prevents a second
  // delete.
  if (panel_ && !panel_->parent()) delete panel_.data();
}

}  // namespace zn
