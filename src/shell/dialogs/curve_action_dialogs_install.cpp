/*
 * Fills a set of hooks, each of which the curve action engine can call to run a dialog or prepare
 * for one. The hooks hold a pointer to the context and read the main form from it at each call, so
 * they can be made before that form exists. The help desk in frameServices, by contrast, is the
 * one present when the hooks are made.
 */
#include "shell/dialogs/curve_action_dialogs_install.h"

#include "controls/curve_frames/engrave_fill_frame.h"
#include "controls/curve_frames/outline_contour_frame.h"
#include "foundation/text/work_space.h"
#include "images/edit/convert_to_bitmap.h"
#include "images/trace/contour_trace.h"
#include "shell/dialogs/stripes_form.h"
#include "shell/help/shell_help_desk.h"
#include "shell/shell_context.h"

namespace zn {

TCurveActionDialogs ProgramCurveActionDialogs(const TShellContext& context) {
  TCurveActionDialogs dialogs;
  const TShellContext* shell = &context;
  TCurveFrameServices frameServices;
  frameServices.Help = context.Help.get();
  frameServices.Drawers = &context.Drawers;
  // Images and raster effects are cut around what they show, traced at 300
  // dots per inch.
  const auto traceContour = [](const std::vector<TRef<IInterface>>& objects) {
    // The division turns dots per inch into dots per millimetre: 300 / 25.4 is about 11.8.
    return TraceObjectsContour(objects, kDefaultConvertDpi / kMmPerInch);
  };
  frameServices.TraceImages = traceContour;
  frameServices.TraceEffects = traceContour;
  dialogs.CreateOutline = [shell, frameServices](TZnDocument& doc) {
    return RunOutlineContourFrame(doc, shell->MainForm, frameServices);
  };
  dialogs.CreateEngravingFill = [shell, frameServices](TZnDocument& doc) {
    return RunEngraveFillFrame(doc, shell->MainForm, frameServices);
  };
  dialogs.CreateStripes = [shell](const TInterfaceList& items, const TRect2D& bounds,
                                  std::vector<TRect2D>& stripes) {
    TStripeFrm form(shell->MainForm, shell->Help.get(), items, bounds, shell->WorkSpace.UnitType());
    // On cancel the caller's stripes stay as they were; they are replaced only after OK.
    if (form.exec() != QDialog::Accepted) return false;
    stripes = form.Stripes();
    return true;
  };
  dialogs.BeforeDialog = [shell] { shell->BeforeModal(); };
  return dialogs;
}

}  // namespace zn
