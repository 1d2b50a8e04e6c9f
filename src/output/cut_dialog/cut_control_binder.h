#pragma once
// Controls of the cut file manager bound to its properties: check boxes and
// checkable buttons (Boolean properties, or an integer property that a
// button sets to its own value), number edits (Single or Integer) and
// command buttons. Refresh shows what the model answers and disables a
// control the model answers nothing for; a user's change goes to SetData.
#include <cstdint>
#include <vector>

class QAbstractButton;
class QDoubleSpinBox;

namespace zn {

class TCutDialogModel;

class TCutControlBinder {
 public:
  explicit TCutControlBinder(TCutDialogModel& model) : model_(model) {}

  // Checked = the property's Boolean (inverted with Inverted).
  void BindCheck(QAbstractButton* button, int32_t id, bool inverted = false);
  // Checked while the integer property equals Value; a click sets Value.
  void BindChoice(QAbstractButton* button, int32_t id, int32_t value);
  // Enabled while the property answers; a click sets Value.
  void BindCommand(QAbstractButton* button, int32_t id, int32_t value);
  void BindNumber(QDoubleSpinBox* edit, int32_t id, bool integer = false);
  void Refresh();

 private:
  enum class TKind { Check, Choice, Command, Number, Integer };
  struct TBinding {
    QAbstractButton* Button = nullptr;
    QDoubleSpinBox* Edit = nullptr;
    int32_t ID = 0;
    int32_t Value = 0;
    TKind Kind = TKind::Check;
  };

  TCutDialogModel& model_;
  std::vector<TBinding> bindings_;
};

}  // namespace zn
