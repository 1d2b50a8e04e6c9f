#pragma once
// IBtnDrawer: the one replaceable painter of the program's own buttons,
// group boxes, tab pages and tool-bar bands, so that the whole interface
// switches between the classic look and the themed look in one place.
// TBtnDrawerSlot holds the current drawer (the classic one until the theme
// server installs its own); controls read it at every paint, so a switch
// shows at the next repaint. A control finding no drawer skips painting.
//
// Rectangles are in the windowing layer's corner form (Right and Bottom
// exclusive).
#include <QFont>
#include <QString>

#include "foundation/release_obj.h"
#include "platform/point_rect.h"

class QPainter;
class QWidget;

namespace zn {

class TMultiStateIcon;

// The paint state word of icon buttons, drawers and the theme server.
inline constexpr int32_t kStateDown = 1;
inline constexpr int32_t kStateHot = 2;
inline constexpr int32_t kStatePressed = 4;
inline constexpr int32_t kStateDisabled = 8;
inline constexpr int32_t kStateHighlighted = 16;

constexpr int32_t MakeStateFlags(bool down, bool hot, bool pressed, bool disabled, bool highlighted) {
  return (down ? kStateDown : 0) | (hot ? kStateHot : 0) | (pressed ? kStatePressed : 0) |
         (disabled ? kStateDisabled : 0) | (highlighted ? kStateHighlighted : 0);
}

// Width of the drop-down part at the right of a split button.
inline constexpr int32_t kSplitWidth = 11;

// How a button is to be drawn. NoDownLook is set by the one static button
// that must never look down (the frame then ignores Down; the face still
// gets it).
struct TButtonLook {
  bool Hot = false;
  bool Pressed = false;
  bool Disabled = false;
  bool Focused = false;
  bool Default = false;
  bool Down = false;
  bool Highlight = false;
  bool Flat = false;
  bool CentreIcon = false;
  bool Vertical = false;
  bool DropMark = false;
  bool NoDownLook = false;
};

class IBtnDrawer : public virtual IInterface {
 public:
  // Paints what lies behind Control into Dc; true when done (false: the
  // control erases itself).
  virtual bool PaintBackground(QWidget* control, QPainter& dc) = 0;
  // A tool-bar band's background.
  virtual void DrawBandBackground(QPainter& dc, const TRect& rect) = 0;
  // A tab page's background.
  virtual void PaintPageBackground(QPainter& dc, const TRect& rect) = 0;
  virtual void DrawGroupBox(QPainter& dc, const TRect& rect, bool enabled, const QString& caption,
                            const QFont& font) = 0;
  // Frame, then face (icon and caption) on the full Rect, then the red
  // highlight frame. Icon may be null; Gap separates icon and caption.
  virtual void DrawButton(QPainter& canvas, const TRect& rect, const QString& caption, const TMultiStateIcon* icon,
                          int32_t gap, const TButtonLook& look) = 0;
};

// The current drawer; starts with a new classic drawer.
class TBtnDrawerSlot {
 public:
  TBtnDrawerSlot();
  IBtnDrawer* BtnDrawer() const { return drawer_.get(); }
  TRef<IBtnDrawer> Current() const { return drawer_; }
  void SetBtnDrawer(TRef<IBtnDrawer> drawer) { drawer_ = std::move(drawer); }

 private:
  TRef<IBtnDrawer> drawer_;
};

}  // namespace zn
