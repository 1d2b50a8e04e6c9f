/*
 * Supplies the two hooks that open a modal gradient or texture dialog and hand back the user's
 * choice. Each call looks up its server, builds the form on the stack, loads the caller's value
 * and writes it back only after Accepted. On any other close the hook returns false and the
 * caller's value is untouched.
 */
#include "controls/gradient/gradient_dialogs.h"

#include <QApplication>

#include "controls/gradient/grad_picker_form.h"
#include "controls/gradient/texture_dialog.h"
#include "foundation/resources/global_server.h"
#include "foundation/resources/global_server_registry.h"
#include "resources/gradient/gradient_server.h"

namespace zn {
namespace {

// Gives null both when there is no registry and when it has no server under this ID.
TRef<IGlobalServer> RegisteredServer(int32_t id) {
  TGlobalServerRegistry* registry = GlobalServerRegistry();
  return registry ? registry->FindServer(id) : nullptr;
}

}  // namespace

void AddGradientDialogs(TColorDialogs& dialogs, const TCursorTable* cursors, IHelpDesk* help,
                        const TBtnDrawerSlot* drawers) {
  // EditRgb is copied into the hook now, so it must be set in dialogs before this function runs; a
  // later assignment does not reach the gradient editor.
  dialogs.EditGradient = [editRgb = dialogs.EditRgb, cursors, help, drawers](TRef<TGradRange>& gradient,
                                                                             bool libraryPage) {
    // The form gets a plain pointer to the server. This reference is declared before the form and
    // so outlives it, keeping the server alive while the dialog runs.
    const TRef<IGlobalServer> server = RegisteredServer(kGradientServerID);
    TGradEditorServices services;
    // A missing server or one of another type gives null, and the editor then opens with an empty
    // library page.
    services.Gradients = dynamic_cast<TGlobalGradientServer*>(server.get());
    services.EditRgb = editRgb;
    services.Cursors = cursors;
    services.Help = help;
    services.Drawers = drawers;
    TGradPickerFrm form(services, QApplication::activeWindow());
    form.SetGradient(gradient);
    form.ShowPage(libraryPage ? gpLibrary : gpEdit);
    if (form.exec() != QDialog::Accepted) return false;
    gradient = form.Gradient();
    return true;
  };
  dialogs.PickTexture = [](int32_t& selection) {
    TText32DlgFrm form(RegisteredServer(kTextureServerID), QApplication::activeWindow());
    form.SetSelection(selection);
    if (form.exec() != QDialog::Accepted) return false;
    selection = form.Selection();
    return true;
  };
}

}  // namespace zn
