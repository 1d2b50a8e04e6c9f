#pragma once
// The two picture fields of the RGB colour dialog: the hue and brightness
// field (hue across, level down, at full saturation) and the saturation
// strip beside it (saturation down, at the current hue and level). A click
// or a drag with the left button sets the state and reports it.
#include <QImage>
#include <QWidget>
#include <functional>

namespace zn {

class TRgbColourState;

// A picture that a click or a drag with the left button picks from: the
// picked point changes the state, the picture repaints and reports.
class TRgbPickField : public QWidget {
 public:
  // Called after a pick changed the state.
  std::function<void()> OnPick;

 protected:
  TRgbPickField(TRgbColourState& state, QSize size, QWidget* parent);
  // Sets the state from a point of the picture.
  virtual void Apply(QPoint at) = 0;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

  TRgbColourState& state_;

 private:
  void Pick(QPoint at);
};

// Hue across, level down, at full saturation.
class THueLevelField final : public TRgbPickField {
 public:
  explicit THueLevelField(TRgbColourState& state, QWidget* parent = nullptr);

 protected:
  void Apply(QPoint at) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  QImage picture_;
};

// Saturation down, at the current hue and level.
class TSaturationStrip final : public TRgbPickField {
 public:
  explicit TSaturationStrip(TRgbColourState& state, QWidget* parent = nullptr);

 protected:
  void Apply(QPoint at) override;
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace zn
