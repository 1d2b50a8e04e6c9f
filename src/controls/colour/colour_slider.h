#pragma once
// TColorSlider: a 150 x 16 strip whose track shows the colours one channel
// runs through, with a thumb for a value between 0 and 1. The colours come
// from a colour function (modes 0 and 3), from two colours (mode 1) or from
// a hue range (mode 2). A right click puts the value back to the middle.
#include <QWidget>
#include <cstdint>
#include <functional>

namespace zn {

class TColorSlider final : public QWidget {
 public:
  static constexpr int kWidth = 150;
  static constexpr int kHeight = 16;

  // A Sextant of 0 or more shows the hue range around that sextant.
  explicit TColorSlider(QWidget* parent = nullptr, int32_t sextant = -1);

  float Value() const { return value_; }
  // Stores, repaints and reports when X differs.
  void SetValue(float x);
  // Stores and repaints without report.
  void SetValueSilent(float x);
  // Value := (V + 1) / 2; repaints and reports even when unchanged.
  void SetSignedValue(float v);
  float GetSignedValue() const { return 2.0f * value_ - 1.0f; }
  // True while the user drags the thumb; the release reports once more.
  bool Dragging() const { return dragging_; }
  void SetHueSextant(int32_t n);
  void SetActive(bool active);
  bool Active() const { return active_; }
  // The track colour (opaque ARGB) at Position 0..1.
  uint32_t ColorAt(float position) const;
  // The value of a pointer at X within the box.
  static float ValueAtX(int x);

  uint8_t Mode = 1;
  uint32_t StartColor = 0xFF000000;
  uint32_t EndColor = 0xFFFFFFFF;
  float HueStart = 0;
  float HueEnd = 1;
  std::function<uint32_t(float position)> ColorFunction;
  int32_t ChannelIndex = 0;
  // While this edit is disabled the track shows empty.
  QWidget* LinkedEdit = nullptr;
  std::function<void()> OnChange;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void Changed();

  float value_ = 0.5f;
  bool active_ = true;
  bool dragging_ = false;
};

}  // namespace zn
