#include "controls/image_editor/image_dialogs_install.h"

#include <cstdio>

#include <QInputDialog>
#include <QMessageBox>

#include "app/app_dialogs.h"
#include "controls/image_editor/convert_to_bitmap_dialog.h"
#include "controls/image_editor/image_edit_client_frame.h"
#include "controls/image_editor/image_editor_form.h"
#include "controls/image_editor/mask_editor_form.h"
#include "foundation/text/work_space.h"
#include "images/filters/resample_sizes.h"

namespace zn {

namespace {

std::string FormatBoundsSize(const TRect2D& bounds) {
  const double w = bounds.Right - bounds.Left, h = bounds.Bottom - bounds.Top;
  if (const TWorkSpace* workSpace = FindGlobalWorkSpace()) return workSpace->FormatSize(w, h, kFormatAddSuffix);
  char text[64];
  std::snprintf(text, sizeof text, "%.2f x %.2f mm", w, h);
  return text;
}

}  // namespace

TQtImageDialogs::TQtImageDialogs(QWidget* inside) : inside_(inside), previous_(ImageDialogs()) {
  SetImageDialogs(this);
}

TQtImageDialogs::~TQtImageDialogs() { SetImageDialogs(previous_); }

TRef<TznImageShape> TQtImageDialogs::EditImage(TznImageShape& image, TImageEditMode mode) {
  CloseFlyouts();
  auto* frame = new TImageEditClientFrame(mode, TRef<TznImageShape>(&image));
  frame->ConfirmLargeResult = [frame] {
    return QMessageBox::question(frame, QStringLiteral("Image Editor"), QString::fromUtf8(kLargeResampleWarning),
                                 QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok;
  };
  TImageEditorForm form(Parent(), ImageEditorHelpName(mode), frame);
  return form.exec() == QDialog::Accepted ? frame->Result() : nullptr;
}

TRef<TznImageShape> TQtImageDialogs::EditMask(TznImageShape& image) {
  CloseFlyouts();
  TMaskEditFrm form(Parent(), TRef<TznImageShape>(&image));
  form.AskBlurAmount = [&form]() -> std::optional<std::string> {
    bool ok = false;
    const QString text = QInputDialog::getText(&form, QStringLiteral("Blur Mask"),
                                               QStringLiteral("Enter the blur amount (pixels)"), QLineEdit::Normal,
                                               QStringLiteral("4"), &ok);
    if (!ok) return std::nullopt;
    return text.trimmed().toStdString();
  };
  return form.exec() == QDialog::Accepted ? form.Result() : nullptr;
}

std::optional<TConvertOptions> TQtImageDialogs::ConvertToBitmap(const std::vector<TRef<IInterface>>& objects,
                                                                const TRect2D& bounds, float scaleFactor) {
  CloseFlyouts();
  TConvertToBitmapDlg dialog(Parent(), objects, bounds, scaleFactor, FormatBoundsSize(bounds));
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.Options();
}

}  // namespace zn
