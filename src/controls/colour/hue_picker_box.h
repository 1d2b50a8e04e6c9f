#pragma once
// THuePickerBox: the hue ring with its colour triangle on screen. The ring
// picks the hue (snapping onto primaries and secondaries unless Shift is
// held), the triangle how much hue and how much white make the colour.
#include <QImage>
#include <QWidget>
#include <functional>

#include "controls/colour/hue_picker_model.h"

namespace zn {

class THuePickerBox final : public QWidget {
 public:
  // The colour dialogs' picker: 220 pixels, outer radius 100, ring 18, on
  // opaque white.
  explicit THuePickerBox(QWidget* parent = nullptr, int size = 220, int outerRadius = 100, int ringWidth = 18);

  THuePickerModel& Model() { return model_; }
  const THuePickerModel& Model() const { return model_; }
  // Repaints when the parameters change; reports through OnChange only
  // when Notify.
  bool SetColorParams(float hue, float hueWeight, float whiteWeight, bool notify = false);
  uint32_t GetColor() const { return model_.GetColor(); }

  // Called after the user changed the colour.
  std::function<void()> OnChange;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  void Prepare();
  void RebuildTriangle();
  // Repaints after a change of the model (the triangle too when the hue
  // moved) and reports it when Notify.
  void ShowChange(float oldHue, bool notify);

  THuePickerModel model_;
  QImage background_;
  QImage composed_;
};

}  // namespace zn
