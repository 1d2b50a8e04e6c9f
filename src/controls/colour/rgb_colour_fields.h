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

class THueLevelField final : public QWidget {
 public:
  THueLevelField(TRgbColourState& state, QWidget* parent = nullptr);
  // Called after a click or drag changed the state.
  std::function<void()> OnPick;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  void Pick(QPoint at);
  TRgbColourState& state_;
  QImage picture_;
};

class TSaturationStrip final : public QWidget {
 public:
  TSaturationStrip(TRgbColourState& state, QWidget* parent = nullptr);
  std::function<void()> OnPick;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  void Pick(QPoint at);
  TRgbColourState& state_;
};

}  // namespace zn
