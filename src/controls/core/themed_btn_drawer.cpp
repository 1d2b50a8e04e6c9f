/*
 * Paints buttons by reducing their look to one element state, and hands buttons, tab bodies and
 * group frames to the themed element functions with a single style shared by all calls. The frame
 * methods also shrink the caller's rectangle, so that whatever is painted next lies inside the
 * frame. Bands and control backgrounds bypass the style and are plain fills or a stretched image.
 */
#include "controls/core/themed_btn_drawer.h"

#include <QPainter>
#include <QStyle>
#include <QWidget>
#include <algorithm>
#include <cmath>

#include "controls/core/classic_paint.h"
#include "controls/core/themed_elements.h"
#include "drawing/qt_bridge.h"

namespace zn {

TThemedBtnDrawer::TThemedBtnDrawer() : style_(MakeThemeStyle()) {}
// Defined here because the header only forward-declares QStyle, and deleting it through the
// unique_ptr needs the full type.
TThemedBtnDrawer::~TThemedBtnDrawer() = default;

void TThemedBtnDrawer::DrawFrame(QPainter& canvas, TRect& rect, const TButtonLook& look) {
  TElementState state = TElementState::Normal;
  if (look.Disabled)
    state = TElementState::Disabled;
  else if (look.Pressed)
    state = TElementState::Pressed;
  else if (look.Hot)
    state = TElementState::Hot;
  else if (look.Default || look.Focused)
    state = TElementState::Defaulted;
  rect = DrawThemedPushButton(*style_, canvas, rect, state);
}

void TThemedBtnDrawer::DrawFlatFrame(QPainter& canvas, TRect& rect, const TButtonLook& look) {
  // Tested first, so a focused button with a drop mark is still drawn split.
  if (look.DropMark) {
    const int32_t flags = MakeStateFlags(look.Down, look.Hot, look.Pressed, look.Disabled, false);
    DrawThemedSplitButton(*style_, canvas, rect, ElementStateFromFlags(flags), kSplitWidth);
  } else if (look.Focused && !look.Disabled && !look.Down) {
    DrawFrame(canvas, rect, look);
    // DrawFrame has already set rect to the content rectangle; leaving here avoids the further
    // inset below.
    return;
  } else {
    TElementState state = TElementState::Normal;
    // Pressed outranks Down, and focus counts as hot only for a down button: down and focused
    // gives HotChecked, down alone Checked.
    if (look.Disabled)
      state = TElementState::Disabled;
    else if (look.Pressed)
      state = TElementState::Pressed;
    else if (look.Down)
      state = look.Hot || look.Focused ? TElementState::HotChecked : TElementState::Checked;
    else if (look.Hot)
      state = TElementState::Hot;
    DrawThemedToolButton(*style_, canvas, rect, state);
  }
  rect = InflateRect(rect, -3, -3);
}

bool TThemedBtnDrawer::PaintBackground(QWidget* control, QPainter& dc) {
  if (!control || !control->parentWidget()) return false;
  const QWidget* parent = control->parentWidget();
  // The fill uses the control's own coordinates, so dc must have its origin at the control's top
  // left corner.
  dc.fillRect(control->rect(), parent->palette().brush(parent->backgroundRole()));
  return true;
}

// Height must be at least 1, since the edge rows are written unconditionally; DrawBandBackground
// checks this before calling.
QImage BandBackgroundColumn(int32_t height, const QColor& shadow) {
  QImage column(1, height, QImage::Format_ARGB32);
  const QColor grey(kBandGrey, kBandGrey, kBandGrey);
  const float lightness = grey.lightnessF();
  for (int32_t i = 0; i < height; ++i) {
    QColor c = grey;
    if (i < kBandFadeRows) {
      // The lightness works out as 1 - s * (1 - L), with L about 0.902 for grey 230. Row 2 has s =
      // 0.5 and gets about 0.951, row 8 has s = 1 and gets the grey itself, and row 9 has s of
      // about 1.06 and ends slightly darker, at about 0.896.
      const float s = std::sqrt(float(i) / 8.0f);
      c = QColor::fromHslF(grey.hslHueF(), grey.hslSaturationF(), std::clamp(lightness * s + (1.0f - s), 0.0f, 1.0f));
    }
    column.setPixel(0, i, c.rgba());
  }
  // Written after the loop so that the shadow replaces the white of row 0; the visible fade starts
  // at row 1.
  column.setPixel(0, 0, shadow.rgba());
  column.setPixel(0, height - 1, shadow.rgba());
  return column;
}

void TThemedBtnDrawer::DrawBandBackground(QPainter& dc, const TRect& rect) {
  const int32_t height = rect.Bottom - rect.Top;
  if (height < 1) return;
  dc.save();
  // The image is as high as the rectangle, so only its width is stretched, and without smoothing
  // each row keeps its exact colour.
  dc.setRenderHint(QPainter::SmoothPixmapTransform, false);
  dc.drawImage(ToQRect(rect), BandBackgroundColumn(height, TSystemColors::Current().Shadow));
  dc.restore();
}

void TThemedBtnDrawer::PaintPageBackground(QPainter& dc, const TRect& rect) {
  DrawThemedTabBody(*style_, dc, rect);
}

void TThemedBtnDrawer::DrawGroupBox(QPainter& dc, const TRect& rect, bool enabled, const QString& caption,
                                    const QFont& font) {
  dc.save();
  dc.setFont(font);
  const QString shown = CaptionText(caption);
  QRect captionBox;
  if (!shown.isEmpty()) {
    const QFontMetrics metrics(font);
    captionBox = QRect(rect.Left + 8, rect.Top, metrics.horizontalAdvance(shown), metrics.height());
    dc.setClipRegion(QRegion(ToQRect(rect)).subtracted(captionBox));
  }
  // A caption 16 pixels high puts the frame's top 8 pixels below rect.Top. Without a caption the
  // box is null with height 0, and the frame fills the whole rectangle.
  DrawThemedGroupFrame(*style_, dc, {rect.Left, rect.Top + captionBox.height() / 2, rect.Right, rect.Bottom},
                       enabled);
  // The caption lies in the area just cut out, so it would not appear with the clip still on;
  // restore brings back the caller's clip.
  dc.setClipping(false);
  if (!shown.isEmpty()) {
    // In the font's colour, which the caller set as the pen.
    dc.drawText(captionBox, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, shown);
  }
  dc.restore();
}

}  // namespace zn
