/*
 * Draws and runs a drop-down list that maps between item indexes and property values. Values come
 * in through DisplayData or SimulateCmd and reach ShowValue, which finds the item; user choices go
 * through Commit, which builds the payload and submits it. value_ holds the item index, not the
 * property value, and can lie outside the list, in which case ShowSelection selects nothing. The
 * open list and the closed field are both painted by DrawComboItem.
 */
#include "controls/themed/pickers/combo_box_ctrl.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QStylePainter>

#include "controls/core/icon_resources.h"
#include "controls/themed/pickers/item_highlight.h"
#include "foundation/data/data_values.h"

namespace zn {
namespace {

constexpr int32_t kIconSize = 16;
const QColor kMixedText(0, 0, 255);

class TComboItemDelegate final : public QStyledItemDelegate {
 public:
  explicit TComboItemDelegate(TComboboxCtrl& combo) : QStyledItemDelegate(&combo), combo_(combo) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const bool selected = (option.state & (QStyle::State_Selected | QStyle::State_HasFocus)) != 0;
    painter->save();
    painter->setPen(option.palette.color(QPalette::Text));
    DrawComboItem(*painter, option.rect, index.data().toString(), combo_.ItemIcon(index.row()),
                  combo_.NamesIcon(index.row()), option.rect.left() + 3, selected,
                  option.palette.color(QPalette::Base));
    painter->restore();
  }
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    return QStyledItemDelegate::sizeHint(option, index).expandedTo(QSize(0, kIconSize + 2));
  }

 private:
  TComboboxCtrl& combo_;
};

}  // namespace

