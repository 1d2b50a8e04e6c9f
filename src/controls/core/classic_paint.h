#pragma once
// The small painting steps of the classic look, shared by the classic
// drawer and the theme server: system colours, the checkered fill of down
// buttons, bevel edges, focus rectangles and single-line captions.
#include <QColor>
#include <QSize>
#include <QString>

#include "platform/point_rect.h"
#include "platform/rect_ops.h"

class QPainter;

namespace zn {

// The button colours of the current palette.
struct TSystemColors {
  QColor Face;
  QColor Highlight;  // the light edge of a bevel
  QColor Shadow;
  QColor DarkShadow;
  QColor ButtonText;
  QColor GrayText;
  QColor HotLight;
  QColor WindowFrame;
  QColor WindowText;
  static TSystemColors Current();
};

inline bool PointInRect(const TRect& r, int32_t x, int32_t y) {
  return x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom;
}

// Pixel (X, Y) takes Even where X + Y is even and Odd elsewhere, as the
// checkered face of a down button.
void FillCheckered(QPainter& p, const TRect& r, const QColor& even, const QColor& odd);
// One-pixel lines: TopLeft along the top and left edges, BottomRight along
// the bottom and right edges.
void DrawEdgeLines(QPainter& p, const TRect& r, const QColor& topLeft, const QColor& bottomRight);
// A one-pixel outline without fill.
void FrameRect(QPainter& p, const TRect& r, const QColor& color);
// The red two-pixel frame along R's edge that marks the control command
// playback points at.
void DrawHighlightFrame(QPainter& p, const TRect& r);
// A dotted one-pixel outline.
void DrawFocusRect(QPainter& p, const TRect& r);
// The two-pixel bevel of a classic push button with its face filled, raised
// or (Pushed) sunken; R becomes the area inside the bevel.
void DrawPushButtonBevel(QPainter& p, TRect& r, bool pushed, const TSystemColors& colors);

// Caption as shown: a single '&' marks an accelerator and is not drawn,
// "&&" shows one '&'.
QString CaptionText(const QString& caption);
// The extent of Caption in the painter's font.
QSize CaptionExtent(const QPainter& p, const QString& caption);
// Caption in Color on one line, vertically centred in R, horizontally as
// Align (Qt::AlignLeft, AlignHCenter), cut with an ellipsis at the end when
// too wide; transparent.
void DrawCaptionLine(QPainter& p, const TRect& r, const QString& caption, const QColor& color, int align);

}  // namespace zn
