/*
 * Draws single interface elements by filling a Qt style option and passing it to the style the
 * caller supplies. An element state becomes QStyle flags, Prepare adds the rectangle and the
 * application palette, and the style then paints a primitive or control. No widget is handed over,
 * so the option has to carry everything the style should know. Nothing is kept between calls.
 */
#include "controls/core/themed_elements.h"

#include <QGuiApplication>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>

#include "controls/core/btn_drawer.h"
#include "drawing/qt_bridge.h"

namespace zn {

namespace {

QStyle::State StyleState(TElementState state) {
  QStyle::State s = QStyle::State_Enabled;
  switch (state) {
    case TElementState::Disabled:
      // Replaces the flags instead of adding one, because a style recognises a disabled element by
      // the missing State_Enabled.
      s = QStyle::State_None;
      break;
    case TElementState::Hot:
      s |= QStyle::State_MouseOver;
      break;
    case TElementState::Pressed:
      s |= QStyle::State_Sunken;
      break;
    case TElementState::Checked:
      s |= QStyle::State_On;
      break;
    case TElementState::HotChecked:
      s |= QStyle::State_On | QStyle::State_MouseOver;
      break;
    case TElementState::Normal:
    // Defaulted has no flag here; DrawThemedPushButton expresses it as a button feature, and other
    // elements draw it like Normal.
    case TElementState::Defaulted:
      break;
  }
  return s;
}

// A template so that each caller keeps its concrete option type, which the style checks for before
// it reads the type's extra fields.
template <class TOption>
void Prepare(TOption& option, const TRect& r, QStyle::State state) {
  option.rect = ToQRect(r);
  option.palette = QGuiApplication::palette();
  option.state = state;
}

}  // namespace

// Tested in order of priority: 12 (disabled and pressed) gives Disabled, 3 (down and hot) gives
// HotChecked, 1 gives Checked. Defaulted is not among the results.
TElementState ElementStateFromFlags(int32_t flags) {
  if (flags & kStateDisabled) return TElementState::Disabled;
  if (flags & kStatePressed) return TElementState::Pressed;
  const bool hot = flags & kStateHot;
  if (flags & kStateDown) return hot ? TElementState::HotChecked : TElementState::Checked;
  return hot ? TElementState::Hot : TElementState::Normal;
}

std::unique_ptr<QStyle> MakeThemeStyle() { return std::unique_ptr<QStyle>(QStyleFactory::create("Fusion")); }

TRect DrawThemedPushButton(QStyle& style, QPainter& p, const TRect& r, TElementState state) {
  QStyleOptionButton option;
  Prepare(option, r, StyleState(state));
  if (state == TElementState::Defaulted) option.features |= QStyleOptionButton::DefaultButton;
  style.drawControl(QStyle::CE_PushButtonBevel, &option, &p);
  const QRect content = style.subElementRect(QStyle::SE_PushButtonContents, &option);
  // QRect's right() and bottom() name the last pixel inside, while TRect's edges lie one past it:
  // left 3 and width 10 give right() 12 and Right 13.
  return {content.left(), content.top(), content.right() + 1, content.bottom() + 1};
}

void DrawThemedToolButton(QStyle& style, QPainter& p, const TRect& r, TElementState state) {
  QStyleOptionToolButton option;
  // AutoRaise marks the flat kind of button used in tool bars.
  Prepare(option, r, StyleState(state) | QStyle::State_AutoRaise);
  style.drawPrimitive(QStyle::PE_PanelButtonTool, &option, &p);
}

void DrawThemedSplitButton(QStyle& style, QPainter& p, const TRect& r, TElementState state, int32_t splitWidth) {
  // The parts meet without overlapping: with r from 0 to 40 and splitWidth 12, the main part
  // covers 0 to 28 and the drop-down part 28 to 40.
  DrawThemedToolButton(style, p, {r.Left, r.Top, r.Right - splitWidth, r.Bottom}, state);
  DrawThemedToolButton(style, p, {r.Right - splitWidth, r.Top, r.Right, r.Bottom}, state);
}

void DrawThemedGroupFrame(QStyle& style, QPainter& p, const TRect& r, bool enabled) {
  QStyleOptionFrame option;
  Prepare(option, r, enabled ? QStyle::State_Enabled : QStyle::State_None);
  option.lineWidth = 1;
  style.drawPrimitive(QStyle::PE_FrameGroupBox, &option, &p);
}

void DrawThemedTabBody(QStyle& style, QPainter& p, const TRect& r) {
  QStyleOptionTabWidgetFrame option;
  Prepare(option, r, QStyle::State_Enabled);
  // Filled before the frame is drawn, as the fill would otherwise cover it.
  p.fillRect(ToQRect(r), option.palette.color(QPalette::Window));
  style.drawPrimitive(QStyle::PE_FrameTabWidget, &option, &p);
}

void DrawThemedRebar(QStyle& style, QPainter& p, const TRect& r) {
  QStyleOptionToolBar option;
  Prepare(option, r, QStyle::State_Enabled);
  p.fillRect(ToQRect(r), option.palette.color(QPalette::Window));
  style.drawControl(QStyle::CE_ToolBar, &option, &p);
}

void DrawThemedDropArrow(QStyle& style, QPainter& p, const TRect& r, bool disabled) {
  QStyleOption option;
  Prepare(option, r, disabled ? QStyle::State_None : QStyle::State_Enabled);
  style.drawPrimitive(QStyle::PE_IndicatorArrowDown, &option, &p);
}

}  // namespace zn
