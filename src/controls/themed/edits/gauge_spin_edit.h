#pragma once
// TGaugeSpinEdit: a number field with a unit text ("12.00 pixels"), up and
// down buttons, a thin gauge along its bottom edge that shows and sets the
// value, and a drop button that, while held, shows a floating track bar on
// which the user drags the value. Shift+Up and Shift+Down step it.
//
// As a tool control it submits a value once the user commits it (Enter,
// leaving the field, a step, letting go of the gauge or the track bar) as
// a ctNumEdit command: a TDataInt with IntegerData, else a TDataFloat.
// Showing a value submits nothing; null disables the field.
#include <QLineEdit>
#include <functional>

#include "controls/core/tool_button_contract.h"
#include "controls/core/tool_control_contract.h"
#include "controls/themed/edits/gauge_spin_model.h"

class QFrame;
class QSlider;
class QToolButton;

namespace zn {

class TGaugeSpinEdit final : public QLineEdit, public TFormOwnedInterface, public IToolCtrl, public ISimulateCtrl {
 public:
  explicit TGaugeSpinEdit(QWidget* parent = nullptr);

  const TGaugeSpinModel& Model() const { return model_; }
  // Changes the limits, unit or precision: the value is held and shown again.
  void SetModel(const TGaugeSpinModel& model);
  // The value of the text (a text that is no number shows the minimum).
  double Value();
  // Held to the limits; reports through OnChange when it changed.
  void SetValue(double value);
  void StepUp() { SetValue(model_.StepUp(Value())); }
  void StepDown() { SetValue(model_.StepDown(Value())); }
  // 50 .. 300 pixels.
  void SetTrackBarWidth(int width);
  int TrackBarWidth() const { return trackWidth_; }

  uint32_t GaugeBeginColor = 0xFF3399FF;
  uint32_t GaugeEndColor = 0xFFFF0000;
  std::function<void()> OnChange;
  TCmdProc OnSubmitData;
  bool IntegerData = false;

  TCtrlInfo GetCtrlInfo() override { return info_; }
  void SetCtrlInfo(const TCtrlInfo& info) override { info_ = info; }
  std::unique_ptr<TData> GetPayload() override;
  void DisplayData(const TData* data) override;
  // Shows the command's value; submits nothing.
  void SimulateCmd(IUserCmd* cmd) override;
  // Submits the value when it differs from the one last shown or submitted:
  // what the user typed counts before a button beside the field acts.
  void Commit();

  QWidget& Gauge() const { return *gauge_; }
  QToolButton& DropButton() const { return *drop_; }
  bool TrackShown() const;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  class TGauge;
  void ShowTrack(QPoint pointer);
  void DragTrack(QPoint pointer);
  void TextEdited();
  // The text is not the value as shown: it was typed or set since. Only
  // such a text is read back, as the shown rounding may differ from value_.
  bool TextChanged() const;

  TGaugeSpinModel model_;
  double value_ = 0;
  int trackWidth_ = 150;
  QWidget* gauge_ = nullptr;
  QToolButton* up_ = nullptr;
  QToolButton* down_ = nullptr;
  QToolButton* drop_ = nullptr;
  QFrame* track_ = nullptr;
  QSlider* slider_ = nullptr;
  TCtrlInfo info_{-1, -1, -1, -1};
  double committed_ = 0;
};

}  // namespace zn
