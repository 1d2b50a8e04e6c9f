#include "shell/dialogs/vectorize_dialog_install.h"

#include <QMessageBox>

#include "controls/vectorize/vectorize_form.h"
#include "images/trace/trace_run.h"

namespace zn {

TShellVectorizeDialog::TShellVectorizeDialog(QWidget* inside) : inside_(inside), previous_(VectorizeDialog()) {
  SetVectorizeDialog(this);
}

TShellVectorizeDialog::~TShellVectorizeDialog() { SetVectorizeDialog(previous_); }

std::optional<TVectorizeOutcome> TShellVectorizeDialog::Execute(TznImageShape& image) {
  QWidget* parent = inside_ ? inside_->window() : nullptr;
  TAffineMatrix frame;
  std::shared_ptr<const TBitmap32> bitmap = TraceBitmapOf(image, frame);
  if (!bitmap) {
    QMessageBox::information(parent, "Vectorizer", "The image has no pixels to trace.");
    return std::nullopt;
  }
  TVectorizeForm form(std::move(bitmap), frame, false, parent);
  if (form.exec() != QDialog::Accepted || !form.ResultGroup()) return std::nullopt;
  return TVectorizeOutcome{form.ResultGroup(), form.ReplaceSource()};
}

}  // namespace zn
