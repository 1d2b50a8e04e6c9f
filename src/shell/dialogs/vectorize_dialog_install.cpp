#include "shell/dialogs/vectorize_dialog_install.h"

#include <QMessageBox>

#include "controls/vectorize/vectorize_form.h"
#include "images/filters/image_edit_render.h"
#include "images/trace/contour_trace.h"
#include "images/trace/trace_run.h"
#include "images/zn_image_shape.h"

namespace zn {

TShellVectorizeDialog::TShellVectorizeDialog(QWidget* inside) : inside_(inside), previous_(VectorizeDialog()) {
  SetVectorizeDialog(this);
}

TShellVectorizeDialog::~TShellVectorizeDialog() { SetVectorizeDialog(previous_); }

std::optional<TVectorizeOutcome> TShellVectorizeDialog::Execute(TznImageShape& image,
                                                               const TVectorizeRequest& request) {
  QWidget* parent = inside_ ? inside_->window() : nullptr;
  TAffineMatrix frame;
  std::shared_ptr<const TBitmap32> bitmap;
  if (request.MaskMode) {
    // What the mask shows, black on white.
    if (const std::unique_ptr<TBitmap32> shown = RenderImageShape(&image, true, true)) {
      bitmap = MaskTraceBitmap(*shown);
      AffineMapTriPoints(RectToTriPoints({0, 0, float(shown->Width()), float(shown->Height())}),
                         image.GetImageFrame(), frame);
    }
  } else {
    bitmap = TraceBitmapOf(image, frame);
  }
  if (!bitmap) {
    QMessageBox::information(parent, "Vectorizer", "The image has no pixels to trace.");
    return std::nullopt;
  }
  TVectorizeForm form(std::move(bitmap), frame, request.MaskMode, parent);
  if (request.AutoTrace) {
    form.TraceNow();
    form.WaitForTrace();
    form.accept();
  } else if (form.exec() != QDialog::Accepted) {
    return std::nullopt;
  }
  if (!form.ResultGroup()) return std::nullopt;
  return TVectorizeOutcome{form.ResultGroup(), !request.MaskMode && form.ReplaceSource()};
}

}  // namespace zn
