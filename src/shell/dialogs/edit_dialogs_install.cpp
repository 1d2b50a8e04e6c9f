/*
 * Stands behind several dialog interfaces with one object: HandTo enters it in the editor's
 * services, and each Execute overload passes its request on to a form. The numbering, selection
 * and duplicate forms are made on demand and kept, while the effects and clip-art forms live on
 * the stack for one call. The find and shading editor objects are made in the constructor and
 * owned here.
 */
#include "shell/dialogs/edit_dialogs_install.h"

#include "app/doc_editor/doc_editor.h"
#include "app/placement/duplicate_form.h"
#include "controls/gradient/clip_art_form.h"
#include "foundation/resources/global_server_registry.h"
#include "shell/dialogs/auto_number_form.h"
#include "shell/dialogs/effects_library_form.h"
#include "shell/dialogs/find_text_form.h"
#include "shell/dialogs/select_objects_form.h"
#include "shell/dialogs/shade_edit_form.h"

namespace zn {

TShellEditDialogs::TShellEditDialogs(QWidget* inside, IHelpDesk* help, IAppDialogs* dialogs,
                                     std::function<TShadeTextureServices()> textures, const TBtnDrawerSlot* drawers)
    : inside_(inside),
      help_(help),
      dialogs_(dialogs),
      findText_(std::make_unique<TShellFindText>(inside, drawers)),
      shadingEditor_(std::make_unique<TShellShadingEditor>(inside, this, help, std::move(textures), drawers)) {}

// A form already deleted by its parent window has left its QPointer null, and deleting null does
// nothing. The others, with or without a parent, are deleted here.
TShellEditDialogs::~TShellEditDialogs() {
  delete autoNumbers_.data();
  delete selectObjects_.data();
  delete duplicate_.data();
}

// The same object fills five of the fields, each through a different interface.
void TShellEditDialogs::HandTo(TDocEditorServices& services) {
  services.FindText = findText_.get();
  services.AutoNumbers = this;
  services.SelectObjects = this;
  services.Duplicate = this;
  services.EffectsLibrary = this;
  services.ShadingEditor = shadingEditor_.get();
  services.ClipArtLibrary = this;
}

IShadingEditorWindow& TShellEditDialogs::ShadingEditor() { return *shadingEditor_; }

void TShellEditDialogs::RefreshIfShowing() {
  // There may be no find form yet, hence the test.
  if (TFindTextForm* form = findText_->Form()) form->RefreshIfShowing();
  shadingEditor_->RefreshIfShowing();
}

// Null when no widget was given or it has since been deleted; the forms then have no parent.
QWidget* TShellEditDialogs::Parent() const { return inside_ ? inside_->window() : nullptr; }

TAutoNumFrm& TShellEditDialogs::AutoNumbers() {
  // Also true after the parent window has deleted the form; the new one starts with its default
  // values.
  if (!autoNumbers_) autoNumbers_ = new TAutoNumFrm(help_, dialogs_, Parent());
  return *autoNumbers_;
}

TSelectObjFrm& TShellEditDialogs::SelectObjects() {
  if (!selectObjects_) selectObjects_ = new TSelectObjFrm(Parent());
  return *selectObjects_;
}

TDuplicateForm& TShellEditDialogs::Duplicate() {
  if (!duplicate_) duplicate_ = new TDuplicateForm(help_, Parent());
  return *duplicate_;
}

std::optional<TSerialNumbers> TShellEditDialogs::Execute(bool metric) { return AutoNumbers().Execute(metric); }

std::optional<TDuplicateResult> TShellEditDialogs::Execute(const TDuplicateRequest& request) {
  return Duplicate().Execute(request);
}

bool TShellEditDialogs::ExecuteByFill(std::vector<TFillItem>& rows) { return SelectObjects().ExecuteByFill(rows); }

bool TShellEditDialogs::ExecuteByType(std::vector<TObjTypeItem>& rows) { return SelectObjects().ExecuteByType(rows); }

std::optional<int32_t> TShellEditDialogs::Execute() {
  TGlobalServerRegistry* registry = GlobalServerRegistry();
  // Without a registry the form is still opened, with a null server.
  TEffectDlgFrm form(registry ? registry->FindServer(kEffectServerID) : nullptr, Parent());
  return form.Execute();
}

// Told apart from the numbering overload only by parameter type: int32_t here, bool there.
std::optional<int32_t> TShellEditDialogs::Execute(int32_t category) {
  TGlobalServerRegistry* registry = GlobalServerRegistry();
  TClipArtFrm form(registry ? registry->FindServer(kVecPalServerID) : nullptr, category, Parent());
  form.SetSelectedItem(0);
  // Item 0 is chosen beforehand, so only the dialog's result can tell a cancel from a choice.
  if (form.exec() != QDialog::Accepted) return std::nullopt;
  return form.SelectedItem();
}

}  // namespace zn
