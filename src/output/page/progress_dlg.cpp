/*
 * Holds the state of the single progress form and passes each change to the installed view, if
 * there is one. Both live in function-local statics that start empty, so the functions work in any
 * order and without a view.
 */
#include "output/page/progress_dlg.h"

namespace zn {
namespace {

// GUI thread only, like the form.
std::unique_ptr<IProgressView>& View() {
  static std::unique_ptr<IProgressView> view;
  return view;
}

std::unique_ptr<TProgressDlg>& Form() {
  static std::unique_ptr<TProgressDlg> form;
  return form;
}

}  // namespace

void SetProgressView(std::unique_ptr<IProgressView> view) { View() = std::move(view); }

// Calls are not counted: a nested call keeps the first maximum, and the first HideProgressDlg
// closes the form for everyone.
void ShowProgressDlg(int32_t max) {
  if (!Form()) {
    Form() = std::make_unique<TProgressDlg>();
    Form()->Max = max;
    if (View()) View()->Open(kProgressDlgCaption, kProgressDlgLabel, max);
  }
  if (View()) View()->SetBusyCursor(true);
}

void SetProgressDlgPos(int32_t position) {
  if (!Form()) return;
  // Max itself is valid: with Max 5, position 5 stays 5 and 6 becomes 0.
  Form()->Position = position >= 0 && position <= Form()->Max ? position : 0;
  if (View()) View()->SetPosition(Form()->Position);
}

void HideProgressDlg() {
  if (Form()) {
    Form().reset();
    if (View()) View()->Close();
  }
  if (View()) View()->SetBusyCursor(false);
}

const TProgressDlg* CurrentProgressDlg() { return Form().get(); }

}  // namespace zn
