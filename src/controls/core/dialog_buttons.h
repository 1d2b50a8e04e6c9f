#pragma once
// The buttons that close a dialog. Most dialogs end their bottom row with an
// accept and a cancel button (a few add a "?" help button after them) wired
// to the dialog's accept() and reject(); the ones with a standard button box
// wire its answers the same way.
#include <QString>
#include <functional>

class QBoxLayout;
class QDialog;
class QDialogButtonBox;
class QPushButton;
class QWidget;

namespace zn {

struct TCloseButtons {
  QPushButton* Accept = nullptr;
  QPushButton* Cancel = nullptr;
};

// What the closing buttons say and do, and whose children they are.
struct TCloseButtonsSpec {
  QString AcceptCaption = QStringLiteral("Accept");
  QString CancelCaption = QStringLiteral("Cancel");
  // Empty: the dialog's accept() and reject().
  std::function<void()> OnAccept = {};
  std::function<void()> OnCancel = {};
  // Set: a "?" tool button (hint "Help") follows Cancel and runs this.
  std::function<void()> OnHelp = {};
  // The buttons' parent. Null leaves them without one until the row is laid
  // out in the dialog; a widget's place in the tab order is where it joins
  // the dialog, so each dialog keeps the order it was built with.
  QWidget* Parent = nullptr;
};

// Appends Accept, then Cancel (then the help button) to row, wired as spec
// says with dialog as the connections' context.
TCloseButtons AddCloseButtons(QDialog& dialog, QBoxLayout& row, TCloseButtonsSpec spec = {});

// Wires a standard button box: its accept role to the dialog's accept(), its
// reject role to reject() and, when onHelp is set, its help role to onHelp.
void ConnectButtonBox(QDialogButtonBox& box, QDialog& dialog, std::function<void()> onHelp = {});

// A button found by its object name that never becomes the default button
// by taking the focus; hint, when given, is its tool tip.
QPushButton* NamedButton(const char* name, const char* caption, const char* hint = nullptr);

}  // namespace zn
