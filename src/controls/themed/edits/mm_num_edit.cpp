#include "controls/themed/edits/mm_num_edit.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QToolTip>

namespace zn {
namespace {

std::string DecimalSeparator() { return QString(QLocale().decimalPoint()).toStdString(); }

}  // namespace

TmmNumEdit::TmmNumEdit(QWidget* parent) : QAbstractSpinBox(parent) {
  setButtonSymbols(QAbstractSpinBox::NoButtons);
  setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  setKeyboardTracking(false);
  setAccelerated(false);
  setMinimumWidth(100);
  ShowValue();
}

void TmmNumEdit::SetValue(double mm) {
  model_.SetValue(mm);
  ShowValue();
}

void TmmNumEdit::SetNumberFormat(TNumberFormat unit) {
  model_.SetNumberFormat(unit);
  ShowValue();
}

void TmmNumEdit::ShowValue() {
  const std::string separator = DecimalSeparator();
  lineEdit()->setText(QString::fromStdString(model_.Text(separator)));
  QStringList hint;
  for (const std::string& line : MeasurementHint(model_.Value(), separator)) hint << QString::fromStdString(line);
  setToolTip(hint.join('\n'));
}

bool TmmNumEdit::Commit(bool enter) {
  const TmmNumModel::TEntry entry = model_.Enter(lineEdit()->text().toStdString(), enter);
  lastError_ = entry.Error;
  ShowValue();
  if (entry.Outcome != TmmNumModel::TOutcome::Rejected) {
    if (entry.Notify && OnValidEntry) OnValidEntry();
    return true;
  }
  if (OnInvalidEntry) {
    OnInvalidEntry();
    return false;
  }
  model_.ClampValue();
  ShowValue();
  QApplication::beep();
  if (isVisible()) QToolTip::showText(mapToGlobal(QPoint(0, height())), QString::fromStdString(lastError_), this);
  setFocus();
  return false;
}

void TmmNumEdit::stepBy(int steps) {
  if (stepEnabled() == StepNone) return;
  // A typed but unconfirmed entry counts before the step.
  if (lineEdit()->text() != QString::fromStdString(model_.Text(DecimalSeparator())) && !Commit(false)) return;
  for (int i = 0; i < std::abs(steps); ++i) model_.Step(steps > 0);
  ShowValue();
  if (notifyOnStep_ && OnValidEntry) OnValidEntry();
}

QAbstractSpinBox::StepEnabled TmmNumEdit::stepEnabled() const {
  if (buttonSymbols() == QAbstractSpinBox::NoButtons || isReadOnly()) return StepNone;
  return StepUpEnabled | StepDownEnabled;
}

void TmmNumEdit::keyPressEvent(QKeyEvent* event) {
  if (isReadOnly()) {
    event->accept();
    return;
  }
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      Commit(true);
      event->accept();
      if (OnEnterPress) OnEnterPress();
      return;
    case Qt::Key_Escape:
      if (lineEdit()->text() != QString::fromStdString(model_.Text(DecimalSeparator()))) {
        ShowValue();
        event->accept();
        return;
      }
      break;
    default:
      break;
  }
  QAbstractSpinBox::keyPressEvent(event);
}

void TmmNumEdit::focusOutEvent(QFocusEvent* event) {
  if (lineEdit()->text() != QString::fromStdString(model_.Text(DecimalSeparator()))) Commit(false);
  QAbstractSpinBox::focusOutEvent(event);
}

THackEdit::THackEdit(bool notifyOnStep, QWidget* parent) : TmmNumEdit(parent) {
  notifyOnStep_ = notifyOnStep;
  setButtonSymbols(QAbstractSpinBox::UpDownArrows);
  setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

}  // namespace zn
