/*
 * Converts clipboard text between UTF-8 and QString; where there is no clipboard object, setting
 * does nothing and getting returns an empty string.
 */
#include "platform/qt/qt_host_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace zn {

void TQtHostClipboard::SetText(std::string_view text) {
  if (QClipboard* clipboard = QGuiApplication::clipboard())
    clipboard->setText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

std::string TQtHostClipboard::GetText() {
  QClipboard* clipboard = QGuiApplication::clipboard();
  return clipboard ? clipboard->text().toStdString() : std::string();
}

}  // namespace zn
