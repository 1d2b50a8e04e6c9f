#pragma once
// TGeneralEdit: a number field that reports a changed value once: when the
// user presses Enter (always) or leaves the field (only when the value
// moved by 0.001 or more since the last report). While the field has the
// focus it shows the bare number, entering it selects it all; otherwise it
// shows the number through its display format.
#include <QLineEdit>
#include <functional>

namespace zn {

class TGeneralEdit final : public QLineEdit {
 public:
  explicit TGeneralEdit(QWidget* parent = nullptr);

  // The value of the text; a text that is no number reads as the value
  // last shown.
  double Value() const;
  // Shows Value without reporting it.
  void SetValue(double value);
  // Decimals of the bare number.
  void SetDecimals(int32_t decimals);
  // A reported value is held within Min..Max (no limit while Min >= Max).
  void SetRange(double minValue, double maxValue);
  // The text shown for a value while the field has no focus; unset: the
  // bare number.
  void SetDisplayFormat(std::function<QString(double)> format);
  bool AutoSelect = true;

  std::function<void()> OnValidEntry;
  std::function<void()> OnEnterPress;

  // Reports the value when it changed (Force: always).
  void CheckValue(bool force);

 protected:
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QString BareText(double value) const;
  void ShowValue();

  int32_t decimals_ = 0;
  double min_ = 0;
  double max_ = 0;
  std::function<QString(double)> format_;
  bool focused_ = false;
  double shown_ = 0;
  double reported_ = 0;
};

}  // namespace zn
