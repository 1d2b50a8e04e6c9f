#include "controls/themed/pickers/dynamic_ctrl.h"

#include <QApplication>
#include <QPainter>
#include <QPointer>

#include "controls/core/gui_sounds.h"
#include "controls/themed/pickers/dynamic_list_form.h"
#include "foundation/assertion.h"
#include "foundation/data/data_values.h"
#include "foundation/text/utf_text.h"

namespace zn {
namespace {

// Formatter state bit of a disabled control.
constexpr int32_t kFormatDisabled = 8;

TRect ValueBox(const QRect& r) { return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()}; }

}  // namespace

TDynamicCtrl::TDynamicCtrl(QWidget* parent) : TDropDownCtrl(parent) {
  OnPaintValue = [this](QPainter& canvas, const QRect& rect, bool focused, bool enabled) {
    PaintValue(canvas, rect, focused, enabled);
  };
}

void TDynamicCtrl::ConfigureButton() {
  if (painter_) {
    SetArrowStyle(true);
    OnDropDown = [this] { OpenList(); };
    OnButtonClick = [this] { OpenList(); };
  } else {
    SetArrowStyle(false);
    OnDropDown = [this] { SubmitMore(); };
    // Clicks submit nothing without a list: only the opening keys run the
    // action, so that a stray click cannot open a dialog.
    OnButtonClick = [] {};
  }
}

TFDynamicListCatFrm* TDynamicCtrl::OpenList() {
  if (!isEnabled()) return nullptr;
  std::function<void()> more;
  if (ActionID >= 1) more = [this] { SubmitMore(); };
  return OpenDynamicList(painter_, value_, this, [this](int32_t ref) { SubmitPick(ref); }, std::move(more));
}

void TDynamicCtrl::SubmitPick(int32_t ref) {
  if (!OnSubmitData) return;
  ZN_ASSERT_MSG(painter_ != nullptr, "DynamicCtrl");
  auto payload = std::make_unique<TDataInt>(info_.PropertyID, painter_->GetItemID(ref));
  payload->Desc = Utf8ToUtf16(painter_->GetItemName(ref));
  // The command may rebuild the bar that holds this picker.
  const QPointer<TDynamicCtrl> alive(this);
  SubmitControlCmd(OnSubmitData, info_, std::move(payload), ctDynList);
  if (alive) NotifyPicked();
}

void TDynamicCtrl::SubmitMore() {
  if (!OnSubmitData || !isEnabled()) return;
  auto payload = std::make_unique<TDataInt>(ActionID, -1);
  if (painter_) payload->Desc = Utf8ToUtf16(painter_->GetMoreItemsText());
  SubmitControlCmd(OnSubmitData, info_, std::move(payload), painter_ ? ctDynList : ctDynBtn);
}

std::unique_ptr<TData> TDynamicCtrl::GetPayload() {
  auto payload = std::make_unique<TDataInt>(info_.PropertyID, value_);
  if (dataDifferent_) payload->Flags |= kDataFlagMixed;
  return payload;
}

void TDynamicCtrl::DisplayData(const TData* data) {
  if (!data) return;
  const bool different = IsMixed(data);
  const bool changed = data->StoreInt(value_) || different != dataDifferent_;
  dataDifferent_ = different;
  if (changed) update();
}

void TDynamicCtrl::SimulateCmd(IUserCmd* cmd) {
  const TData* payload = cmd ? cmd->GetPayload() : nullptr;
  int32_t item = 0;
  if (!payload || !payload->GetInt(item) || !isEnabled() || !parentWidget() || !parentWidget()->isVisible()) return;
  if (painter_) {
    PlayDynamicList(painter_, item, this, ActionID >= 1, Services);
  } else if (Services) {
    Services->Play(gsClick, false);
  }
}

void TDynamicCtrl::PaintValue(QPainter& canvas, const QRect& rect, bool focused, bool enabled) {
  // Without a formatter the box shows no value of its own (a command's
  // picker, captioned beside it): its frame shows the focus, an empty
  // selection bar would look like a value gone missing.
  const bool selected = focused && Formatter;
  canvas.fillRect(rect, palette().color(selected ? QPalette::Highlight : QPalette::Base));
  if (!Formatter) return;
  const std::unique_ptr<TData> item = GetPayload();
  const bool mixed = Formatter->IsValueMixed(item.get(), Property);
  QColor text = mixed ? QColor(Qt::gray) : palette().color(QPalette::Text);
  if (focused) text = mixed ? QColor(Qt::lightGray) : palette().color(QPalette::HighlightedText);
  if (!enabled) text = palette().color(QPalette::Disabled, QPalette::Text);
  canvas.setPen(text);
  const int32_t state = (focused ? kPropStateSelected : 0) | (enabled ? 0 : kFormatDisabled);
  Formatter->DrawValue(canvas, ValueBox(rect), item.get(), state, Property);
}

}  // namespace zn
