#pragma once
// TStockBtnDrawer: the classic look. Bevelled push buttons, flat tool
// buttons that show an edge only when hot, pressed or down, etched group
// boxes; and the three faces (icon left of the caption, icon and caption
// centred, icon above the caption) that the themed drawer keeps as well.
#include "controls/core/btn_drawer.h"

namespace zn {

class TStockBtnDrawer : public TInterfacedObj, public IBtnDrawer {
 public:
  // Frames draw around Rect and narrow it to the face area. The push frame
  // reads Hot, Pressed, Disabled, Focused, Default and Down of Look; the
  // flat frame also DropMark.
  virtual void DrawFrame(QPainter& canvas, TRect& rect, const TButtonLook& look);
  virtual void DrawFlatFrame(QPainter& canvas, TRect& rect, const TButtonLook& look);
  // Faces draw icon and caption in Rect; they read Hot, Pressed, Disabled
  // and Down of Look. An empty caption makes Gap 0; no icon makes the icon
  // size and Gap 0.
  virtual void DrawFaceCentred(QPainter& canvas, const TRect& rect, const QString& caption,
                               const TMultiStateIcon* icon, int32_t gap, const TButtonLook& look);
  virtual void DrawFaceIconLeft(QPainter& canvas, const TRect& rect, const QString& caption,
                                const TMultiStateIcon* icon, int32_t gap, const TButtonLook& look);
  virtual void DrawFaceVertical(QPainter& canvas, const TRect& rect, const QString& caption,
                                const TMultiStateIcon* icon, int32_t gap, const TButtonLook& look);

  // False: classic controls erase their own background.
  bool PaintBackground(QWidget* control, QPainter& dc) override;
  // Classic bands have no background of their own.
  void DrawBandBackground(QPainter& dc, const TRect& rect) override;
  void PaintPageBackground(QPainter& dc, const TRect& rect) override;
  void DrawGroupBox(QPainter& dc, const TRect& rect, bool enabled, const QString& caption,
                    const QFont& font) override;
  void DrawButton(QPainter& canvas, const TRect& rect, const QString& caption, const TMultiStateIcon* icon,
                  int32_t gap, const TButtonLook& look) override;
};

}  // namespace zn
