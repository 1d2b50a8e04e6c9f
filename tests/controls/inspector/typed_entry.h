#pragma once
// Types into a field as a user does: over the whole text, then Enter.
#include <QLineEdit>
#include <QTest>

namespace zn::test {

inline void Type(QLineEdit& edit, const char* text) {
  edit.selectAll();
  QTest::keyClicks(&edit, QString::fromUtf8(text));
  QTest::keyClick(&edit, Qt::Key_Return);
}

}  // namespace zn::test
