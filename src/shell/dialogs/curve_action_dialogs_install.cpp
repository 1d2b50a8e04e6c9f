#include "shell/dialogs/curve_action_dialogs_install.h"

#include "controls/panels/help_links.h"
#include "foundation/text/work_space.h"
#include "shell/dialogs/stripes_form.h"
#include "shell/shell_context.h"

namespace zn {

TCurveActionDialogs ProgramCurveActionDialogs(const TShellContext& context) {
  TCurveActionDialogs dialogs;
  const TShellContext* shell = &context;
  dialogs.CreateStripes = [shell](const TInterfaceList& items, const TRect2D& bounds,
                                  std::vector<TRect2D>& stripes) {
    TStripeFrm form(shell->MainForm, items, bounds, shell->WorkSpace.UnitType());
    form.OpenHelp = [](const std::string& topic) { OpenHelpLink(SystemHelpServices(), topic); };
    if (form.exec() != QDialog::Accepted) return false;
    stripes = form.Stripes();
    return true;
  };
  return dialogs;
}

}  // namespace zn
