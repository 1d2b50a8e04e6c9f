/*
 * Keeps a number in three stages: the text being edited, value_ behind the gauge, and committed_,
 * the value last shown by DisplayData or submitted. Steps, the gauge and the track bar go through
 * SetValue, which rewrites the text and calls OnChange on a change; Commit then submits value_ if
 * it differs from committed_. Typing updates value_ directly, and the text is read back and
 * reformatted on Enter or loss of focus. The number's arithmetic is left to model_.
 */
#include "controls/themed/edits/gauge_spin_edit.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QSlider>
#include <QStyle>
#include <QToolButton>
#include <algorithm>
#include <cmath>

#include "foundation/data/data_values.h"

namespace zn {
namespace {

constexpr int kGaugeHeight = 5;
constexpr int kGaugeButtonWidth = 13;

}  // namespace

// The strip along the bottom edge: the bar of the value, coloured from the
// begin colour to the end colour, and the centre line of a two-sided gauge.
class TGaugeSpinEdit::TGauge final : public QWidget {
 public:
  explicit TGauge(TGaugeSpinEdit& edit) : QWidget(&edit), edit_(edit) { setCursor(Qt::PointingHandCursor); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), edit_.palette().base());
    const TGaugeSpinModel::TBar bar = edit_.model_.Bar(edit_.value_, width());
    // The corner points are inclusive, so the bar fills the rows inside the one-pixel frame; the
    // frame is drawn last and covers the bar's ends.
    if (bar.Shown)
      p.fillRect(QRect(QPoint(bar.Left, 1), QPoint(bar.Right, height() - 2)),
                 QColor::fromRgba(GaugeColour(edit_.GaugeBeginColor, edit_.GaugeEndColor, bar.Weight)));
    if (bar.Centre >= 0) {
      p.setPen(edit_.palette().windowText().color());
      p.drawLine(bar.Centre, 0, bar.Centre, height() - 1);
    }
    p.setPen(edit_.palette().button().color());
    p.drawRect(rect().adjusted(0, 0, -1, -1));
  }
  void mousePressEvent(QMouseEvent* event) override {
    Set(event);
    edit_.setFocus();
    edit_.deselect();
  }
  void mouseMoveEvent(QMouseEvent* event) override {
    if (event->buttons() & Qt::LeftButton) Set(event);
  }
  // Dragging changes the value, and so may call OnChange, many times, but the value is submitted
  // only here, once per drag.
  void mouseReleaseEvent(QMouseEvent* event) override {
    Set(event);
    edit_.selectAll();
    edit_.Commit();
  }

 private:
  void Set(QMouseEvent* event) {
    // GaugeValueAt divides by its width less 2, so adding 2 makes the divisor the strip's real
    // width: on 100 pixels, x = 49 gives 50/100, half the span, and x = 99 the full span.
    edit_.SetValue(edit_.model_.GaugeValueAt(event->position().toPoint().x(), width() + 2));
  }
  TGaugeSpinEdit& edit_;
};

