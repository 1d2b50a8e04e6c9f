#pragma once
// TSpinEditCtrl: the numeric value editor. A single-line field with, at its
// right end, an up-down arrow pair that steps the value and a slider button
// that, while held, shows a floating track bar and changes the value as the
// pointer is dragged (preview commands while dragging, one commit on
// release).
//
// The field shows Value x Scale with Precision decimals (-1: four
// significant digits), then ValueUnit: "%" right after the number, another
// unit after a space; a Scale of 100 without a unit shows "%". It takes
// typed arithmetic, with or without the unit. A
// typed entry counts on Enter or when the field is left: an entry that is
// no number, or lies outside MinValue..MaxValue, is refused with a message
// that says why, and the field shows the committed value again. Stepping
// and dragging stay within the range (or wrap, with WrapValue). Page Up and
// Page Down step by LargeIncrement. Escape drops the typing. The field
// selects its whole text when entered, by click or key.
//
// A change the user commits goes out through OnSetData as a command of
// CmdType (a TDataInt with IntegerData, else a TDataFloat); showing a value
// never submits anything. A value that differs among the selected objects
// shows in blue, and Enter then commits it to all of them.
#include <QLineEdit>
#include <QString>
#include <cstdint>
#include <functional>

#include "controls/core/tool_button_contract.h"
#include "controls/core/tool_control_contract.h"

class QToolButton;

namespace zn {

class IIconResources;
class TSliderButton;
class TTrackBarPopup;

enum TTrackBarOrientation : uint8_t { trHorizontal, trVertical };

// How many steps Page Up and Page Down take in the number and length
// fields the program makes, as in its spin boxes.
inline constexpr double kPageSteps = 10;

class TSpinEditCtrl : public QLineEdit, public TFormOwnedInterface, public IToolCtrl, public ISimulateCtrl {
 public:
  // Icons (borrowed, may be null) draws the slider button. Small: the
  // compact twin of property panels: 16 pixels high, no tab stop, no
  // Scale.
  explicit TSpinEditCtrl(const IIconResources* icons = nullptr, bool small = false, QWidget* parent = nullptr);
  ~TSpinEditCtrl() override;

  // While the text is being typed, what it reads as (the committed value
  // for an unreadable text, MinValue for an empty one).
  double Value() const;
  // Shows X clamped to the range; Value keeps X itself until the user
  // edits or steps.
  void SetValue(double x);
  double MinValue() const { return min_; }
  double MaxValue() const { return max_; }
  // A changed bound pulls the value into the new range.
  void SetMinValue(double value);
  void SetMaxValue(double value);
  // Equal bounds: no range.
  bool HasRange() const { return max_ != min_; }
  double Clamp(double x) const;
  int32_t Precision() const { return precision_; }
  // Kept within -1..6.
  void SetPrecision(int32_t value);
  double Scale() const { return scale_; }
  void SetScale(double value);
  const QString& ValueUnit() const { return valueUnit_; }
  void SetValueUnit(const QString& value);
  bool UpDownEnabled() const { return upDownEnabled_; }
  void SetUpDownEnabled(bool value);
  bool TrackBarEnabled() const { return trackBarEnabled_; }
  void SetTrackBarEnabled(bool value);
  int32_t TrackBarWidth() const { return trackBarWidth_; }
  // Kept within 50..300.
  void SetTrackBarWidth(int32_t value);
  TTrackBarOrientation TrackBarOrientation() const { return orientation_; }
  void SetTrackBarOrientation(TTrackBarOrientation value);
  bool Small() const { return small_; }

  double Increment = 1;
  // Page Up and Page Down step by it; 0 leaves them without effect.
  double LargeIncrement = 0;
  bool WrapValue = false;
  // Allows cutting and pasting text.
  bool EditorEnabled = false;
  bool TrackBarSnapToIncrement = true;
  TCmdType CmdType = ctNumEdit;
  bool IntegerData = false;
  TCmdProc OnSetData;
  TCmdProc OnPreviewData;
  std::function<void()> OnChange;
  // Told the message of a refused entry; unset: a tool tip at the field.
  std::function<void(const QString& message)> OnError;

  bool DataDifferent() const { return dataDifferent_; }
  void SetDataDifferent(bool value);
  double LastCommitted() const { return committed_; }
  // The message of the last refused entry; empty after a good one.
  const QString& LastError() const { return lastError_; }

  // One step of the arrows (Up adds) by Step; then commits.
  void StepBy(bool up, double step);
  // Takes the typed text as Enter does; false when it was refused.
  bool Enter();
  // Submits Value when it differs from the committed value.
  void Commit();
  TTrackBarPopup* Popup() const { return popup_; }
  TSliderButton* SliderButton() const { return slider_; }
  // The slider drag, in screen coordinates (the slider button calls them).
  void SliderPressed(const QPoint& globalPos);
  void SliderMoved(const QPoint& globalPos);
  void SliderReleased();

  TCtrlInfo GetCtrlInfo() override { return info_; }
  void SetCtrlInfo(const TCtrlInfo& info) override { info_ = info; }
  std::unique_ptr<TData> GetPayload() override;
  // Null and values without a number are ignored.
  void DisplayData(const TData* data) override;
  // Types the command's value into the field; nothing is committed.
  void SimulateCmd(IUserCmd* cmd) override;

  // The value as the field shows it.
  virtual QString FormatValue(double value) const;
  // True with Value set for a valid entry in range; false with Message for
  // one that is refused (no number, or outside EntryRange).
  [[nodiscard]] bool ParseEntry(const QString& text, double& value, QString& message) const;

 protected:
  virtual void ValueChanged() {}
  // What the edited value is called in messages ("number", "length" ...).
  virtual QString Noun() const;
  // The number a text reads as, range aside; false when it is none.
  [[nodiscard]] virtual bool ReadText(const QString& text, double& value) const;
  // The range typed entries must lie in; false when they may be anything.
  virtual bool EntryRange(double& low, double& high) const;

  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // The unit shown after the number; empty: none.
  QString Unit() const;
  void ShowText(double value);
  void Submit(double value, const TCmdProc& to);
  void Refuse(const QString& message);
  void LayOutPanel();
  void ShowPopup();
  void UpdatePopup();

  QWidget* panel_;
  QToolButton* up_;
  QToolButton* down_;
  TSliderButton* slider_;
  TTrackBarPopup* popup_;
  TCtrlInfo info_{-1, -1, -1, -1};
  double min_ = 0;
  double max_ = 100;
  int32_t precision_ = 2;
  double scale_ = 0;
  QString valueUnit_;
  bool upDownEnabled_ = true;
  bool trackBarEnabled_ = true;
  int32_t trackBarWidth_ = 150;
  TTrackBarOrientation orientation_ = trVertical;
  bool small_;
  bool dataDifferent_ = false;
  // What Value returns while the text is not being edited (not clamped).
  double cached_ = 0;
  double committed_ = 0;
  bool edited_ = false;
  bool selectOnRelease_ = false;
  QString lastError_;
  double dragStartValue_ = 0;
  QPoint dragStart_;
};

// The number as a spin edit shows it: Precision decimals, or four
// significant digits for -1.
QString FormatSpinNumber(double value, int32_t precision);

}  // namespace zn
