#pragma once
// TGeneralEdit: a number field that reports a changed value once: when the
// user presses Enter (always) or leaves the field (only when the value
// moved by 0.001 or more since the last report). The text is formatted
// with Decimals decimals after each report; entering the field selects it
// all.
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
  int32_t Decimals = 0;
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
  double shown_ = 0;
  double reported_ = 0;
};

}  // namespace zn
