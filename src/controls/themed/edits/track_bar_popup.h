#pragma once
// The two parts of a spin edit's slider: the button the user holds and
// drags, and the floating track bar that shows where the value lies in its
// range while the button is held. The track bar never takes the focus or
// the activation.
#include <QWidget>
#include <cstdint>

class QSlider;

namespace zn {

class IIconResources;
class TSpinEditCtrl;

class TTrackBarPopup final : public QWidget {
 public:
  TTrackBarPopup();

  QSlider* TrackBar() const { return trackBar_; }
  // Vertical: Thickness wide and Length high; horizontal the other way.
  void SetShape(bool vertical, int32_t length);
  // The track bar's usable channel (its length less the thumb's), in
  // pixels; at least 1.
  int32_t ChannelLength() const;
  // Where the thumb's centre lies, in the popup's coordinates.
  QPoint ThumbCentre() const;
  int32_t Thickness() const { return thickness_; }

 private:
  QSlider* trackBar_;
  int32_t thickness_;
};

class TSliderButton final : public QWidget {
 public:
  TSliderButton(TSpinEditCtrl& owner, const IIconResources* icons, QWidget* parent);
  bool Down() const { return down_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  TSpinEditCtrl& owner_;
  QImage icon_;
  bool down_ = false;
};

}  // namespace zn
