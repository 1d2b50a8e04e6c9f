/*
 * Runs a numeric line edit with arrows, keys and a slider that sends its value out as commands.
 * cached_ is the value last set, edited_ says that typed text stands in its place, and committed_
 * is the reference for changes, to which a refused entry or Escape goes back. Enter or loss of
 * focus parses typed text, while steps and the slider go through SetValue; Commit then submits the
 * value only if it differs from committed_. Dragging sends previews without touching committed_,
 * so the release can still commit.
 */
#include "controls/themed/edits/spin_edit_ctrl.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QSlider>
#include <QToolButton>
#include <QToolTip>
#include <cmath>

#include "controls/themed/edits/track_bar_popup.h"
#include "foundation/data/data_values.h"
#include "foundation/text/num_parser.h"

namespace zn {
namespace {

constexpr int32_t kArrowWidth = 13;
constexpr int32_t kSliderWidth = 17;
constexpr int32_t kSmallHeight = 16;
constexpr double kSpinTrackRange = 1000;
const QColor kDifferentText(0, 0, 255);

// Values compare with a little slack: a bound typed in another unit comes
// back with rounding noise.
bool Below(double value, double bound, double span) { return value < bound - 1e-9 * std::max(1.0, span); }

}  // namespace

QString FormatSpinNumber(double value, int32_t precision) {
  // Four significant digits: 1234.56 gives "1235" and 123456 gives "1.235e+05".
  if (precision < 0) return QString::number(value, 'g', 4);
  return QString::number(value, 'f', precision);
}

TSpinEditCtrl::TSpinEditCtrl(const IIconResources* icons, bool small, QWidget* parent)
    : QLineEdit(parent),
      panel_(new QWidget(this)),
      up_(new QToolButton(panel_)),
      down_(new QToolButton(panel_)),
      slider_(new TSliderButton(*this, icons, panel_)),
      popup_(new TTrackBarPopup),
      small_(small) {
  panel_->setAutoFillBackground(true);
  panel_->setCursor(Qt::ArrowCursor);
  for (QToolButton* arrow : {up_, down_}) {
    arrow->setArrowType(arrow == up_ ? Qt::UpArrow : Qt::DownArrow);
    arrow->setAutoRepeat(true);
    // An arrow that took the focus would make the field run its focus-out commit before the step.
    arrow->setFocusPolicy(Qt::NoFocus);
    arrow->setAutoRaise(true);
    connect(arrow, &QToolButton::clicked, this, [this, arrow] { StepBy(arrow == up_, Increment); });
  }
  // Qt raises textEdited for the user's edits but not for setText, so SetValue does not mark the
  // field as edited.
  connect(this, &QLineEdit::textEdited, this, [this] { edited_ = true; });
  if (small_) {
    setFixedHeight(kSmallHeight);
    setFocusPolicy(Qt::ClickFocus);
  }
  SetValue(0);
  committed_ = 0;
  LayOutPanel();
}

// The popup is created without a parent, so Qt does not delete it along with the field.
TSpinEditCtrl::~TSpinEditCtrl() { delete popup_; }

double TSpinEditCtrl::Clamp(double x) const { return HasRange() ? std::clamp(x, min_, max_) : x; }

// An untouched field returns cached_ in full precision, not the rounded text. An edited one counts
// blank as the minimum and unreadable text as the committed value, so callers get a number in each
// state.
double TSpinEditCtrl::Value() const {
  if (!edited_) return cached_;
  if (text().trimmed().isEmpty()) return min_;
  double value = 0;
  return ReadText(text(), value) ? Clamp(value) : committed_;
}

void TSpinEditCtrl::SetValue(double x) {
  const double old = cached_;
  ShowText(Clamp(x));
  edited_ = false;
  // The text shows the clamped value but x is kept as given: with a range of 0 to 100, 150 shows
  // as 100 while Value() returns 150. It has to be set before UpdatePopup, which reads Value().
  cached_ = x;
  ValueChanged();
  if (x != old && popup_->isVisible()) UpdatePopup();
}

void TSpinEditCtrl::ShowText(double value) {
  setText(FormatValue(value));
  QPalette colours = palette();
  colours.setColor(QPalette::Text, dataDifferent_ ? kDifferentText : QPalette().color(QPalette::Text));
  setPalette(colours);
}

void TSpinEditCtrl::SetMinValue(double value) {
  if (value == min_) return;
  min_ = value;
  SetValue(std::max(min_, Value()));
}

void TSpinEditCtrl::SetMaxValue(double value) {
  if (value == max_) return;
  max_ = value;
  SetValue(std::min(max_, Value()));
}

void TSpinEditCtrl::SetPrecision(int32_t value) {
  value = std::clamp(value, -1, 6);
  if (value == precision_) return;
  precision_ = value;
  SetValue(Value());
}

void TSpinEditCtrl::SetScale(double value) {
  scale_ = small_ ? 0 : value;
  SetValue(Value());
}

void TSpinEditCtrl::SetValueUnit(const QString& value) {
  valueUnit_ = value;
  SetValue(Value());
}

void TSpinEditCtrl::SetUpDownEnabled(bool value) {
  upDownEnabled_ = value;
  LayOutPanel();
}

void TSpinEditCtrl::SetTrackBarEnabled(bool value) {
  trackBarEnabled_ = value;
  LayOutPanel();
}

void TSpinEditCtrl::SetTrackBarWidth(int32_t value) { trackBarWidth_ = std::clamp(value, 50, 300); }

void TSpinEditCtrl::SetTrackBarOrientation(TTrackBarOrientation value) {
  orientation_ = value;
  popup_->SetShape(value == trVertical, trackBarWidth_);
}

void TSpinEditCtrl::SetDataDifferent(bool value) {
  dataDifferent_ = value;
  ShowText(Clamp(Value()));
}

QString TSpinEditCtrl::Unit() const {
  return valueUnit_.isEmpty() && scale_ == 100 ? QStringLiteral("%") : valueUnit_;
}

QString TSpinEditCtrl::FormatValue(double value) const {
  // Whole-number edits show no decimals whatever their precision.
  const int32_t decimals = IntegerData && scale_ == 0 ? 0 : precision_;
  // With a scale of 100 and no unit of its own, 0.5 is shown as "50%"; ReadText strips the sign
  // and divides by the scale again.
  const QString number = FormatSpinNumber(scale_ != 0 ? value * scale_ : value, decimals);
  const QString unit = Unit();
  if (unit.isEmpty()) return number;
  return unit == u"%" ? number + unit : number + u' ' + unit;
}

QString TSpinEditCtrl::Noun() const { return IntegerData ? QStringLiteral("whole number") : QStringLiteral("number"); }

bool TSpinEditCtrl::ReadText(const QString& text, double& value) const {
  QString entry = text.trimmed();
  const QString unit = Unit();
  if (!unit.isEmpty() && entry.endsWith(unit)) entry.chop(unit.size());
  entry = entry.trimmed();
  TNumParser parser;
  if (entry.isEmpty() || !parser.Evaluate(entry.toStdString(), 1)) return false;
  value = scale_ != 0 ? parser.Result / scale_ : parser.Result;
  // The output has been written even when this is false, so callers use it only on success.
  return std::isfinite(value);
}

bool TSpinEditCtrl::EntryRange(double& low, double& high) const {
  low = min_;
  high = max_;
  return HasRange();
}

bool TSpinEditCtrl::ParseEntry(const QString& text, double& value, QString& message) const {
  double parsed = 0;
  if (text.trimmed().isEmpty()) {
    message = QStringLiteral("Enter a %1.").arg(Noun());
    return false;
  }
  // Without the limit, the cast to int32_t in Submit would be undefined for larger numbers.
  if (!ReadText(text, parsed) || (IntegerData && std::abs(std::round(parsed)) > 2147483647.0)) {
    message = QStringLiteral("\"%1\" is not a valid %2.").arg(text.trimmed(), Noun());
    return false;
  }
  // Rounding comes before the range test, so 10.4 passes with a maximum of 10.
  if (IntegerData) parsed = std::round(parsed);
  double low = 0;
  double high = 0;
  // The slack grows with the span: from 0 to 1000 it is 0.000001, and an entry that close past a
  // bound passes and is clamped onto it below.
  if (EntryRange(low, high) && (Below(parsed, low, high - low) || Below(high, parsed, high - low))) {
    message = QStringLiteral("Enter a value between %1 and %2.").arg(FormatValue(low), FormatValue(high));
    return false;
  }
  value = Clamp(parsed);
  return true;
}

void TSpinEditCtrl::Refuse(const QString& message) {
  lastError_ = message;
  // This clears edited_ as well, so if OnError takes the focus away, focusOutEvent does not refuse
  // the same text again.
  SetValue(committed_);
  if (OnError)
    OnError(message);
  else if (isVisible())
    QToolTip::showText(mapToGlobal(QPoint(0, height())), message, this);
}

bool TSpinEditCtrl::Enter() {
  double value = 0;
  QString message;
  if (edited_ && !ParseEntry(text(), value, message)) {
    Refuse(message);
    selectAll();
    return false;
  }
  lastError_.clear();
  if (edited_) SetValue(value);
  edited_ = false;
  // A mixed value is sent even when it equals committed_, where Commit would stay silent. The flag
  // is cleared before ShowText so that the normal text colour returns.
  if (dataDifferent_) {
    committed_ = Value();
    dataDifferent_ = false;
    ShowText(Clamp(committed_));
    Submit(committed_, OnSetData);
  } else {
    Commit();
  }
  return true;
}

void TSpinEditCtrl::Commit() {
  const double value = Value();
  if (value == committed_) return;
  // Stored before the callbacks, so a Commit they trigger finds no change and does not submit
  // twice.
  committed_ = value;
  if (OnChange) OnChange();
  Submit(value, OnSetData);
}

void TSpinEditCtrl::Submit(double value, const TCmdProc& to) {
  if (!to) return;
  std::unique_ptr<TData> payload;
  if (IntegerData)
    payload = std::make_unique<TDataInt>(info_.PropertyID, static_cast<int32_t>(std::nearbyint(value)));
  else
    payload = std::make_unique<TDataFloat>(info_.PropertyID, static_cast<float>(value));
  // The shown text, unit included, travels with the number; SimulateCmd looks at it first.
  payload->Desc = FormatValue(value).toStdU16String();
  SubmitControlCmd(to, info_, std::move(payload), CmdType);
}

void TSpinEditCtrl::StepBy(bool up, double step) {
  // Must come before the value changes: focusInEvent takes the current value as committed_, and
  // after the step that would leave Commit nothing to send.
  setFocus(Qt::OtherFocusReason);
  // A half-typed entry that cannot be read steps from the committed value.
  const double value = Value();
  if (up) {
    // With a range of 0 to 100 and a step of 10, 95 goes up to 100, or to 0 with WrapValue.
    // Without a range the step is taken in full.
    if (HasRange() && value >= max_ - step)
      SetValue(WrapValue ? min_ : max_);
    else
      SetValue(value + step);
  } else {
    if (HasRange() && value <= min_ + step)
      SetValue(WrapValue ? max_ : min_);
    else
      SetValue(value - step);
  }
  if (!(QGuiApplication::mouseButtons() & Qt::LeftButton) || !underMouse()) selectAll();
  Commit();
}

std::unique_ptr<TData> TSpinEditCtrl::GetPayload() {
  std::unique_ptr<TData> payload;
  if (IntegerData)
    payload = std::make_unique<TDataInt>(info_.PropertyID, static_cast<int32_t>(std::nearbyint(Value())));
  else
    payload = std::make_unique<TDataFloat>(info_.PropertyID, static_cast<float>(Value()));
  if (dataDifferent_) payload->Flags |= kDataFlagMixed;
  return payload;
}

void TSpinEditCtrl::DisplayData(const TData* data) {
  if (!data) return;
  int32_t whole = 0;
  float number = 0;
  double value = 0;
  // The field's own type is tried first, then the other: a float of 2.6 becomes 3 in a
  // whole-number field. Data that offers neither leaves the field as it is.
  if (IntegerData ? data->GetInt(whole) : data->GetFloat(number))
    value = IntegerData ? whole : number;
  else if (IntegerData ? data->GetFloat(number) : data->GetInt(whole))
    value = IntegerData ? std::nearbyint(number) : whole;
  else
    return;
  // Set before SetValue, whose ShowText picks the colour by it. committed_ gets the same value, so
  // displaying data does not count as a change to submit.
  dataDifferent_ = IsMixed(data);
  committed_ = value;
  SetValue(value);
}

void TSpinEditCtrl::SimulateCmd(IUserCmd* cmd) {
  const TData* payload = cmd ? cmd->GetPayload() : nullptr;
  if (!payload) return;
  QString typed = QString::fromStdU16String(payload->Desc);
  int32_t whole = 0;
  float number = 0;
  if (typed.isEmpty() && IntegerData && payload->GetInt(whole)) typed = QString::number(whole);
  if (typed.isEmpty() && !IntegerData && payload->GetFloat(number)) typed = FormatValue(number);
  if (typed.isEmpty()) typed = QString::fromStdU16String(payload->GetAsText());
  setText(typed);
  // setText raises no textEdited, so the mark is set by hand; a following Enter() then parses the
  // text as if typed.
  edited_ = true;
}

bool TSpinEditCtrl::event(QEvent* event) {
  // The field's own keys are not shortcuts of the window around it.
  if (event->type() == QEvent::ShortcutOverride) {
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool shiftArrow =
        (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) && (key->modifiers() & Qt::ShiftModifier);
    switch (key->key()) {
      case Qt::Key_PageUp:
      case Qt::Key_PageDown:
      case Qt::Key_Return:
      case Qt::Key_Enter:
      case Qt::Key_Escape:
        // Accepting the override makes Qt deliver the key to this field as an ordinary key press.
        event->accept();
        return true;
      default:
        if (shiftArrow) {
          event->accept();
          return true;
        }
        break;
    }
  }
  if (event->type() == QEvent::KeyPress && !EditorEnabled) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->matches(QKeySequence::Paste) || key->matches(QKeySequence::Cut)) return true;
  }
  return QLineEdit::event(event);
}

