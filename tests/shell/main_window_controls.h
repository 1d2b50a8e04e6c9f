#pragma once
// Driving the real main window as a user does, by the controls of its tool
// box and bars: a control is found through the tool or property it was built
// for, never by its caption or place, and pressed, clicked or typed into.
#include <QApplication>
#include <QCursor>
#include <QListWidget>
#include <QTest>
#include <QWidget>

#include "app/doc_window/doc_window.h"
#include "controls/themed/pickers/dynamic_ctrl.h"
#include "controls/themed/pickers/dynamic_list_form.h"
#include "controls/themed/pickers/painter_list_grid.h"
#include "drawing/view/view_box.h"
#include "drawing/view/view_window.h"
#include "foundation/commands/tool_ctrl.h"
#include "framework/flyouts/flyout_button.h"
#include "geometry/matrix_obj.h"
#include "support/field_typing.h"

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

// Drops the picker's list down with its button; null when no list opened.
inline TFDynamicListCatFrm* DropDownList(TDynamicCtrl& picker) {
  QTest::mouseClick(&picker, Qt::LeftButton, {}, picker.ButtonRect().center());
  QCoreApplication::processEvents();
  return dynamic_cast<TFDynamicListCatFrm*>(QApplication::activePopupWidget());
}

// Shows the category Name of List, as a click on it in the list's category
// panel does; false when the list has no such category.
inline bool ShowCategory(TFDynamicListCatFrm& list, const QString& name) {
  const QList<QListWidgetItem*> found = list.CategoryList()->findItems(name, Qt::MatchExactly);
  if (found.size() != 1) return false;
  list.CategoryList()->setCurrentItem(found.front());
  return true;
}

// Drops the picker's list down with its button, types the start of Name
// to find the item in the catalogue and picks it with Enter; false when
// no list opened.
inline bool PickByName(TDynamicCtrl& picker, const QString& name) {
  TFDynamicListCatFrm* list = DropDownList(picker);
  if (!list) return false;
  TPainterListGrid* catalogue = list->CatalogueGrid();
  QTest::keyClicks(catalogue, name);
  QTest::keyClick(catalogue, Qt::Key_Return);
  QCoreApplication::processEvents();
  return true;
}

// The view of the active document window below Form; null before one has
// its matrix.
inline TViewBox* ActiveDocumentView(QWidget& form) {
  auto* window = form.findChild<TZnDocWindow*>();
  TViewBox* view = window ? window->ViewBox() : nullptr;
  return view && view->Window->GetMatrix() ? view : nullptr;
}

// A press at From, four moves and a release at To (pixels of View) in
// View, as a user drags with the left button.
inline void DragPixelsInView(QWidget& view, const QPoint& from, const QPoint& to) {
  QTest::mousePress(&view, Qt::LeftButton, {}, from);
  for (int step = 1; step <= 4; ++step) {
    const QPoint at = from + (to - from) * step / 4;
    QMouseEvent move(QEvent::MouseMove, at, view.mapToGlobal(at), Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(&view, &move);
  }
  QTest::mouseRelease(&view, Qt::LeftButton, {}, to);
}

// The pixel of View at P (document coordinates).
inline QPoint PixelInView(TViewBox& view, const TPoint2D& p) {
  const TPoint pixel = view.Window->GetMatrix()->TransformPtRounded(p);
  return QPoint(pixel.X, pixel.Y);
}

// The same drag from From to To in document coordinates.
inline void DragInView(TViewBox& view, const TPoint2D& from, const TPoint2D& to) {
  DragPixelsInView(view, PixelInView(view, from), PixelInView(view, to));
}

}  // namespace zn::test
