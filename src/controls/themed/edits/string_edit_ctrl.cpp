/*
 * Keeps the last committed text beside the text in the field, and decides by comparing the two
 * whether there is anything to submit. Displayed data sets both, typing or a simulated command
 * changes just the field, and Enter or loss of focus copies the field into the committed text
 * before sending it. The button variant sends its own command through the same callback and leaves
 * the text alone.
 */
#include "controls/themed/edits/string_edit_ctrl.h"

#include <QKeyEvent>
#include <QTimer>
#include <QToolButton>

#include "foundation/data/data_values.h"

namespace zn {
namespace {

constexpr int32_t kButtonWidth = 18;
const QColor kStringDifferentText(0, 0, 255);

}  // namespace

TStringEditCtrl::TStringEditCtrl(bool withButton, QWidget* parent) : QLineEdit(parent) {
  if (!withButton) return;
  button_ = new QToolButton(this);
  button_->setText(QStringLiteral("..."));
  button_->setAutoRaise(true);
  button_->setCursor(Qt::ArrowCursor);
  button_->setFocusPolicy(Qt::NoFocus);
  setTextMargins(0, 0, kButtonWidth, 0);
}

void TStringEditCtrl::SubmitText(const QString& text) {
  SubmitControlCmd(OnSubmitData, info_, std::make_unique<TDataString>(info_.PropertyID, text.toStdU16String()),
                   ctStrEdit);
}

std::unique_ptr<TData> TStringEditCtrl::GetPayload() {
  auto payload = std::make_unique<TDataString>(info_.PropertyID, committed_.toStdU16String());
  if (dataDifferent_) payload->Flags |= kDataFlagMixed;
  return payload;
}

void TStringEditCtrl::DisplayData(const TData* data) {
  std::u16string value;
  if (!data || !data->GetString(value)) return;
  committed_ = QString::fromStdU16String(value);
  if (text() != committed_) setText(committed_);
  dataDifferent_ = IsMixed(data);
  QPalette colours = palette();
  // The normal colour comes from a default palette, since the field's own may still hold the blue
  // of an earlier mixed value.
  colours.setColor(QPalette::Text, dataDifferent_ ? kStringDifferentText : QPalette().color(QPalette::Text));
  setPalette(colours);
}

void TStringEditCtrl::SimulateCmd(IUserCmd* cmd) {
  const TData* payload = cmd ? cmd->GetPayload() : nullptr;
  if (!payload) return;
  // A description in the payload takes precedence over its value as text.
  const std::u16string typed = payload->Desc.empty() ? payload->GetAsText() : payload->Desc;
  setText(QString::fromStdU16String(typed));
}

bool TStringEditCtrl::event(QEvent* event) {
  // Enter and Escape belong to the field, not to the window's shortcuts.
  if (event->type() == QEvent::ShortcutOverride) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) {
      // Accepting the override makes Qt deliver the key as an ordinary key press, which
      // keyPressEvent then handles.
      event->accept();
      return true;
    }
  }
  return QLineEdit::event(event);
}

void TStringEditCtrl::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (text() != committed_ || dataDifferent_) {
        // The state is updated before the command goes out, so if the handler moves the focus,
        // focusOutEvent finds no difference and does not submit a second time.
        committed_ = text();
        dataDifferent_ = false;
        SubmitText(committed_);
      }
      return;
    case Qt::Key_Escape:
      setText(committed_);
      return;
    default:
      QLineEdit::keyPressEvent(event);
  }
}

void TStringEditCtrl::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  // Leaving an untouched field sends nothing, even when its text stands for differing values; that
  // takes Enter.
  if (text() == committed_) return;
  committed_ = text();
  SubmitText(committed_);
}

void TStringEditCtrl::resizeEvent(QResizeEvent* event) {
  QLineEdit::resizeEvent(event);
  // One pixel stays free on each outer side: in a field of 100 by 22 the button starts at x 81 and
  // is 18 by 20.
  if (button_) button_->setGeometry(width() - kButtonWidth - 1, 1, kButtonWidth, height() - 2);
}

TStringEditBtnCtrl::TStringEditBtnCtrl(QWidget* parent) : TStringEditCtrl(true, parent) {
  connect(Button(), &QToolButton::clicked, this, [this] { SubmitButton(); });
}

void TStringEditBtnCtrl::SubmitButton() {
  if (!isEnabled()) return;
  SubmitControlCmd(OnSubmitData, GetCtrlInfo(), std::make_unique<TDataInt>(ActionID, -1), ctDynBtn);
}

void TStringEditBtnCtrl::SimulateCmd(IUserCmd* cmd) {
  if (cmd && cmd->GetPayload() && cmd->GetCmdType() == ctDynBtn) {
    // A visible press only: the caller executes the command itself.
    Button()->setDown(true);
    // The button is the timer's context object, so the callback is dropped if the button is
    // destroyed within the 150 ms.
    QTimer::singleShot(150, Button(), [button = Button()] { button->setDown(false); });
    return;
  }
  TStringEditCtrl::SimulateCmd(cmd);
}

}  // namespace zn