void TSpinEditCtrl::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  const bool shift = (event->modifiers() & Qt::ShiftModifier) != 0;
  if (key == Qt::Key_PageUp || key == Qt::Key_PageDown) {
    // Page Up moves down the range and Page Down up, as the rulers run.
    if (LargeIncrement != 0) StepBy(key == Qt::Key_PageDown, LargeIncrement);
    return;
  }
  if ((key == Qt::Key_Up || key == Qt::Key_Down) && shift) {
    StepBy(key == Qt::Key_Up, Increment);
    return;
  }
  if (key == Qt::Key_Escape) {
    SetValue(committed_);
    selectAll();
    // The field is back at its committed value, and ignoring the event still lets the parent act
    // on Escape.
    event->ignore();
    return;
  }
  if (key == Qt::Key_Return || key == Qt::Key_Enter) {
    Enter();
    return;
  }
  if (key == Qt::Key_Up || key == Qt::Key_Down) {
    event->ignore();
    return;
  }
  QLineEdit::keyPressEvent(event);
}

void TSpinEditCtrl::focusInEvent(QFocusEvent* event) {
  QLineEdit::focusInEvent(event);
  // The value on entering is what Commit compares with later; pending text keeps the older
  // reference so that its change is still noticed.
  committed_ = edited_ ? committed_ : Value();
  // A click places no caret: its release selects the whole text.
  if (event->reason() == Qt::MouseFocusReason)
    selectOnRelease_ = true;
  else
    selectAll();
}

