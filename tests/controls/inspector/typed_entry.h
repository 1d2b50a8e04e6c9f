#pragma once
// Types into a number field as a user does: over the whole text, then Enter.
#include <QTest>

#include "controls/themed/number_edit.h"

namespace zn::test {

inline void Type(TNumberEdit& edit, const char* text) {
  edit.selectAll();
  QTest::keyClicks(&edit, QString::fromUtf8(text));
  QTest::keyClick(&edit, Qt::Key_Return);
}

}  // namespace zn::test
