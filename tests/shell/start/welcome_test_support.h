#pragma once
// Activating the links of a page in the welcome window the way a user does:
// a mouse click on the link's text, or keys.
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <string>

#include "shell/start/welcome_form.h"

namespace zn::test {

// The middle of the first link to Href in the browser's view; (-1, -1) when
// the page has no such link.
inline QPoint LinkPoint(const QTextBrowser& browser, const std::string& href) {
  for (QTextBlock block = browser.document()->begin(); block.isValid(); block = block.next()) {
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      if (fragment.charFormat().anchorHref() != QString::fromStdString(href)) continue;
      QTextCursor cursor(browser.document());
      cursor.setPosition(fragment.position() + fragment.length() / 2);
      return browser.cursorRect(cursor).center();
    }
  }
  return {-1, -1};
}

inline void SendKey(QWidget& widget, Qt::Key key) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QApplication::sendEvent(&widget, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
  QApplication::sendEvent(&widget, &release);
}

inline void ShowForm(TWelcomeFrm& form) {
  form.show();
  QApplication::processEvents();
}

// Shows Form and clicks the link to Href; false when the page has none.
inline bool ClickLink(TWelcomeFrm& form, const std::string& href) {
  ShowForm(form);
  const QPoint point = LinkPoint(form.Browser(), href);
  if (point.x() < 0) return false;
  QWidget& view = *form.Browser().viewport();
  const QPointF global = view.mapToGlobal(QPointF(point));
  QMouseEvent press(QEvent::MouseButtonPress, point, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&view, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, point, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(&view, &release);
  return true;
}

inline std::string DoIt(const std::string& name) { return "javascript:zn_doit('" + name + "')"; }

}  // namespace zn::test