TGaugeSpinEdit::TGaugeSpinEdit(QWidget* parent) : QLineEdit(parent) {
  gauge_ = new TGauge(*this);
  auto button = [this](Qt::ArrowType arrow) {
    auto* b = new QToolButton(this);
    b->setArrowType(arrow);
    b->setAutoRaise(true);
    b->setFixedWidth(kGaugeButtonWidth);
    b->setCursor(Qt::ArrowCursor);
    return b;
  };
  up_ = button(Qt::UpArrow);
  down_ = button(Qt::DownArrow);
  drop_ = button(Qt::RightArrow);
  // StepUp starts from the text, so a number typed but not yet entered is stepped from.
  connect(up_, &QToolButton::clicked, this, [this] {
    setFocus();
    StepUp();
    Commit();
  });
  connect(down_, &QToolButton::clicked, this, [this] {
    setFocus();
    StepDown();
    Commit();
  });
  // The drop button works by press, drag and release instead of a click, so its mouse events are
  // taken in eventFilter.
  drop_->installEventFilter(this);
  // The ToolTip flag makes the track a window of its own that can reach beyond the field, while
  // the field still owns it.
  track_ = new QFrame(this, Qt::ToolTip);
  track_->setFrameShape(QFrame::Panel);
  slider_ = new QSlider(Qt::Horizontal, track_);
  // The same scale as TrackPosition, in thousandths of the range.
  slider_->setRange(0, 1000);
  slider_->setTickPosition(QSlider::TicksAbove);
  slider_->setTickInterval(50);
  slider_->setFocusPolicy(Qt::NoFocus);
  (new QHBoxLayout(track_))->addWidget(slider_);
  track_->layout()->setContentsMargins(4, 4, 4, 4);
  // Keeps the text clear of the two button columns on the right and the gauge below.
  setTextMargins(0, 0, 2 * kGaugeButtonWidth + 4, kGaugeHeight);
  // textEdited is emitted for the user's edits but not for setText, so the texts written by
  // SetValue do not come back here.
  connect(this, &QLineEdit::textEdited, this, [this] { TextEdited(); });
  connect(this, &QLineEdit::returnPressed, this, [this] {
    if (TextChanged()) SetValue(Value());
    Commit();
  });
  SetValue(0);
}

void TGaugeSpinEdit::SetModel(const TGaugeSpinModel& model) {
  // Read before the model is replaced, because the text still carries the old unit and separator.
  const double value = Value();
  model_ = model;
  // committed_ stays as it was: a value of 80 held to a new maximum of 50 is submitted by the next
  // Commit.
  value_ = model_.Clamped(value);
  setText(QString::fromStdString(model_.Format(value_)));
  gauge_->update();
}

double TGaugeSpinEdit::Value() {
  std::string fixed;
  const double value = model_.ValueOfText(text().toStdString(), fixed);
  if (!fixed.empty()) setText(QString::fromStdString(fixed));
  return value;
}

void TGaugeSpinEdit::SetValue(double value) {
  value = model_.Clamped(value);
  // Written even when the value is unchanged, so that a typed "5" becomes "5.00".
  setText(QString::fromStdString(model_.Format(value)));
  if (value == value_) return;
  value_ = value;
  gauge_->update();
  // No handler listens to the slider, so moving it here does not set the value again.
  if (TrackShown()) slider_->setValue(model_.TrackPosition(value));
  if (OnChange) OnChange();
}

std::unique_ptr<TData> TGaugeSpinEdit::GetPayload() {
  // Halves round away from zero: 2.5 gives 3 and -2.5 gives -3.
  if (IntegerData) return std::make_unique<TDataInt>(info_.PropertyID, int32_t(std::lround(value_)));
  return std::make_unique<TDataFloat>(info_.PropertyID, float(value_));
}

void TGaugeSpinEdit::DisplayData(const TData* data) {
  setEnabled(data != nullptr);
  float number = 0;
  int32_t whole = 0;
  if (!data) return;
  // A float is tried first, then an integer; data that gives neither leaves the last value in
  // place.
  if (!data->GetFloat(number)) {
    if (!data->GetInt(whole)) return;
    number = float(whole);
  }
  value_ = model_.Clamped(number);
  // Without this the next Commit, for example on leaving the field, would submit the value that
  // was only shown.
  committed_ = value_;
  setText(QString::fromStdString(model_.Format(value_)));
  gauge_->update();
}

void TGaugeSpinEdit::SimulateCmd(IUserCmd* cmd) { DisplayData(cmd ? cmd->GetPayload() : nullptr); }

void TGaugeSpinEdit::Commit() {
  if (value_ == committed_) return;
  // Set before submitting, so a Commit that arrives during the submission finds nothing new.
  committed_ = value_;
  SubmitControlCmd(OnSubmitData, info_, GetPayload(), ctNumEdit);
}

void TGaugeSpinEdit::SetTrackBarWidth(int width) { trackWidth_ = std::clamp(width, 50, 300); }

bool TGaugeSpinEdit::TrackShown() const { return track_->isVisible(); }

// A value of 1.237 shown as "1.24" counts as unchanged, so Enter keeps 1.237.
bool TGaugeSpinEdit::TextChanged() const { return text() != QString::fromStdString(model_.Format(value_)); }