void TSpinEditCtrl::mouseReleaseEvent(QMouseEvent* event) {
  QLineEdit::mouseReleaseEvent(event);
  if (std::exchange(selectOnRelease_, false) && !hasSelectedText()) selectAll();
}

void TSpinEditCtrl::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  // The popup of the slider takes nothing away from the field.
  if (popup_->isVisible()) return;
  double value = 0;
  QString message;
  if (edited_ && !ParseEntry(text(), value, message)) {
    Refuse(message);
    return;
  }
  if (edited_) SetValue(value);
  ShowText(Clamp(Value()));
  Commit();
}

void TSpinEditCtrl::resizeEvent(QResizeEvent* event) {
  QLineEdit::resizeEvent(event);
  LayOutPanel();
}

void TSpinEditCtrl::LayOutPanel() {
  const int32_t arrows = upDownEnabled_ ? kArrowWidth + 1 : 0;
  const int32_t slider = trackBarEnabled_ ? kSliderWidth : 0;
  // With both parts on this is 2 + 14 + 17 = 33 pixels; the text margin below takes the same
  // width, which keeps the number clear of the panel.
  const int32_t panelWidth = arrows || slider ? 2 + arrows + slider : 0;
  panel_->setVisible(panelWidth > 0);
  panel_->setGeometry(width() - panelWidth, 0, panelWidth, height());
  setTextMargins(0, 0, panelWidth, 0);
  const int32_t inner = std::max(height() - 2, 2);
  up_->setVisible(upDownEnabled_);
  down_->setVisible(upDownEnabled_);
  up_->setGeometry(0, 1, kArrowWidth, inner / 2);
  // The lower arrow takes the odd pixel: an inner height of 19 splits into 9 and 10.
  down_->setGeometry(0, 1 + inner / 2, kArrowWidth, inner - inner / 2);
  slider_->setVisible(trackBarEnabled_);
  slider_->setGeometry(upDownEnabled_ ? kArrowWidth : 0, 1, kSliderWidth, inner);
}

