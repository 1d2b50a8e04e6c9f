/*
 * Creates help buttons and ties them, or a menu action, to the help desk. Creation and connection
 * are separate steps: a new button opens nothing until it is connected, and each connecting call
 * adds another handler, so a button is to be connected once.
 */
#include "controls/core/help_buttons.h"

#include <QAction>
#include <QPushButton>
#include <QToolButton>

namespace zn {

THelpAnchor HelpAnchorOf(const QWidget& control) {
  const QPoint topLeft = control.mapToGlobal(QPoint(0, 0));
  // Right and bottom lie one past the last pixel: a 20 x 10 control at (100, 50) gives 100, 50,
  // 120, 60.
  return {topLeft.x(), topLeft.y(), topLeft.x() + control.width(), topLeft.y() + control.height()};
}

QPushButton* HelpButton(QWidget* parent) {
  auto* button = new QPushButton(QStringLiteral("Help"), parent);
  button->setObjectName(QStringLiteral("HelpButton"));
  button->setToolTip(QStringLiteral("Display more information about this window."));
  // Push buttons in a dialog are auto-default otherwise, and Enter could then open the help.
  button->setAutoDefault(false);
  return button;
}

QToolButton* HelpPopupButton(QWidget* parent) {
  auto* button = new QToolButton(parent);
  button->setText(QStringLiteral("?"));
  button->setToolTip(QStringLiteral("Help"));
  button->setAutoRaise(true);
  return button;
}

void ConnectHelpLink(QAbstractButton& button, IHelpDesk* help, const std::string& linkName) {
  button.setProperty(kHelpLinkProperty, QString::fromStdString(linkName));
  button.setEnabled(help != nullptr);
  if (help) QObject::connect(&button, &QAbstractButton::clicked, [help, linkName] { help->OpenHelpPage(linkName); });
}

void ConnectHelpPopup(QAbstractButton& button, IHelpDesk* help, const std::string& page) {
  button.setProperty(kHelpPageProperty, QString::fromStdString(page));
  button.setEnabled(help != nullptr);
  // The anchor is computed at the click, so it follows a window that has moved. The desk is held
  // by bare pointer and must outlive the button.
  if (help)
    QObject::connect(&button, &QAbstractButton::clicked,
                     [help, page, target = &button] { help->ShowHelpPopup(HelpAnchorOf(*target), page); });
}

void ConnectHelpLink(QAction& action, IHelpDesk* help, const std::string& linkName) {
  action.setProperty(kHelpLinkProperty, QString::fromStdString(linkName));
  action.setEnabled(help != nullptr);
  if (help) QObject::connect(&action, &QAction::triggered, [help, linkName] { help->OpenHelpPage(linkName); });
}

}  // namespace zn
