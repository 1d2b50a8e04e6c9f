#pragma once
// The duties the GUI view form does for the main window: the view-mode
// panel docked in the status bar and the periodic status tick. Made with
// the main window, which docks the panel after its build step, shows the
// view mode on the buttons from its idle pass and starts the tick as the
// last step of the start-up sequence.
#include <QPointer>
#include <memory>

#include "controls/core/control_services.h"
#include "shell/gui_view/status_tick.h"
#include "shell/gui_view/view_mode_panel.h"

class QMdiArea;

namespace zn {

struct TShellContext;

class TGuiViewDuties {
 public:
  // Context outlives the object; Area holds the document windows.
  TGuiViewDuties(TShellContext& context, QMdiArea* area);
  ~TGuiViewDuties();
  TGuiViewDuties(const TGuiViewDuties&) = delete;
  TGuiViewDuties& operator=(const TGuiViewDuties&) = delete;

  // The panel, once, for the status bar to take.
  QWidget* TakeViewModePanel() { return panel_; }
  TViewModePanel* ViewModePanel() const { return panel_; }
  TStatusTick& StatusTick() { return tick_; }

 private:
  TCursorPointerTarget pointer_;
  QPointer<TViewModePanel> panel_;
  TStatusTick tick_;
};

}  // namespace zn
