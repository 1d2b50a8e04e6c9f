/*
 * Opens the image dialogs modally over the main window and turns their answers into plain results,
 * where null or nullopt means that the user did not accept. The editors get their questions to the
 * user as callbacks set before exec, so they need not know which dialog asks them. An external
 * editor is run in the same blocking manner, with the main window out of the way.
 */
#include "controls/image_editor/image_dialogs_install.h"

#include <QApplication>
#include <QColorDialog>
#include <QInputDialog>
#include <QMessageBox>

#include "framework/builder/main_form_messages.h"
#include "app/image_commands/vectorize_dialog.h"
#include "images/trace/contour_trace.h"
#include "controls/image_editor/convert_to_bitmap_dialog.h"
#include "controls/image_editor/image_edit_client_frame.h"
#include "controls/image_editor/image_editor_form.h"
#include "controls/image_editor/mask_editor_form.h"
#include "controls/image_editor/select_scanner_dialog.h"
#include "foundation/text/work_space.h"
#include "images/filters/resample_sizes.h"
#include "platform/program_spawn.h"

namespace zn {

TQtImageDialogs::TQtImageDialogs(QWidget* inside, const TWorkSpace& units, IHelpDesk* help,
                                 IVectorizeDialog* vectorizer, const TBtnDrawerSlot* drawers)
    : inside_(inside), units_(units), help_(help), vectorizer_(vectorizer), drawers_(drawers) {}

TRef<TznImageShape> TQtImageDialogs::EditImage(TznImageShape& image, TImageEditMode mode) {
  TMainFormMessages::BeforeModal(inside_);
  auto* frame = new TImageEditClientFrame(mode, TRef<TznImageShape>(&image), drawers_);
  // The frame's Accept asks this before it commits a large resample; an answer other than OK
  // closes the editor without a result.
  frame->ConfirmLargeResult = [frame] {
    return QMessageBox::question(frame, QStringLiteral("Image Editor"), QString::fromUtf8(kLargeResampleWarning),
                                 QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok;
  };
  TImageEditorForm form(Parent(), help_, ImageEditorHelpName(mode), frame);
  // The result is read from the frame before the form on the stack is destroyed, and the returned
  // reference carries it out.
  return form.exec() == QDialog::Accepted ? frame->Result() : nullptr;
}

TRef<TznImageShape> TQtImageDialogs::EditMask(TznImageShape& image) {
  TMainFormMessages::BeforeModal(inside_);
  TMaskEditFrm form(Parent(), help_, TRef<TznImageShape>(&image));
  // Cancel gives nullopt, while an empty entry confirmed with OK gives an empty string. The text
  // is trimmed but not parsed here.
  form.AskBlurAmount = [&form]() -> std::optional<std::string> {
    bool ok = false;
    const QString text = QInputDialog::getText(&form, QStringLiteral("Blur Mask"),
                                               QStringLiteral("Enter the blur amount (pixels)"), QLineEdit::Normal,
                                               QStringLiteral("4"), &ok);
    if (!ok) return std::nullopt;
    return text.trimmed().toStdString();
  };
  form.AskBackgroundColor = [&form](TColor32 current) -> std::optional<TColor32> {
    const QColor chosen = QColorDialog::getColor(QColor::fromRgba(current), &form);
    // QColorDialog reports Cancel as an invalid colour, which must not be passed on as a choice.
    if (!chosen.isValid()) return std::nullopt;
    return TColor32(chosen.rgba());
  };
  // The mask is traced in the "Vectorizer" when there is one.
  form.TraceMask = [this](TznImageShape& result) -> TRef<TZnLink> {
    if (!vectorizer_) return TraceImageMask(result);
    const std::optional<TVectorizeOutcome> outcome = vectorizer_->Execute(result, {.MaskMode = true});
    // No outcome from the vectorizer gives a null link; the default tracing does not step in then.
    return outcome ? outcome->Result : nullptr;
  };
  return form.exec() == QDialog::Accepted ? form.Result() : nullptr;
}

std::optional<TConvertOptions> TQtImageDialogs::ConvertToBitmap(const std::vector<TRef<IInterface>>& objects,
                                                                const TRect2D& bounds, float scaleFactor) {
  TMainFormMessages::BeforeModal(inside_);
  const std::string size =
      units_.FormatSize(bounds.Right - bounds.Left, bounds.Bottom - bounds.Top, kFormatAddSuffix);
  TConvertToBitmapDlg dialog(Parent(), help_, objects, bounds, scaleFactor, size);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.Options();
}

std::optional<int32_t> TQtImageDialogs::SelectScanner(const std::vector<std::string>& names, int32_t preselected) {
  TSelectTwainFrm dialog(Parent(), names, preselected);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.ChosenIndex();
}

bool TQtImageDialogs::RunExternalEditor(const std::string& program, const std::string& file) {
  QWidget* main = Parent();
  // The state is read before the window is hidden, so that a maximized window comes back
  // maximized. Parent gives null once the widget is gone, hence the checks on main.
  const Qt::WindowStates state = main ? main->windowState() : Qt::WindowNoState;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  if (main) {
    main->setEnabled(false);
    main->hide();
  }
  std::string error;
  // This call blocks until the program ends, so the caller continues only after the window is
  // back.
  const bool ran = RunProgramAndWait(program, {file}, error);
  if (main) {
    main->setWindowState(state);
    main->show();
    main->setEnabled(true);
  }
  QApplication::restoreOverrideCursor();
  return ran;
}

}  // namespace zn
