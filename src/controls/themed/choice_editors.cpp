/*
 * Turns typed property values into what three Qt widgets show, and the user's edits back into
 * typed values. DisplayData fills a widget without submitting; a Qt signal for the user's action
 * calls GetPayload and hands the result to Link.SubmitValue. A mixed value appears as the third
 * check state, no choice or an empty text.
 */
#include "controls/themed/choice_editors.h"

#include "foundation/data/data_values.h"

namespace zn {

TCheckEdit::TCheckEdit(QWidget* parent) : QCheckBox(parent) {
  Link.CmdType = ctBtn;
  // Only the user's click submits; values shown by DisplayData do not.
  connect(this, &QCheckBox::clicked, this, [this] {
    // From the mixed state Qt moves a click on to checked; with the third state off, later clicks
    // only alternate between checked and unchecked.
    setTristate(false);
    Link.SubmitValue(GetPayload());
  });
}

std::unique_ptr<TData> TCheckEdit::GetPayload() {
  if (checkState() == Qt::PartiallyChecked) return nullptr;
  return std::make_unique<TDataBool>(Link.Info.PropertyID, isChecked());
}

void TCheckEdit::DisplayData(const TData* data) {
  setEnabled(data != nullptr);
  bool value = false;
  const bool known = data && !IsMixed(data) && data->GetBool(value);
  setTristate(!known);
  setCheckState(known ? (value ? Qt::Checked : Qt::Unchecked) : Qt::PartiallyChecked);
}

TListEdit::TListEdit(const std::vector<std::string>& items, QWidget* parent) : QComboBox(parent) {
  Link.CmdType = ctCombo;
  for (const std::string& item : items) addItem(QString::fromStdString(item));
  // Adding the first item to an empty combo box selects it, so the choice is cleared after the
  // loop.
  setCurrentIndex(-1);
  connect(this, &QComboBox::activated, this, [this] { Link.SubmitValue(GetPayload()); });
}

std::unique_ptr<TData> TListEdit::GetPayload() {
  if (currentIndex() < 0) return nullptr;
  return std::make_unique<TDataInt>(Link.Info.PropertyID, currentIndex());
}

void TListEdit::DisplayData(const TData* data) {
  setEnabled(data != nullptr);
  int32_t index = -1;
  if (!data || IsMixed(data) || !data->GetInt(index) || index >= count()) index = -1;
  setCurrentIndex(index);
}

TTextEdit::TTextEdit(QWidget* parent) : QLineEdit(parent) {
  Link.CmdType = ctStrEdit;
  connect(this, &QLineEdit::editingFinished, this, [this] {
    // Enter and the later loss of focus both emit editingFinished; the comparison with shown_ lets
    // a text be submitted once.
    if (text() == shown_) return;
    shown_ = text();
    Link.SubmitValue(GetPayload());
  });
}

std::unique_ptr<TData> TTextEdit::GetPayload() {
  return std::make_unique<TDataString>(Link.Info.PropertyID, text().toStdU16String());
}

void TTextEdit::DisplayData(const TData* data) {
  setEnabled(data != nullptr);
  std::u16string value;
  // A mixed value leaves the text empty, and leaving it empty then submits nothing.
  if (data && !IsMixed(data)) data->GetString(value);
  shown_ = QString::fromStdU16String(value);
  setText(shown_);
}

}  // namespace zn
