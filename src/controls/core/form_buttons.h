#pragma once
// The buttons the program's forms make alike: the accept and cancel buttons
// that close a dialog (most add a "Help" button after them), the wiring of
// a standard button box, named plain buttons and the flat tool buttons of
// tool strips.
#include <QString>
#include <functional>
#include <string>

class QBoxLayout;
class QDialog;
class QDialogButtonBox;
class QPushButton;
class QToolButton;
class QWidget;

namespace zn {

class IHelpDesk;

struct TCloseButtons {
  QPushButton* Accept = nullptr;
  QPushButton* Cancel = nullptr;
  // Null without a help link.
  QPushButton* Help = nullptr;
};

// What the closing buttons say and do, and whose children they are.
struct TCloseButtonsSetup {
  QString AcceptCaption = QStringLiteral("Accept");
  QString CancelCaption = QStringLiteral("Cancel");
  // Empty: the dialog's accept() and reject().
  std::function<void()> OnAccept = {};
  std::function<void()> OnCancel = {};
  // Not empty: a "Help" button follows Cancel and opens this help link
  // through Help (disabled while Help is null).
  std::string HelpLink = {};
  IHelpDesk* Help = nullptr;
  // The buttons' parent. Null leaves them without one until the row is laid
  // out in the dialog; a widget's place in the tab order is where it joins
  // the dialog, so each dialog keeps the order it was built with.
  QWidget* Parent = nullptr;
};

// Appends Accept, then Cancel (then the help button) to row, wired as setup
// says with dialog as the connections' context.
TCloseButtons AddCloseButtons(QDialog& dialog, QBoxLayout& row, TCloseButtonsSetup setup = {});

// Wires a standard button box: its accept role to the dialog's accept(), its
// reject role to reject() and, when the box has a help button, that to the
// help link (see ConnectHelpLink).
void ConnectButtonBox(QDialogButtonBox& box, QDialog& dialog, IHelpDesk* help = nullptr,
                      const std::string& helpLink = {});

// A button found by its object name that never becomes the default button
// by taking the focus; hint, when given, is its tool tip.
QPushButton* NamedButton(const char* name, const char* caption, const char* hint = nullptr);

// A tool button showing caption with hint as its tool tip, raised only while
// the mouse is over it.
QToolButton* HintedToolButton(const QString& caption, const QString& hint, QWidget* parent = nullptr);

}  // namespace zn
