/*
 * Puts a measurement model behind a spin box's line edit and moves text between the two. ShowValue
 * writes the model's value into the field, so a field that differs from the model's text holds an
 * unconfirmed entry; TextChanged makes that test. Enter, loss of focus, a step or new decimals
 * pass such an entry to Commit, which lets the model judge it and then shows the model's value
 * again. Cut and paste change the field alone and leave the model to the next Commit.
 */
#include "controls/themed/edits/mm_num_edit.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QToolTip>

#include "controls/themed/edits/mm_num_clipboard.h"

namespace zn {
namespace {

std::string DecimalSeparator() { return QString(QLocale().decimalPoint()).toStdString(); }

TMeasurementSeparators Separators() {
  const QLocale locale;
  // A locale separator that is not exactly one character gives way to the fallback, since the
  // clipboard rules compare single characters.
  const auto single = [](const QString& s, char fallback) { return s.size() == 1 ? s.at(0).toLatin1() : fallback; };
  return {single(locale.decimalPoint(), '.'), single(locale.groupSeparator(), ',')};
}

// QLineEdit's maximum length when none was set.
constexpr int32_t kUnsetMaxLength = 32767;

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

void TmmNumEdit::SetDecimals(int32_t decimals) {
  const int32_t maxLength = lineEdit()->maxLength();
  // Qt's default length counts as no limit, which ClampDecimals takes as 0.
  decimals_ = ClampDecimals(decimals, maxLength < kUnsetMaxLength ? maxLength : 0);
  if (TextChanged())
    Commit(false);
  else
    ShowValue();
}

bool TmmNumEdit::TextChanged() const {
  return lineEdit()->text() != QString::fromStdString(model_.Text(DecimalSeparator()));
}

void TmmNumEdit::CopySelection() {
  if (!lineEdit()->hasSelectedText()) return;
  const std::string copied = MeasurementCopyText(lineEdit()->selectedText().toStdString(), Separators());
  QGuiApplication::clipboard()->setText(QString::fromStdString(copied));
}

void TmmNumEdit::DeleteSelection() {
  QLineEdit& edit = *lineEdit();
  if (!edit.hasSelectedText()) return;
  TNumberEditText text{edit.text().toStdString(), int32_t(edit.selectionStart()), int32_t(edit.selectionLength()), 0};
  TmmNumModel zero;
  // The zero text comes from a fresh model in the same unit, so emptying "2.000 in" leaves "0.000
  // in".
  zero.SetNumberFormat(model_.NumberFormat());
  text = DeleteMeasurementSelection(std::move(text), decimals_, Separators(), zero.Text(DecimalSeparator()));
  edit.setText(QString::fromStdString(text.Text));
  edit.setCursorPosition(text.Caret);
}

void TmmNumEdit::PasteText() {
  // Goes first because insert() would otherwise drop the selected characters itself, without the
  // measurement rules.
  DeleteSelection();
  // Typed in character by character, as if from the keyboard.
  for (const QChar c : QGuiApplication::clipboard()->text()) lineEdit()->insert(QString(c));
}

bool TmmNumEdit::Commit(bool enter) {
  const TmmNumModel::TEntry entry = model_.Enter(lineEdit()->text().toStdString(), enter);
  lastError_ = entry.Error;
  ShowValue();
  if (entry.Outcome != TmmNumModel::TOutcome::Rejected) {
    if (entry.Notify && OnValidEntry) OnValidEntry();
    return true;
  }
  // A handler takes over the whole response: no clamping, beep, tip or focus change follows.
  if (OnInvalidEntry) {
    OnInvalidEntry();
    return false;
  }
  // SetValue takes a length unchecked, so the restored value may itself lie outside the range.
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
  if (TextChanged() && !Commit(false)) return;
  // With "10" typed over "0.0 mm", the commit stores 10 and one step up then gives 15.
  for (int i = 0; i < std::abs(steps); ++i) model_.Step(steps > 0);
  ShowValue();
  if (notifyOnStep_ && OnValidEntry) OnValidEntry();
}

QAbstractSpinBox::StepEnabled TmmNumEdit::stepEnabled() const {
  if (buttonSymbols() == QAbstractSpinBox::NoButtons || isReadOnly()) return StepNone;
  // Both directions stay open at a bound, where the model's Step holds the value.
  return StepUpEnabled | StepDownEnabled;
}

void TmmNumEdit::keyPressEvent(QKeyEvent* event) {
  if (isReadOnly()) {
    // Accepting keeps the key from travelling on to the surrounding dialog.
    event->accept();
    return;
  }
  if (event->matches(QKeySequence::Copy)) {
    CopySelection();
    event->accept();
    return;
  }
  if (event->matches(QKeySequence::Cut)) {
    CopySelection();
    DeleteSelection();
    event->accept();
    return;
  }
  if (event->matches(QKeySequence::Paste)) {
    PasteText();
    event->accept();
    return;
  }
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      Commit(true);
      event->accept();
      // Runs after a rejected entry too; a handler that needs a good one can look at LastError().
      if (OnEnterPress) OnEnterPress();
      return;
    case Qt::Key_Escape:
      // With nothing typed, Escape goes on to the base class, so a second press is no longer used
      // up here.
      if (TextChanged()) {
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
  // Only typed text is read back: 12.34 mm is shown as "12.3 mm", and committing that untouched
  // text would change the value to 12.3.
  if (TextChanged()) Commit(false);
  QAbstractSpinBox::focusOutEvent(event);
}

THackEdit::THackEdit(bool notifyOnStep, QWidget* parent) : TmmNumEdit(parent) {
  notifyOnStep_ = notifyOnStep;
  // Having button symbols is also what makes stepEnabled() allow steps.
  setButtonSymbols(QAbstractSpinBox::UpDownArrows);
  setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

}  // namespace zn
