/*
 * Builds and wires the buttons that dialogs share. AddCloseButtons creates the closing pair and
 * hands each button to Wire, which picks the caller's action or the dialog's own slot;
 * ConnectButtonBox does the matching job for a box whose buttons already exist. The remaining
 * functions return plain configured buttons that the caller still has to place and connect.
 */
#include "controls/core/form_buttons.h"

#include <QBoxLayout>
#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QToolButton>

#include "controls/core/help_buttons.h"

namespace zn {
namespace {

// Connects clicked to action, or to fallback when action is empty.
void Wire(QPushButton* button, QDialog& dialog, std::function<void()> action, void (QDialog::*fallback)()) {
  // An action given here replaces accept() or reject(), so it has to close the dialog itself if
  // the dialog should close.
  if (action)
    QObject::connect(button, &QPushButton::clicked, &dialog, std::move(action));
  else
    QObject::connect(button, &QPushButton::clicked, &dialog, fallback);
}

}  // namespace

TCloseButtons AddCloseButtons(QDialog& dialog, QBoxLayout& row, TCloseButtonsSetup setup) {
  TCloseButtons buttons;
  buttons.Accept = new QPushButton(setup.AcceptCaption, setup.Parent);
  buttons.Cancel = new QPushButton(setup.CancelCaption, setup.Parent);
  Wire(buttons.Accept, dialog, std::move(setup.OnAccept), &QDialog::accept);
  Wire(buttons.Cancel, dialog, std::move(setup.OnCancel), &QDialog::reject);
  row.addWidget(buttons.Accept);
  row.addWidget(buttons.Cancel);
  if (!setup.HelpLink.empty()) {
    buttons.Help = HelpButton(setup.Parent);
    ConnectHelpLink(*buttons.Help, setup.Help, setup.HelpLink);
    row.addWidget(buttons.Help);
  }
  return buttons;
}

void ConnectButtonBox(QDialogButtonBox& box, QDialog& dialog, IHelpDesk* help, const std::string& helpLink) {
  QObject::connect(&box, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(&box, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  // The buttons are looked up once, now, so a help button added to the box later is not wired.
  for (QAbstractButton* button : box.buttons())
    if (box.buttonRole(button) == QDialogButtonBox::HelpRole) ConnectHelpLink(*button, help, helpLink);
}

QPushButton* NamedButton(const char* name, const char* caption, const char* hint) {
  auto* button = new QPushButton(caption);
  button->setObjectName(name);
  // Set explicitly, because a push button placed in a QDialog is otherwise auto-default.
  button->setAutoDefault(false);
  if (hint) button->setToolTip(hint);
  return button;
}

QToolButton* HintedToolButton(const QString& caption, const QString& hint, QWidget* parent) {
  auto* button = new QToolButton(parent);
  button->setText(caption);
  button->setToolTip(hint);
  button->setAutoRaise(true);
  return button;
}

}  // namespace zn
