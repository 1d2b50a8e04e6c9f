#pragma once
// Controls bound to a dialog's values by property id: check boxes, other
// checkable buttons and number edits. A change by the user is handed to
// Submit; Refresh shows the values that Value answers and disables each
// control it answers none for, without reporting those settings as changes.
#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

class QAbstractButton;
class QCheckBox;
class QDoubleSpinBox;

namespace zn {

class TBoundControls {
 public:
  using TValueFn = std::function<std::optional<double>(int32_t id)>;
  using TSubmitFn = std::function<void(int32_t id, double value)>;

  // The controls are children of Owner.
  TBoundControls(QWidget* owner, TValueFn value, TSubmitFn submit);

  QCheckBox* Check(const char* caption, int32_t id);
  // Button must be checkable; it submits 1 when checked, else 0.
  void BindButton(QAbstractButton* button, int32_t id);
  // An edit from Minimum to Maximum that submits when an entry is done.
  QDoubleSpinBox* Number(int32_t id, double minimum, double maximum, int decimals);
  // The number edit bound to Id; null for none.
  QDoubleSpinBox* NumberOf(int32_t id) const;
  void Refresh();

 private:
  QWidget* owner_;
  TValueFn value_;
  TSubmitFn submit_;
  std::vector<std::pair<QAbstractButton*, int32_t>> buttons_;
  std::vector<std::pair<QDoubleSpinBox*, int32_t>> numbers_;
};

}  // namespace zn
