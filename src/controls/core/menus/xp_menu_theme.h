#pragma once
// TXPMenuTheme: the one colour scheme and painter of the program's pop-up
// menus: a flat face with a light band on the left, a tinted selection, the
// tools' own icons and a check box. Command playback names one item (by its
// tool id, the item's Tag) to track: when it is next painted its screen
// rectangle and window are recorded, and with the highlight on it is drawn
// in red.
#include <QColor>
#include <QImage>
#include <QPointer>
#include <QRect>
#include <cstdint>

#include "platform/point_rect.h"

class QPainter;
class QWidget;

namespace zn {

class TGlobalImages;

// How a pop-up item is to be drawn.
struct TXPMenuItemState {
  bool Selected = false;
  bool Greyed = false;
  bool Checked = false;
};

class TXPMenuTheme {
 public:
  static constexpr QRgb kBandLine = qRgb(227, 227, 227);
  static constexpr QRgb kTrackedFill = qRgb(255, 198, 170);
  static constexpr QRgb kTrackedCheckFill = qRgb(255, 162, 117);
  static constexpr int32_t kIconBox = 20;
  static constexpr int32_t kBandSize = 24;
  // Where the separator line starts, from the item's left edge.
  static constexpr int32_t kSeparatorIndent = 31;

  QColor MenuColor() const { return menuColor_; }
  // Drops the band bitmap, so that it is made again in the new colour.
  void SetMenuColor(QColor color);
  QColor SelectionFill = QColor(224, 237, 243);
  QColor SelectionFrame = QColor(168, 216, 235);
  QColor CheckFill = QColor(230, 239, 244);
  // The pictures of icon-set handles (borrowed, may be null: no icons).
  const TGlobalImages* Images = nullptr;

  // Playback points at the item whose Tag is ItemID (-1: none); its
  // rectangle is recorded when it is next painted.
  void TrackItem(int32_t itemID);
  int32_t TrackID() const { return trackID_; }
  // Stores the flag; on a change repaints the window of the tracked item.
  void SetTrackHighlight(bool value);
  bool TrackHighlight() const { return trackHighlight_; }
  TRect TrackedRect() const { return trackedRect_; }
  QWidget* TrackedWindow() const { return trackedWindow_; }

  // 24 x 24 in MenuColor with a light and a white vertical line at the right.
  const QImage& BandBitmap();
  void DrawMenuSeparator(QPainter& canvas, const QRect& rect);
  // Background, selection, check box and icon of one item in Window (which
  // owns Canvas); the caption is drawn afterwards by the caller in black.
  void DrawMenuItem(QPainter& canvas, QWidget* window, const QRect& rect, int32_t tag, int32_t iconHandle,
                    const TXPMenuItemState& state);

 private:
  QColor menuColor_ = QColor(240, 240, 240);
  QImage band_;
  int32_t trackID_ = -1;
  bool trackHighlight_ = false;
  TRect trackedRect_;
  QPointer<QWidget> trackedWindow_;
};

// The process-wide theme, made on first use.
TXPMenuTheme& XPMenuTheme();

}  // namespace zn
