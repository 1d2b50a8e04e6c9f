#pragma once
// Help buttons: the buttons with which a window asks the program's help for
// its page. A link button opens the help viewer on the page the help-links
// file lists for its link name; a popup button shows a small page beside
// itself. The name stays on the button (properties "helpLink" and
// "helpPage"), so that what a window offers can be listed and checked.
#include <string>

#include "foundation/commands/help_desk.h"

class QAbstractButton;
class QAction;
class QPushButton;
class QToolButton;
class QWidget;

namespace zn {

inline constexpr char kHelpLinkProperty[] = "helpLink";
inline constexpr char kHelpPageProperty[] = "helpPage";

// Control's rectangle on the screen.
THelpAnchor HelpAnchorOf(const QWidget& control);

// A dialog's "Help" button (hint "Display more information about this
// window."), never the default button.
QPushButton* HelpButton(QWidget* parent);
// The small "?" button of a group that shows a popup page.
QToolButton* HelpPopupButton(QWidget* parent);

// A click on Button opens LinkName through Help; with no Help the button
// is disabled, so that no help button does nothing.
void ConnectHelpLink(QAbstractButton& button, IHelpDesk* help, const std::string& linkName);
// A click on Button shows Page beside it; disabled as above.
void ConnectHelpPopup(QAbstractButton& button, IHelpDesk* help, const std::string& page);
// A menu entry ("Help Topics") that opens LinkName; disabled as above.
void ConnectHelpLink(QAction& action, IHelpDesk* help, const std::string& linkName);

}  // namespace zn
