/*
 * Keeps the number last put on show in shown_ and the basis for detecting a change in reported_.
 * Gaining focus switches to the bare number and resets that basis; Enter or loss of focus runs
 * CheckValue, which reads the text, applies the range and may call OnValidEntry. Losing focus then
 * restores the display format.
 */
#include "controls/themed/edits/general_edit.h"

#include <QKeyEvent>
#include <QTimer>
#include <algorithm>
#include <cmath>

#include "foundation/text/num_parser.h"

namespace zn {
namespace {

constexpr double kReportStep = 0.001;

}  // namespace

TGeneralEdit::TGeneralEdit(QWidget* parent) : QLineEdit(parent) { SetValue(0); }

double TGeneralEdit::Value() const {
  TNumParser parser;
  if (!parser.Evaluate(text().trimmed().toStdString(), 1) || !std::isfinite(parser.Result)) return shown_;
  return parser.Result;
}

void TGeneralEdit::SetValue(double value) {
  // reported_ is left alone, so a value set while the field has focus can still be reported on
  // leaving.
  shown_ = value;
  ShowValue();
}

void TGeneralEdit::SetDecimals(int32_t decimals) {
  decimals_ = std::max(decimals, 0);
  ShowValue();
}

void TGeneralEdit::SetDisplayFormat(std::function<QString(double)> format) {
  format_ = std::move(format);
  ShowValue();
}

void TGeneralEdit::SetRange(double minValue, double maxValue) {
  min_ = minValue;
  max_ = maxValue;
}

QString TGeneralEdit::BareText(double value) const { return QString::number(value, 'f', decimals_); }

// Writes from shown_, so typed text that CheckValue has not yet taken in is replaced.
void TGeneralEdit::ShowValue() { setText(format_ && !focused_ ? format_(shown_) : BareText(shown_)); }

void TGeneralEdit::CheckValue(bool force) {
  const double typed = Value();
  const double value = min_ < max_ ? std::clamp(typed, min_, max_) : typed;
  if (std::abs(value - reported_) < kReportStep && !force) {
    // With range 0..10 and 10 already reported, typing 15 corrects the text to 10 without a
    // report.
    if (value != typed) SetValue(value);
    return;
  }
  SetValue(value);
  reported_ = value;
  if (OnValidEntry) OnValidEntry();
}

void TGeneralEdit::focusInEvent(QFocusEvent* event) {
  QLineEdit::focusInEvent(event);
  // Set before ShowValue, which picks the bare number by it.
  focused_ = true;
  ShowValue();
  reported_ = shown_;
  // After the click that entered the field has placed its caret.
  if (AutoSelect && !isReadOnly()) QTimer::singleShot(0, this, [this] { selectAll(); });
}

void TGeneralEdit::focusOutEvent(QFocusEvent* event) {
  // Must run while the text is still the bare number, since a formatted text might not read as
  // one.
  CheckValue(false);
  QLineEdit::focusOutEvent(event);
  focused_ = false;
  ShowValue();
}

void TGeneralEdit::keyPressEvent(QKeyEvent* event) {
  if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) return QLineEdit::keyPressEvent(event);
  // Enter is not passed on to QLineEdit, so it emits neither returnPressed nor editingFinished.
  CheckValue(true);
  if (OnEnterPress) OnEnterPress();
}

}  // namespace zn
