/*
 * Ties Qt controls to numbered model properties in both directions. A Bind call records the
 * control in bindings_ and connects the signal that sends the user's change to the model; Refresh
 * walks the same records and writes the model's answers back. The connections capture this and the
 * records hold plain pointers, so the binder and its controls must both exist while either is in
 * use.
 */
#include "output/cut_dialog/cut_control_binder.h"

#include <QAbstractButton>
#include <QDoubleSpinBox>
#include <QSignalBlocker>

#include "foundation/data/data_values.h"
#include "output/cut_dialog/cut_dialog_model.h"

namespace zn {

void TCutControlBinder::BindCheck(QAbstractButton* button, int32_t id, bool inverted) {
  button->setCheckable(true);
  bindings_.push_back({button, nullptr, id, inverted ? 1 : 0, TKind::Check});
  QObject::connect(button, &QAbstractButton::toggled, [this, id, inverted](bool on) {
    // Unequal acts as exclusive or: a checked inverted box stores false. Refresh applies the same
    // test to get back.
    model_.SetData(TDataBool(id, on != inverted));
  });
}

void TCutControlBinder::BindChoice(QAbstractButton* button, int32_t id, int32_t value) {
  button->setCheckable(true);
  bindings_.push_back({button, nullptr, id, value, TKind::Choice});
  // Unlike toggled, clicked is not raised by setChecked, so showing a value sends nothing.
  QObject::connect(button, &QAbstractButton::clicked, [this, id, value] { model_.SetData(TDataInt(id, value)); });
}

void TCutControlBinder::BindCommand(QAbstractButton* button, int32_t id, int32_t value) {
  bindings_.push_back({button, nullptr, id, value, TKind::Command});
  QObject::connect(button, &QAbstractButton::clicked, [this, id, value] { model_.SetData(TDataInt(id, value)); });
}

void TCutControlBinder::BindNumber(QDoubleSpinBox* edit, int32_t id, bool integer) {
  bindings_.push_back({nullptr, edit, id, 0, integer ? TKind::Integer : TKind::Number});
  edit->setKeyboardTracking(false);
  QObject::connect(edit, &QDoubleSpinBox::editingFinished, [this, edit, id, integer] {
    if (integer)
      model_.SetData(TDataInt(id, static_cast<int32_t>(edit->value())));
    else
      model_.SetData(TDataFloat(id, static_cast<float>(edit->value())));
  });
}

void TCutControlBinder::Refresh() {
  for (const TBinding& b : bindings_) {
    const std::unique_ptr<TData> data = model_.GetData(b.ID);
    QWidget* widget = b.Button ? static_cast<QWidget*>(b.Button) : b.Edit;
    widget->setEnabled(data != nullptr);
    if (!data) continue;
    // Without the blocker, setChecked on a check box would raise toggled and write the value back.
    const QSignalBlocker blocker(widget);
    bool on = false;
    int32_t i = 0;
    float f = 0;
    switch (b.Kind) {
      case TKind::Check:
        if (data->GetBool(on)) b.Button->setChecked(on != (b.Value != 0));
        break;
      case TKind::Choice:
        if (data->GetInt(i)) b.Button->setChecked(i == b.Value);
        break;
      case TKind::Command: break;
      case TKind::Number:
      case TKind::Integer:
        if (data->GetFloat(f))
          b.Edit->setValue(f);
        else if (data->GetInt(i))
          b.Edit->setValue(i);
        break;
    }
  }
}

}  // namespace zn
