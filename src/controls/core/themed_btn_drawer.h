#pragma once
// TThemedBtnDrawer: the themed look. Frames, group boxes, tab pages, bands
// and backgrounds are drawn as themed elements; the faces are the classic
// drawer's.
#include <memory>

#include "controls/core/stock_btn_drawer.h"

class QStyle;

namespace zn {

// The band background's base grey and the rows that fade into it from white.
inline constexpr int32_t kBandGrey = 230;
inline constexpr int32_t kBandFadeRows = 10;

class TThemedBtnDrawer : public TStockBtnDrawer {
 public:
  TThemedBtnDrawer();
  ~TThemedBtnDrawer() override;

  // The push-button element: disabled, else pressed, else hot, else
  // defaulted when default or focused; Down is not shown. Rect becomes the
  // element's content rectangle.
  void DrawFrame(QPainter& canvas, TRect& rect, const TButtonLook& look) override;
  // A split button with a drop mark; a focused, enabled, up button as a push
  // button; otherwise the tool-bar button element (disabled, pressed,
  // hot-checked, checked, hot or normal). Rect moves three pixels in.
  void DrawFlatFrame(QPainter& canvas, TRect& rect, const TButtonLook& look) override;

  // Fills Control's area with its parent's background; false for a null
  // control or one without a parent.
  bool PaintBackground(QWidget* control, QPainter& dc) override;
  // A one-pixel column stretched over Rect: grey 230, fading from white over
  // rows 0 to 9 (lightness L * s + (1 - s), s = sqrt(row / 8)), first and
  // last rows in the shadow colour. Nothing for a height below 1.
  void DrawBandBackground(QPainter& dc, const TRect& rect) override;
  void PaintPageBackground(QPainter& dc, const TRect& rect) override;
  // The group frame from the caption's middle down, with the caption 8
  // pixels in at the top, cut out of the frame.
  void DrawGroupBox(QPainter& dc, const TRect& rect, bool enabled, const QString& caption,
                    const QFont& font) override;

 private:
  std::unique_ptr<QStyle> style_;
};

// The column DrawBandBackground stretches: Height rows of opaque ARGB.
QImage BandBackgroundColumn(int32_t height, const QColor& shadow);

}  // namespace zn
