#pragma once
// Driving the real main window as a user does, by the controls of its tool
// box and bars: a control is found through the tool or property it was built
// for, never by its caption or place, and pressed, clicked or typed into.
#include <QApplication>
#include <QCursor>
#include <QTest>
#include <QWidget>

#include "controls/themed/pickers/dynamic_ctrl.h"
#include "controls/themed/pickers/dynamic_list_form.h"
#include "controls/themed/pickers/painter_list_grid.h"
#include "foundation/commands/tool_ctrl.h"
#include "framework/flyouts/flyout_button.h"

namespace zn::test {

// The shown control below Form that the GUI definition's tool ToolID built;
// null when there is none.
template <class TControl = QWidget>
TControl* ToolControl(QWidget& form, int32_t toolID) {
  for (QWidget* widget : form.findChildren<QWidget*>()) {
    if (!widget->isVisible()) continue;
    auto* button = dynamic_cast<IFlyoutBtn*>(widget);
    auto* control = dynamic_cast<IToolCtrl*>(widget);
    const bool built = (button && button->GetToolID() == toolID) ||
                       (control && control->GetCtrlInfo().ToolID == toolID);
    if (built)
      if (auto* typed = dynamic_cast<TControl*>(widget)) return typed;
  }
  return nullptr;
}

// The shown control below Form bound to the property; null when none is.
template <class TControl = QWidget>
TControl* PropertyControl(QWidget& form, int32_t propertyID) {
  for (QWidget* widget : form.findChildren<QWidget*>()) {
    auto* control = dynamic_cast<IToolCtrl*>(widget);
    if (control && widget->isVisible() && control->GetCtrlInfo().PropertyID == propertyID)
      if (auto* typed = dynamic_cast<TControl*>(widget)) return typed;
  }
  return nullptr;
}

// The pointer moved onto the middle of Control, then a press and release of
// the left button there (buttons that open a fly-out when held ask where
// the pointer is).
inline void ClickControl(QWidget& control) {
  const QPoint middle = control.rect().center();
  QCursor::setPos(control.mapToGlobal(middle));
  QTest::mouseMove(&control, middle);
  QTest::mouseClick(&control, Qt::LeftButton, {}, middle);
  QCoreApplication::processEvents();
}

// Clicks into Field, selects its whole text with Ctrl+A and types Text with
// Enter, as a user replaces a value.
inline void TypeIntoField(QWidget& field, const QString& text) {
  QTest::mouseClick(&field, Qt::LeftButton, {}, QPoint(field.width() / 3, field.height() / 2));
  QTest::keyClick(&field, Qt::Key_End);
  QTest::keyClick(&field, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(&field, text);
  QTest::keyClick(&field, Qt::Key_Return);
  QCoreApplication::processEvents();
}

// Drops the picker's list down with its button, types the start of Name
// to find the item in the catalogue and picks it with Enter; false when
// no list opened.
inline bool PickByName(TDynamicCtrl& picker, const QString& name) {
  QTest::mouseClick(&picker, Qt::LeftButton, {}, picker.ButtonRect().center());
  QCoreApplication::processEvents();
  auto* list = dynamic_cast<TFDynamicListCatFrm*>(QApplication::activePopupWidget());
  if (!list) return false;
  TPainterListGrid* catalogue = list->CatalogueGrid();
  QTest::keyClicks(catalogue, name);
  QTest::keyClick(catalogue, Qt::Key_Return);
  QCoreApplication::processEvents();
  return true;
}

}  // namespace zn::test
