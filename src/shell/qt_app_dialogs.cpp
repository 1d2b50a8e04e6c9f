/*
 * Answers the application's requests for messages, text and file names with modal Qt dialogs.
 * Small helpers translate the program's own kinds, buttons, filters and paths into Qt's terms, and
 * turn Qt's answers back into results, where an empty optional means the user cancelled. Each call
 * blocks until its dialog closes. Opening a file takes one of three routes: the thumbnail dialog,
 * Qt's ready-made dialog, or a Qt dialog with a preview added.
 */
#include "shell/qt_app_dialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QStringList>

#include "framework/builder/main_form_messages.h"
#include "shell/file_dialog/import_preview_frame.h"
#include "shell/file_dialog/load_file_dialog.h"

namespace zn {

namespace {

QString Text(const std::string& text) { return QString::fromStdString(text); }

// The program's texts break lines with a lone CR.
QString MessageText(const std::string& text) { return Text(text).replace(QLatin1Char('\r'), QLatin1Char('\n')); }

QMessageBox::Icon IconOf(TMsgKind kind) {
  switch (kind) {
    case TMsgKind::Plain: return QMessageBox::NoIcon;
    case TMsgKind::Information: return QMessageBox::Information;
    case TMsgKind::Warning: return QMessageBox::Warning;
    case TMsgKind::Error: return QMessageBox::Critical;
    case TMsgKind::Question: return QMessageBox::Question;
  }
  return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons ButtonsOf(TMsgButtons buttons) {
  switch (buttons) {
    case TMsgButtons::Ok: return QMessageBox::Ok;
    case TMsgButtons::OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case TMsgButtons::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case TMsgButtons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
  }
  return QMessageBox::Ok;
}

TMsgResult ResultOf(int button) {
  switch (button) {
    case QMessageBox::Ok: return TMsgResult::Ok;
    case QMessageBox::Yes: return TMsgResult::Yes;
    case QMessageBox::No: return TMsgResult::No;
    // Cancel itself lands here too, along with a result that is none of the three buttons above.
    default: return TMsgResult::Cancel;
  }
}

QString StartPath(const TFileDialogRequest& request) {
  if (request.FileName.empty()) return Text(request.InitialFolder);
  // Folder "/a" and name "b.txt" give "/a/b.txt"; a name that is already an absolute path is used
  // unchanged.
  return QDir(Text(request.InitialFolder)).filePath(Text(request.FileName));
}

std::optional<std::string> Chosen(const QString& name) {
  if (name.isEmpty()) return std::nullopt;
  return name.toStdString();
}

}  // namespace

QString QtNameFilters(const std::string& filter) {
  const QStringList parts = Text(filter).split(QLatin1Char('|'));
  QStringList filters;
  // Takes the parts in pairs and drops a last caption without patterns. "Images|*.png;*.bmp|All
  // (*.*)|*.*" gives "Images (*.png *.bmp);;All (*.*)".
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    const QString caption = parts[i].trimmed();
    const QString patterns = parts[i + 1].trimmed().replace(QLatin1Char(';'), QLatin1Char(' '));
    filters << (caption.endsWith(QLatin1Char(')')) ? caption : caption + QStringLiteral(" (") + patterns + QLatin1Char(')'));
  }
  return filters.join(QStringLiteral(";;"));
}

void TQtAppDialogs::CloseFlyouts() { TMainFormMessages::BeforeModal(inside_); }

// Looked up for each dialog, so it follows the widget if that moves to another window; once the
// widget is gone, dialogs open without a parent.
QWidget* TQtAppDialogs::Parent() const { return inside_ ? inside_->window() : nullptr; }

TMsgResult TQtAppDialogs::MessageBox(const std::string& text, const std::string& caption, TMsgKind kind,
                                     TMsgButtons buttons) {
  QMessageBox box(IconOf(kind), caption.empty() ? QStringLiteral("Zantrel") : Text(caption), MessageText(text),
                  ButtonsOf(buttons), Parent());
  return ResultOf(box.exec());
}

std::optional<std::string> TQtAppDialogs::InputBox(const std::string& caption, const std::string& prompt,
                                                   const std::string& defaultValue) {
  bool ok = false;
  const QString value =
      QInputDialog::getText(Parent(), Text(caption), Text(prompt), QLineEdit::Normal, Text(defaultValue), &ok);
  // The flag tells a cancelled box from one confirmed with no text, which returns an empty string.
  if (!ok) return std::nullopt;
  return value.toStdString();
}

std::optional<std::string> TQtAppDialogs::OpenFileName(const TFileDialogRequest& request) {
  // On this route the request's title, file name and preview are not used.
  if (request.ThumbnailMode != 0) {
    // The recent list opens the dialog on itself, not on a folder.
    const std::string start = request.RecentFiles ? std::string() : request.InitialFolder;
    std::string chosen;
    if (!ExecuteLoadFileDialog(start, {}, request.Filter, chosen, request.RecentFiles, 0, request.ThumbnailMode, false,
                               false))
      return std::nullopt;
    return chosen;
  }
  if (!request.Preview)
    return Chosen(QFileDialog::getOpenFileName(Parent(), Text(request.Title), StartPath(request),
                                               QtNameFilters(request.Filter)));
  // The preview has to be attached to a dialog object, which the static call above does not give.
  QFileDialog dialog(Parent(), Text(request.Title), StartPath(request), QtNameFilters(request.Filter));
  dialog.setFileMode(QFileDialog::ExistingFile);
  AddImportPreview(dialog, request.Preview);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return Chosen(dialog.selectedFiles().constFirst());
}

std::optional<std::string> TQtAppDialogs::SaveFileName(const TFileDialogRequest& request) {
  QFileDialog dialog(Parent(), Text(request.Title), StartPath(request), QtNameFilters(request.Filter));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  // Expects the extension with its leading dot, as the first character is removed: ".txt" becomes
  // "txt". Qt adds the suffix when the typed name has none.
  if (!request.DefaultExtension.empty()) dialog.setDefaultSuffix(Text(request.DefaultExtension).remove(0, 1));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return Chosen(dialog.selectedFiles().constFirst());
}

}  // namespace zn
