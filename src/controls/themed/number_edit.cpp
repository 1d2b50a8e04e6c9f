/*
 * Turns typed text into a number and back, and passes accepted numbers on as property data. When
 * editing ends, Commit runs Parse and then either Accept, which stores, shows and submits the
 * value, or Reject, which puts the old text back. Spin steps go through Commit first and end in
 * the same Accept. shown_ holds the text last written to the field, so comparing the two tells
 * whether anything was typed.
 */
#include "controls/themed/number_edit.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QToolTip>
#include <cmath>
#include <limits>

#include "foundation/data/data_values.h"
#include "foundation/text/num_parser.h"

namespace zn {
namespace {

const char* NounOf(TNumberKind kind) {
  switch (kind) {
    case nkInteger:
      return "whole number";
    case nkLength:
      return "length";
    case nkAngle:
      return "angle";
    case nkTextSize:
      return "text size";
    case nkFloat:
      break;
  }
  return "number";
}

// Angles are shown with a degree suffix the expression language does not
// know; it is taken off again before the text is evaluated.
QString WithoutDegreeSuffix(QString text) {
  text = text.trimmed();
  // Only the first suffix that matches is removed, in any letter case, so "45 DEG" and "45 deg."
  // both give "45".
  for (const QString& suffix : {QStringLiteral("deg."), QStringLiteral("deg"), QStringLiteral("\u00B0")})
    if (text.endsWith(suffix, Qt::CaseInsensitive)) return text.left(text.size() - suffix.size()).trimmed();
  return text;
}

}  // namespace

TNumberEdit::TNumberEdit(TNumberKind kind, const TNumberRange& range, bool spinButtons, TWorkSpace* workSpace,
                         QWidget* parent)
    : QAbstractSpinBox(parent), kind_(kind), range_(range), workSpace_(workSpace) {
  // A zero or negative increment would make the up button stand still or count down, so 1 replaces
  // it.
  if (range_.Increment <= 0) range_.Increment = 1;
  Link.CmdType = kind == nkLength ? ctSizeEdit : ctNumEdit;
  setButtonSymbols(spinButtons ? QAbstractSpinBox::UpDownArrows : QAbstractSpinBox::NoButtons);
  setKeyboardTracking(false);
  setAccelerated(true);
  connect(this, &QAbstractSpinBox::editingFinished, this, [this] { Commit(); });
}

TNumberEdit::~TNumberEdit() = default;

bool TNumberEdit::Parse(const QString& text, double& value, QString& message) const {
  const QString trimmed = text.trimmed();
  if (trimmed.isEmpty()) {
    message = QStringLiteral("Enter a %1.").arg(QLatin1String(NounOf(kind_)));
    return false;
  }
  double parsed = 0;
  bool ok = false;
  switch (kind_) {
    case nkLength:
      ok = Space().ParseLength(trimmed.toStdString(), parsed);
      break;
    case nkAngle:
      ok = Space().ParseAngle(WithoutDegreeSuffix(trimmed).toStdString(), parsed);
      break;
    case nkTextSize:
      ok = Space().ParseTextSize(trimmed.toStdString(), parsed);
      break;
    case nkInteger:
    case nkFloat: {
      TNumParser parser;
      ok = parser.Evaluate(trimmed.toStdString(), 1);
      parsed = parser.Result;
      break;
    }
  }
  // Rounding comes before the range test, so with a range of 1 to 5 an entry of 0.6 becomes 1 and
  // passes. The limit keeps the later cast to int32_t in GetPayload within range.
  if (ok && kind_ == nkInteger) {
    parsed = std::round(parsed);
    ok = std::abs(parsed) <= std::numeric_limits<int32_t>::max();
  }
  if (!ok) {
    message = QStringLiteral("\"%1\" is not a valid %2.").arg(trimmed, QLatin1String(NounOf(kind_)));
    return false;
  }
  // Bounds are compared with a little slack: a bound typed in another unit
  // comes back with rounding noise.
  const double slack = 1e-9 * std::max(1.0, std::abs(range_.Max - range_.Min));
  // For a range of 0 to 100 the slack is 1e-7, so 100.00000005 passes here and Clamped then brings
  // it back to exactly 100.
  if (range_.Limited() && (parsed < range_.Min - slack || parsed > range_.Max + slack)) {
    message = QStringLiteral("Enter a value between %1 and %2.").arg(FormatValue(range_.Min), FormatValue(range_.Max));
    return false;
  }
  value = Clamped(parsed);
  return true;
}

QString TNumberEdit::FormatValue(double value) const {
  switch (kind_) {
    case nkInteger:
      return QString::number(std::llround(value));
    case nkFloat:
      // Seven significant digits hide the noise of single precision: 0.1 arriving as a float is
      // 0.100000001 as a double and still shows as "0.1".
      return range_.Precision > 0 ? QString::number(value, 'f', range_.Precision) : QString::number(value, 'g', 7);
    case nkLength:
      return QString::fromStdString(Space().FormatLength(kFormatAddSuffix, value));
    case nkAngle:
      return QString::fromStdString(Space().FormatAngle(kFormatAddSuffix, value));
    case nkTextSize:
      return QString::fromStdString(Space().FormatTextSize(kFormatAddSuffix, value));
  }
  return QString::number(value);
}

// Looks the workspace up again on each call, so a program workspace that appears later takes over
// from the private one, which is made only at first need.
TWorkSpace& TNumberEdit::Space() const {
  if (workSpace_) return *workSpace_;
  if (TWorkSpace* global = FindGlobalWorkSpace()) return *global;
  if (!ownWorkSpace_) ownWorkSpace_ = std::make_unique<TWorkSpace>();
  return *ownWorkSpace_;
}

double TNumberEdit::Clamped(double value) const {
  return range_.Limited() ? std::clamp(value, range_.Min, range_.Max) : value;
}

// Enter and a later loss of focus both end the entry. The second call finds the text equal to
// shown_ and returns, so the value is not submitted twice, and value_ keeps the digits that the
// display rounds away.
bool TNumberEdit::Commit() {
  const QString text = lineEdit()->text();
  // Unchanged, or a mixed value left empty: nothing to take.
  if (text == shown_ || (!hasValue_ && text.trimmed().isEmpty())) return true;
  double value = 0;
  QString message;
  if (!Parse(text, value, message)) {
    Reject(message);
    return false;
  }
  Accept(value);
  return true;
}

void TNumberEdit::Accept(double value) {
  value_ = value;
  hasValue_ = true;
  lastError_.clear();
  Show(value);
  Link.SubmitValue(GetPayload());
}

void TNumberEdit::Reject(const QString& message) {
  lastError_ = message;
  lineEdit()->setText(shown_);
  if (OnError)
    OnError(message);
  else
    QToolTip::showText(mapToGlobal(QPoint(0, height())), message, this);
}

void TNumberEdit::Show(double value) {
  shown_ = FormatValue(value);
  lineEdit()->setText(shown_);
}

std::unique_ptr<TData> TNumberEdit::GetPayload() {
  if (!hasValue_) return nullptr;
  const int32_t id = Link.Info.PropertyID;
  if (kind_ == nkInteger) return std::make_unique<TDataInt>(id, static_cast<int32_t>(std::llround(value_)));
  return std::make_unique<TDataFloat>(id, static_cast<float>(value_));
}

// Mixed data and types that are neither float nor integer leave hasValue_ false, so GetPayload
// returns null. value_ then still holds the previous number and means nothing without hasValue_.
void TNumberEdit::DisplayData(const TData* data) {
  setEnabled(data != nullptr);
  hasValue_ = false;
  shown_.clear();
  float f = 0;
  int32_t i = 0;
  if (data && !IsMixed(data)) {
    if (data->GetFloat(f)) {
      value_ = f;
      hasValue_ = true;
    } else if (data->GetInt(i)) {
      value_ = i;
      hasValue_ = true;
    }
  }
  if (hasValue_)
    Show(value_);
  else
    lineEdit()->clear();
}

void TNumberEdit::SimulateCmd(IUserCmd* cmd) {
  if (!cmd || !cmd->GetPayload()) return;
  DisplayData(cmd->GetPayload());
  selectAll();
}

void TNumberEdit::stepBy(int steps) {
  // Typed text is taken first, so the step starts from it, and an entry that is rejected stops the
  // step.
  if (!Commit()) return;
  const double base = hasValue_ ? value_ : (range_.Limited() ? range_.Min : 0);
  // With a range of 0 to 10, an increment of 4 and a value of 8, one step up gives 12, clamped to
  // 10. A further step up changes nothing and submits nothing.
  const double stepped = Clamped(base + steps * range_.Increment);
  if (hasValue_ && stepped == value_) return;
  Accept(stepped);
}

QValidator::State TNumberEdit::validate(QString&, int&) const {
  // Any text may be typed; Commit judges it when the entry ends.
  return QValidator::Acceptable;
}

QAbstractSpinBox::StepEnabled TNumberEdit::stepEnabled() const {
  if (isReadOnly() || !isEnabled()) return StepNone;
  if (!hasValue_ || !range_.Limited()) return StepUpEnabled | StepDownEnabled;
  StepEnabled steps = StepNone;
  if (value_ < range_.Max) steps |= StepUpEnabled;
  if (value_ > range_.Min) steps |= StepDownEnabled;
  return steps;
}

void TNumberEdit::keyPressEvent(QKeyEvent* event) {
  // Escape is used up only while there is typing to drop; otherwise the base class gets it.
  if (event->key() == Qt::Key_Escape && lineEdit()->text() != shown_) {
    lineEdit()->setText(shown_);
    event->accept();
    return;
  }
  QAbstractSpinBox::keyPressEvent(event);
}

}  // namespace zn
