#include "shell/dialogs/vectorize_dialog_install.h"

#include <QMessageBox>

#include "app/image_commands/image_edit_commands.h"
#include "controls/vectorize/vectorize_form.h"
#include "images/filters/image_edit_render.h"
#include "images/trace/contour_trace.h"
#include "images/trace/trace_run.h"
#include "images/zn_image_shape.h"

namespace zn {

TShellVectorizeDialog::TShellVectorizeDialog(QWidget* inside, IHelpDesk* help, IImageDialogs* images)
    : inside_(inside), help_(help), images_(images) {}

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
  // Shown to the user, the set-up's edge map grows in the view.
  TVectorizeForm form(std::move(bitmap), frame, help_, request.MaskMode, parent, !request.AutoTrace);
  // Crop, resample and adjust work on the source object in the image
  // editor; the edited object is traced from then on, the document keeps
  // the old one until the trace is placed.
  TRef<TznImageShape> source(&image);
  if (!request.MaskMode)
    form.EditSource = [this, &source](int32_t mode) -> std::optional<TTracePicture> {
      TRef<TznImageShape> edited = images_ ? images_->EditImage(*source, TImageEditMode(mode)) : nullptr;
      if (!edited) return std::nullopt;
      TAffineMatrix editedFrame;
      std::shared_ptr<const TBitmap32> picture = TraceBitmapOf(*edited, editedFrame);
      if (!picture) return std::nullopt;
      source = std::move(edited);
      return TTracePicture{std::move(picture), editedFrame};
    };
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
