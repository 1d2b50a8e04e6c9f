#pragma once
// ThotButton: a flat icon button that tracks the pointer and shows hot,
// pressed, down and highlighted looks; its owner may paint the frame, the
// face and an overlay through events. A hover check on a 100 ms timer drops
// the hot look when the pointer left without a leave notification. It
// clicks only when the left button is released over it.
//
// The button counts its interface references itself: the constructor takes
// one, the release that takes the count below 1 frees it.
#include <QWidget>
#include <memory>

#include "controls/core/control_services.h"
#include "foundation/delegate.h"
#include "foundation/release_obj.h"
#include "platform/point_rect.h"

class QPainter;

namespace zn {

class TImageList;
class ThotButton;

enum THotButtonLayout : uint8_t { blGlyphOnly, blGlyphLeft, blGlyphTop };

using THotPaintEvent = TDelegate<void(QPainter& canvas, const TRect& rect, int32_t state)>;
using THotFaceEvent = TDelegate<void(QPainter& canvas, const TRect& rect, int32_t state, int32_t iconNo,
                                     int32_t margin, int32_t gap, const TImageList* images, const QString& caption)>;
using THotNotifyEvent = TDelegate<void(ThotButton* sender)>;

inline constexpr int32_t kHoverCheckMs = 100;

class ThotButton : public QWidget, public virtual IInterface {
 public:
  ThotButton(const TControlServices& services, QWidget* parent = nullptr);
  ~ThotButton() override;

  int32_t _AddRef() override { return ++refCount_; }
  int32_t _Release() override;
  // Frees the button now when no one else holds it (or the application is
  // going), otherwise drops one reference and marks it dropped.
  void Drop();
  bool Dropped() const { return dropped_; }

  QString Caption() const { return caption_; }
  void SetCaption(const QString& value);
  bool Down() const { return down_; }
  void SetDown(bool value);
  bool Flat() const { return flat_; }
  void SetFlat(bool value);
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool value);
  THotButtonLayout Layout() const { return layout_; }
  void SetLayout(THotButtonLayout value);
  int32_t Spacing() const { return spacing_; }
  void SetSpacing(int32_t value);
  int32_t Margin() const { return margin_; }
  // Values below -1 are ignored.
  void SetMargin(int32_t value);
  int32_t Gap() const { return gap_; }
  void SetGap(int32_t value) { gap_ = value; }
  // Kept for the host; the button does not act on them.
  int32_t GroupIndex = 0;
  int32_t GroupPos = 0;
  const TImageList* Images() const { return images_; }
  void SetImages(const TImageList* value) { images_ = value; }
  int32_t IconIndex() const { return iconIndex_; }
  void SetIconIndex(int32_t value);
  int32_t HotIconIndex() const { return hotIconIndex_; }
  void SetHotIconIndex(int32_t value);

  bool Hot() const { return hot_; }
  bool Tracking() const { return tracking_; }
  bool Highlighted() const { return highlighted_; }
  void SetHighlighted(bool value);
  bool PressedLook() const { return pressedLook_; }
  void SetPressedLook(bool value);
  // Called from a mouse-down handler: the press does not start tracking.
  void CancelPress();

  // Command playback: a visible press (the pressed look for a moment with a
  // click sound). Nothing for a null button.
  static void SimulateClick(ThotButton* button);

  THotPaintEvent OnRenderFrame;
  THotFaceEvent OnRenderFace;
  THotPaintEvent OnAfterPaint;
  THotNotifyEvent OnEnter;
  THotNotifyEvent OnExit;
  THotNotifyEvent OnClick;
  THotNotifyEvent OnDblClick;
  THotNotifyEvent OnMouseDown;

  // The state word given to the drawers and the paint events.
  int32_t StateWord(bool down, bool hot, bool pressed, bool enabled) const;

 protected:
  // Draws the button; derived buttons replace it.
  virtual void PaintState(QPainter& canvas, bool down, bool hot, bool pressed, bool enabled);
  virtual void Click();
  const TControlServices& Services() const { return services_; }

  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool event(QEvent* event) override;

 private:
  enum TButtonState : uint8_t { bsUp = 0, bsDown = 2, bsExclusive = 3 };

  void EnterButton();
  void LeaveButton();
  void UpdateTracking();
  void StartHoverCheck();
  void HoverCheck();
  bool Inside(const QPoint& point) const;
  void SetButtonState(TButtonState state);
  void UpdateParentNow();
  bool UnderPointer();

  TControlServices services_;
  QString caption_;
  bool down_ = false;
  bool flat_ = true;
  bool transparent_ = true;
  THotButtonLayout layout_ = blGlyphOnly;
  int32_t spacing_ = 4;
  int32_t margin_ = -1;
  int32_t gap_ = 4;
  const TImageList* images_ = nullptr;
  int32_t iconIndex_ = -1;
  int32_t hotIconIndex_ = -1;

  bool hot_ = false;
  bool tracking_ = false;
  bool cancelRequested_ = false;
  bool highlighted_ = false;
  bool pressedLook_ = false;
  TButtonState buttonState_ = bsUp;
  std::unique_ptr<IPreviewTimer> hoverTimer_;
  int32_t refCount_ = 1;
  bool dropped_ = false;
};

}  // namespace zn
