/*
 * Pairs widgets with ids in two lists and carries values both ways: a user's change goes to
 * submit_ with its id, and Refresh asks value_ about each id and writes the answer into the
 * widget. The signal handlers capture this object's address, so it must neither move nor go away
 * while its controls can still send signals.
 */
#include "shell/dialogs/bound_controls.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QSignalBlocker>

namespace zn {

TBoundControls::TBoundControls(QWidget* owner, TValueFn value, TSubmitFn submit)
    : owner_(owner), value_(std::move(value)), submit_(std::move(submit)) {}

QCheckBox* TBoundControls::Check(const char* caption, int32_t id) {
  auto* box = new QCheckBox(caption, owner_);
  BindButton(box, id);
  return box;
}

void TBoundControls::BindButton(QAbstractButton* button, int32_t id) {
  buttons_.emplace_back(button, id);
  // clicked, unlike toggled, doesn't fire on setChecked, so only clicks submit.
  QObject::connect(button, &QAbstractButton::clicked, owner_, [this, id](bool on) { submit_(id, on ? 1 : 0); });
}

QDoubleSpinBox* TBoundControls::Number(int32_t id, double minimum, double maximum, int decimals) {
  auto* spin = new QDoubleSpinBox(owner_);
  spin->setRange(minimum, maximum);
  spin->setDecimals(decimals);
  // Otherwise typing 12 would submit 1 and then 12.
  spin->setKeyboardTracking(false);
  numbers_.emplace_back(spin, id);
  QObject::connect(spin, &QDoubleSpinBox::valueChanged, owner_, [this, id](double value) { submit_(id, value); });
  return spin;
}

QDoubleSpinBox* TBoundControls::NumberOf(int32_t id) const {
  for (const auto& [spin, boundID] : numbers_)
    if (boundID == id) return spin;
  return nullptr;
}

void TBoundControls::Refresh() {
  for (const auto& [button, id] : buttons_) {
    const std::optional<double> value = value_(id);
    const QSignalBlocker block(button);
    button->setEnabled(value.has_value());
    button->setChecked(value.value_or(0) != 0);
  }
  for (const auto& [spin, id] : numbers_) {
    const std::optional<double> value = value_(id);
    // Without the block, setValue would submit the shown value as a change.
    const QSignalBlocker block(spin);
    spin->setEnabled(value.has_value());
    // An edit without an answer keeps its last number, while a button without one is unchecked.
    if (value) spin->setValue(*value);
  }
}

}  // namespace zn
