/*
 * Creates the align window and its host on the first Show and reuses them afterwards.
 */
#include "app/align/align_tool_window.h"

#include "app/align/align_tool_form.h"
#include "app/align/align_tool_host.h"
#include "app/app_dialogs.h"
#include "foundation/commands/property_orical.h"

namespace zn {

TAlignToolWindow::TAlignToolWindow() = default;
// Defined here, where the types behind both unique_ptr members are complete.
TAlignToolWindow::~TAlignToolWindow() = default;

void TAlignToolWindow::Show(TDocEditor& editor, int page) {
  if (!form_) {
    // The host comes first because the form keeps a reference to it. Both stay bound to this first
    // editor; later calls use their argument only to close fly-outs.
    host_ = std::make_unique<TEditorAlignToolHost>(editor, FindPropertyOrical());
    form_ = std::make_unique<TAlignToolForm>(*host_, editor.Services().Drawers);
    if (const auto& follow = editor.Services().FollowGuiRebuilds) follow(*form_);
  }
  CloseFlyouts(editor.State().Dialogs);
  form_->ShowPage(page);
}

}  // namespace zn