void TGaugeSpinEdit::TextEdited() {
  double value = 0;
  const std::string typed = text().toStdString();
  if (!model_.Parse(typed, value)) return;
  // The text is not rewritten here: on the way to "12" the "1" would otherwise turn into "1.00".
  // Text that does not parse leaves value_ alone.
  value_ = value;
  gauge_->update();
  if (OnChange) OnChange();
}

void TGaugeSpinEdit::keyPressEvent(QKeyEvent* event) {
  if (event->modifiers() & Qt::ShiftModifier && (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down)) {
    event->key() == Qt::Key_Up ? StepUp() : StepDown();
    Commit();
    return;
  }
  QLineEdit::keyPressEvent(event);
}

void TGaugeSpinEdit::focusOutEvent(QFocusEvent* event) {
  // Typed text must reach value_ first, as Commit looks only at value_.
  if (TextChanged()) SetValue(Value());
  Commit();
  QLineEdit::focusOutEvent(event);
}

void TGaugeSpinEdit::resizeEvent(QResizeEvent* event) {
  QLineEdit::resizeEvent(event);
  // At height 24 h is 15: the buttons take rows 1 to 15, split 7 and 8 between up and down, and
  // the gauge rows 16 to 22.
  const int h = height() - kGaugeHeight - 4;
  drop_->setGeometry(width() - kGaugeButtonWidth - 2, 1, kGaugeButtonWidth, h);
  up_->setGeometry(width() - 2 * kGaugeButtonWidth - 3, 1, kGaugeButtonWidth, h / 2);
  down_->setGeometry(width() - 2 * kGaugeButtonWidth - 3, 1 + h / 2, kGaugeButtonWidth, h - h / 2);
  gauge_->setGeometry(2, height() - kGaugeHeight - 3, width() - 4, kGaugeHeight + 2);
}

void TGaugeSpinEdit::ShowTrack(QPoint pointer) {
  slider_->setValue(model_.TrackPosition(Value()));
  track_->resize(trackWidth_, slider_->sizeHint().height() + 8);
  // The thumb starts under the pointer.
  const double fraction = slider_->value() / 1000.0;
  // 4 is the layout margin on each side: at half range and width 150 the thumb is at 4 + 71 = 75,
  // and the track starts that far left of the pointer.
  const int thumbX = 4 + static_cast<int>(fraction * (trackWidth_ - 8));
  track_->move(pointer.x() - thumbX, drop_->mapToGlobal(QPoint(0, drop_->height())).y());
  setFocus();
  deselect();
  track_->show();
}

void TGaugeSpinEdit::DragTrack(QPoint pointer) {
  const QPoint local = slider_->mapFromGlobal(pointer);
  const int thumb = slider_->style()->pixelMetric(QStyle::PM_SliderLength, nullptr, slider_);
  // The thumb's centre travels the slider's width less one thumb length. With width 142 and thumb
  // 12, x = 71 gives (71 - 6) / 130 = 0.5. The minimum of 1 prevents division by zero.
  const double channel = std::max(1, slider_->width() - thumb);
  SetValue(model_.TrackValue((local.x() - thumb / 2) / channel));
}

bool TGaugeSpinEdit::eventFilter(QObject* watched, QEvent* event) {
  if (watched != drop_) return QLineEdit::eventFilter(watched, event);
  auto* mouse = dynamic_cast<QMouseEvent*>(event);
  // A move event reports no button here, so drags pass this test.
  if (!mouse || mouse->button() == Qt::RightButton) return QLineEdit::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::MouseButtonPress:
      // The handled events never reach the button, so its pressed look is set and cleared by hand.
      drop_->setDown(true);
      ShowTrack(mouse->globalPosition().toPoint());
      return true;
    case QEvent::MouseMove:
      if (TrackShown()) DragTrack(mouse->globalPosition().toPoint());
      return true;
    case QEvent::MouseButtonRelease:
      track_->hide();
      drop_->setDown(false);
      selectAll();
      Commit();
      return true;
    default:
      return QLineEdit::eventFilter(watched, event);
  }
}

}  // namespace zn