void DrawComboItem(QPainter& canvas, const QRect& rect, const QString& text, const QImage& icon, bool namesIcon,
                   int32_t iconX, bool selected, const QColor& back) {
  canvas.fillRect(rect, selected ? QColor(Qt::white) : back);
  if (selected) canvas.setPen(Qt::black);
  // With iconX 3 the text starts at 22 beside an icon, at 5 without one, and at 3 when the named
  // icon did not load.
  int32_t textX = namesIcon ? iconX : iconX + 2;
  if (!icon.isNull()) {
    canvas.drawImage(QPoint(iconX, rect.top() + (rect.height() - kIconSize) / 2), icon);
    textX = iconX + 19;
  }
  // The highlight goes over the icon but under the text.
  if (selected) DrawItemHighlight(canvas, rect);
  canvas.drawText(QRect(textX, rect.top() + 1, rect.right() - textX, rect.height()),
                  Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
}

TComboboxCtrl::TComboboxCtrl(const IIconResources* icons, QWidget* parent) : QComboBox(parent), icons_(icons) {
  setItemDelegate(new TComboItemDelegate(*this));
  setMaxVisibleItems(40);
  setFocusPolicy(Qt::StrongFocus);
  // A choice in the open list (the same one again, too) is committed.
  connect(this, &QComboBox::activated, this, [this](int index) { Commit(index); });
}

void TComboboxCtrl::SetItemText(const QStringList& items) {
  clear();
  addItems(items);
  // Adding items to an empty QComboBox selects the first one, so the selection is set again from
  // value_, which outlives the old items. An index set before the list was filled shows up here.
  ShowSelection();
}

void TComboboxCtrl::SetIconText(const QStringList& names) {
  iconNames_ = names;
  update();
}

bool TComboboxCtrl::NamesIcon(int32_t index) const {
  return index >= 0 && index < iconNames_.size() && !iconNames_[index].isEmpty();
}

QImage TComboboxCtrl::ItemIcon(int32_t index) const {
  if (!icons_ || !NamesIcon(index)) return {};
  return icons_->LoadIcon(iconNames_[index].toStdString(), kIconSize);
}

void TComboboxCtrl::ShowSelection() { setCurrentIndex(value_ >= 0 && value_ < count() ? value_ : -1); }

void TComboboxCtrl::Commit(int32_t index) {
  value_ = index;
  // This comes before GetPayload, which would otherwise flag the committed choice as mixed.
  mixed_ = false;
  ShowSelection();
  update();
  if (!OnSetData) return;
  std::unique_ptr<TData> payload = GetPayload();
  if (index >= 0 && index < count()) payload->Desc = itemText(index).toStdU16String();
  // The command may rebuild the bar that holds this list.
  const QPointer<TComboboxCtrl> alive(this);
  SubmitControlCmd(OnSetData, info_, std::move(payload), ctCombo);
  // alive is null when the submission destroyed this control, and then no member may be touched.
  if (alive) NotifyPicked();
}

// Inverse of ShowValue: with ItemValues {10, 20, 50} index 2 goes out as 50. An index without an
// entry goes out as itself.
std::unique_ptr<TData> TComboboxCtrl::GetPayload() {
  std::unique_ptr<TData> payload;
  if (BooleanData)
    payload = std::make_unique<TDataBool>(info_.PropertyID, value_ != 0);
  else
    payload = std::make_unique<TDataInt>(
        info_.PropertyID, value_ >= 0 && size_t(value_) < ItemValues.size() ? ItemValues[size_t(value_)] : value_);
  if (mixed_) payload->Flags |= kDataFlagMixed;
  return payload;
}

void TComboboxCtrl::DisplayData(const TData* data) {
  if (!data) return;
  int32_t number = 0;
  bool flag = false;
  if (data->GetInt(number)) {
  } else if (data->GetBool(flag)) {
    number = flag ? 1 : 0;
  } else {
    return;
  }
  mixed_ = IsMixed(data);
  ShowValue(number);
  // The same index with a new mixed_ changes only the text colour, which setCurrentIndex would not
  // repaint.
  update();
}

void TComboboxCtrl::ShowValue(int32_t value) {
  if (!ItemValues.empty()) {
    // With ItemValues {10, 20, 50} the value 50 gives index 2 and 30 gives -1, which clears the
    // selection. Of two equal entries the first is shown.
    const auto item = std::find(ItemValues.begin(), ItemValues.end(), value);
    value = item == ItemValues.end() ? -1 : int32_t(item - ItemValues.begin());
  }
  value_ = value;
  ShowSelection();
}

void TComboboxCtrl::SimulateCmd(IUserCmd* cmd) {
  const TData* payload = cmd ? cmd->GetPayload() : nullptr;
  int32_t number = 0;
  bool flag = false;
  if (!payload) return;
  if (!payload->GetInt(number)) {
    if (!payload->GetBool(flag)) return;
    number = flag ? 1 : 0;
  }
  ShowValue(number);
}

void TComboboxCtrl::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  // Alt alone is swallowed, because the forced drop-down below would open the list for it.
  if (key == Qt::Key_Alt) return;
  if ((key == Qt::Key_Return || key == Qt::Key_Enter) && mixed_) {
    Commit(value_);
    return;
  }
  if (key == Qt::Key_Escape && value_ >= 0 && value_ < count()) {
    ShowSelection();
    return;
  }
  // Tab, Enter, Escape and combinations with Ctrl or Meta go on to QComboBox, so leaving the field
  // by keyboard does not open the list.
  if (DoForceDropDown && key != Qt::Key_Tab && key != Qt::Key_Backtab && key != Qt::Key_Return &&
      key != Qt::Key_Enter && key != Qt::Key_Escape && !(event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier))) {
    showPopup();
    return;
  }
  QComboBox::keyPressEvent(event);
}

void TComboboxCtrl::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  QStyleOptionComboBox option;
  initStyleOption(&option);
  // The style gets no text or icon, since DrawComboItem draws them below.
  option.currentText.clear();
  option.currentIcon = {};
  painter.drawComplexControl(QStyle::CC_ComboBox, option);
  const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
  const int32_t index = currentIndex();
  if (index < 0) return;
  // A mixed value is not passed on as selected, because DrawComboItem would then replace the blue
  // pen with black.
  painter.setPen(mixed_ ? kMixedText : palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
  DrawComboItem(painter, field, itemText(index), ItemIcon(index), NamesIcon(index), field.left() + 1,
                hasFocus() && !mixed_, palette().color(QPalette::Base));
}

}  // namespace zn
