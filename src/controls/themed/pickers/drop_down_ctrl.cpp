/*
 * Paints a one-line field with a button at its right end and turns mouse and keys into callbacks.
 * OnPaintValue draws the content. Mouse clicks go through Click, which prefers OnButtonClick,
 * while keys go straight to DropDown and its OnDropDown. arrowStyle_ picks the button's mark and
 * also when a press on the field takes effect; buttonDown_ links a press on the button to its
 * release.
 */
#include "controls/themed/pickers/drop_down_ctrl.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyleOption>

namespace zn {
namespace {

constexpr int kButtonWidth = 18;

void DrawEllipsis(QPainter& canvas, const QRect& box, const QColor& color) {
  const int y = box.center().y() + 2;
  // With the centre at x 10 the dots start at 5, 9 and 13.
  for (int i = -1; i <= 1; ++i) canvas.fillRect(box.center().x() + i * 4 - 1, y, 2, 2, color);
}

}  // namespace

TDropDownCtrl::TDropDownCtrl(QWidget* parent) : QWidget(parent) {
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_Hover);
  resize(100, sizeHint().height());
}

QSize TDropDownCtrl::sizeHint() const {
  QStyleOptionFrame option;
  option.initFrom(this);
  const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, this);
  // A font height of 13 and a frame of 1 give 19, raised to 21; 16 and 2 give 26.
  return {100, std::max(fontMetrics().height() + 2 + 4 * frame, 21)};
}

void TDropDownCtrl::SetArrowStyle(bool value) {
  arrowStyle_ = value;
  update();
}

QRect TDropDownCtrl::ButtonRect() const { return {width() - kButtonWidth - 1, 1, kButtonWidth, height() - 2}; }

// At a width of 100 the value spans x 2 to 79 and the button 81 to 98, so the two do not overlap.
QRect TDropDownCtrl::ValueRect() const { return rect().adjusted(2, 2, -2 - kButtonWidth, -2); }

void TDropDownCtrl::paintEvent(QPaintEvent*) {
  QPainter canvas(this);
  QStyleOptionFrame frame;
  frame.initFrom(this);
  frame.lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, this);
  style()->drawPrimitive(QStyle::PE_PanelLineEdit, &frame, &canvas, this);

  const bool focused = hasFocus();
  const QRect value = ValueRect();
  if (focused) canvas.fillRect(value, palette().color(QPalette::Highlight));
  if (OnPaintValue) {
    // Clipping and the saved state keep what the callback does to the painter from affecting the
    // button drawn next.
    canvas.save();
    canvas.setClipRect(value);
    OnPaintValue(canvas, value, focused, isEnabled());
    canvas.restore();
  }

  QStyleOptionButton button;
  button.initFrom(this);
  button.rect = ButtonRect();
  button.state = (isEnabled() ? QStyle::State_Enabled : QStyle::State_None) |
                 (buttonDown_ ? QStyle::State_Sunken : QStyle::State_Raised);
  style()->drawPrimitive(QStyle::PE_PanelButtonTool, &button, &canvas, this);
  const QColor mark = palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText);
  if (arrowStyle_) {
    QStyleOption arrow = button;
    arrow.rect = button.rect.adjusted(4, 4, -4, -4);
    arrow.palette.setColor(QPalette::ButtonText, mark);
    style()->drawPrimitive(QStyle::PE_IndicatorArrowDown, &arrow, &canvas, this);
  } else {
    DrawEllipsis(canvas, button.rect, mark);
  }
}

void TDropDownCtrl::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
      DropDown();
      // The list opens, yet the ignored event travels on to the parent widget, unlike the keys
      // below.
      event->ignore();
      return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
    case Qt::Key_F4:
      DropDown();
      event->accept();
      return;
    case Qt::Key_Down:
      if (event->modifiers() & Qt::AltModifier) {
        DropDown();
        event->accept();
        return;
      }
      break;
    default:
      break;
  }
  QWidget::keyPressEvent(event);
}

bool TDropDownCtrl::event(QEvent* event) {
  // The opening keys belong to the box, not to shortcuts of the window
  // around it (arrow keys nudge objects there).
  if (event->type() == QEvent::ShortcutOverride) {
    // Accepting ShortcutOverride makes Qt send the key on as a normal key press, which
    // keyPressEvent then handles. A new opening key has to be added in both places.
    switch (static_cast<QKeyEvent*>(event)->key()) {
      case Qt::Key_Left:
      case Qt::Key_Right:
      case Qt::Key_Down:
      case Qt::Key_Return:
      case Qt::Key_Enter:
      case Qt::Key_Space:
      case Qt::Key_F4:
        event->accept();
        return true;
      default:
        break;
    }
  }
  return QWidget::event(event);
}

void TDropDownCtrl::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  if (focusPolicy() != Qt::NoFocus) setFocus(Qt::MouseFocusReason);
  if (ButtonRect().contains(event->position().toPoint())) {
    buttonDown_ = true;
    update();
  } else if (arrowStyle_) {
    Click();
  }
}

void TDropDownCtrl::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mouseReleaseEvent(event);
  // The flag is cleared before Click, so a repaint during the callback shows the button raised.
  const bool onButton = std::exchange(buttonDown_, false);
  update();
  // With the arrow the field reacted when it was pressed.
  if (onButton || !arrowStyle_) Click();
}

void TDropDownCtrl::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  // repaint draws at once, so the focus highlight is visible before mousePressEvent goes on to
  // open anything.
  repaint();
}

void TDropDownCtrl::focusOutEvent(QFocusEvent* event) {
  QWidget::focusOutEvent(event);
  update();
}

void TDropDownCtrl::Click() {
  if (!isEnabled()) return;
  if (OnButtonClick)
    OnButtonClick();
  else
    DropDown();
}

void TDropDownCtrl::DropDown() {
  if (isEnabled() && OnDropDown) OnDropDown();
}

}  // namespace zn
