/*
 * Makes a flat tool button; a given parent owns it, otherwise the caller has to free it.
 */
#include "controls/core/hinted_tool_button.h"

#include <QToolButton>

namespace zn {

QToolButton* HintedToolButton(const QString& caption, const QString& hint, QWidget* parent) {
  auto* button = new QToolButton(parent);
  button->setText(caption);
  button->setToolTip(hint);
  button->setAutoRaise(true);
  return button;
}

}  // namespace zn
