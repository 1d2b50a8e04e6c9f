#pragma once
// Typing into a field as a user replaces its value: a click into it, Ctrl+A
// to select its whole text, the text, and Enter.
#include <QCoreApplication>
#include <QString>
#include <QTest>
#include <QWidget>

namespace zn::test {

inline void TypeIntoField(QWidget& field, const QString& text) {
  QTest::mouseClick(&field, Qt::LeftButton, {}, QPoint(field.width() / 3, field.height() / 2));
  QTest::keyClick(&field, Qt::Key_End);
  QTest::keyClick(&field, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(&field, text);
  QTest::keyClick(&field, Qt::Key_Return);
  QCoreApplication::processEvents();
}

}  // namespace zn::test
