/*
 * An application-wide filter catches F1 and hands the window concerned to OpenHelpFor. That tries
 * the window's own link, then a page for the current context, then the default link.
 */
#include "shell/help/help_key.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <filesystem>

#include "controls/core/help_buttons.h"
#include "shell/help/shell_help_desk.h"

namespace zn {
namespace {

constexpr char kDefaultHelpLink[] = "_Default";

// The window's help link: of its first enabled "Help" button or, without
// one, of a help menu entry.
QString WindowHelpLink(const QWidget& window) {
  // Disabled buttons are passed over, as are those without a link, so the search goes on to the
  // next candidate.
  for (const QAbstractButton* button : window.findChildren<QAbstractButton*>())
    if (button->isEnabled() && !button->property(kHelpLinkProperty).toString().isEmpty())
      return button->property(kHelpLinkProperty).toString();
  for (const QAction* action : window.findChildren<QAction*>())
    if (action->isEnabled() && !action->property(kHelpLinkProperty).toString().isEmpty())
      return action->property(kHelpLinkProperty).toString();
  return {};
}

}  // namespace

THelpKey::THelpKey(TShellHelpDesk& help, std::function<std::string()> contextTopic)
    : help_(help), contextTopic_(std::move(contextTopic)) {
  qApp->installEventFilter(this);
}

THelpKey::~THelpKey() { qApp->removeEventFilter(this); }

void THelpKey::OpenHelpFor(QWidget* window) {
  if (window) {
    const QString link = WindowHelpLink(*window);
    if (!link.isEmpty()) {
      help_.OpenHelpPage(link.toStdString());
      return;
    }
  }
  // Only the file stem of the context name is used, so "Tools.htm" becomes "Tools".
  const std::string topic = contextTopic_ ? std::filesystem::path(contextTopic_()).stem().string() : std::string();
  const std::string page = HelpTopicFile(help_.Services().PagesFolder, MakeHelpTopic(topic));
  // The overload with an error code reports file system errors as false instead of throwing inside
  // the event handling.
  std::error_code error;
  if (!page.empty() && std::filesystem::is_regular_file(page, error))
    help_.OpenHelpTopic(topic);
  else
    help_.OpenHelpPage(kDefaultHelpLink);
}

bool THelpKey::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(event)->key() != Qt::Key_F1) return false;
  // A key event travels up from the focus widget; the first one is enough.
  auto* widget = qobject_cast<QWidget*>(watched);
  // The active window is accepted too, since it gets the key when no widget has the focus.
  if (!widget || (widget != QApplication::focusWidget() && widget != QApplication::activeWindow())) return false;
  // An open modal dialog takes precedence over the window that holds the widget.
  QWidget* window = QApplication::activeModalWidget() ? QApplication::activeModalWidget() : widget->window();
  OpenHelpFor(window);
  // Returning true consumes the key, so it does not reach the parents and open help again.
  return true;
}

}  // namespace zn