void TSpinEditCtrl::SliderPressed(const QPoint& globalPos) {
  dragStart_ = globalPos;
  dragStartValue_ = Value();
  setFocus(Qt::OtherFocusReason);
  // Gaining the focus may just have selected the whole text.
  deselect();
  ShowPopup();
}

void TSpinEditCtrl::ShowPopup() {
  const bool vertical = orientation_ == trVertical;
  popup_->SetShape(vertical, trackBarWidth_);
  UpdatePopup();
  const QPoint corner = slider_->mapToGlobal(QPoint(vertical ? slider_->width() : 0, slider_->height()));
  popup_->move(corner);
  popup_->show();
  // The thumb comes to lie under the pointer where the drag began.
  const QPoint thumb = popup_->mapToGlobal(popup_->ThumbCentre());
  // Only the drag axis is shifted: with the press at x = 200 and the thumb at 140, the popup moves
  // 60 pixels to the right.
  if (vertical)
    popup_->move(popup_->x(), popup_->y() + dragStart_.y() - thumb.y());
  else
    popup_->move(popup_->x() + dragStart_.x() - thumb.x(), popup_->y());
}

void TSpinEditCtrl::UpdatePopup() {
  // Without a positive span the track stands for 100 units from min_. With a range of 0 to 50, a
  // value of 20 sits at 400 of 1000.
  const double range = max_ - min_ > 0 ? max_ - min_ : 100;
  const int32_t p = static_cast<int32_t>(std::clamp(std::round((Value() - min_) * kSpinTrackRange / range), 0.0,
                                                    kSpinTrackRange));
  popup_->TrackBar()->setValue(p);
}

void TSpinEditCtrl::SliderMoved(const QPoint& globalPos) {
  if (!popup_->isVisible()) return;
  const bool vertical = orientation_ == trVertical;
  const int32_t delta = vertical ? dragStart_.y() - globalPos.y() : globalPos.x() - dragStart_.x();
  // Measured from the start of the drag, so rounding does not pile up: with a range of 50 and a
  // channel of 200 pixels, 40 pixels make a change of 10.
  double change = (max_ - min_) * delta / popup_->ChannelLength();
  // The change is snapped, not the value: with an increment of 3, a change of 10 becomes 9, so a
  // drag from 1 leads to 10.
  if (TrackBarSnapToIncrement && Increment != 0) change = std::round(change / Increment) * Increment;
  const double value = Clamp(dragStartValue_ + change);
  if (value == Value()) return;
  SetValue(value);
  Submit(value, OnPreviewData);
}

void TSpinEditCtrl::SliderReleased() {
  popup_->hide();
  selectAll();
  // The previews left committed_ alone, so a new end value goes out here as one change.
  Commit();
}

}  // namespace zn
