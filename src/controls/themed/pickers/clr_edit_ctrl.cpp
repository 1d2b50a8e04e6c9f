/*
 * Shows a fill reference as a colour and submits a new reference when the user picks one. Picks
 * from the grid and from EditCustom both arrive through the button's OnChange in Chosen, while
 * DisplayData and SetValue change only the display.
 */
#include "controls/themed/pickers/clr_edit_ctrl.h"

#include <QHBoxLayout>

#include "controls/themed/pickers/colour_picker_button.h"
#include "foundation/data/data_values.h"

namespace zn {

TClrEditCtrl::TClrEditCtrl(TColourEditServices services, QWidget* parent)
    : QWidget(parent), services_(std::move(services)), picker_(new TColourPickerButton(QStringLiteral("Custom"), this)) {
  resize(45, 22);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(picker_);
  setFocusProxy(picker_);
  picker_->OnChange = [this](uint32_t rgb) {
    if (updating_ == 0) Chosen(rgb);
  };
  picker_->OnCustom = [this] { EditCustom(); };
}

void TClrEditCtrl::SetValue(int32_t v) {
  value_ = v;
  uint32_t rgb = static_cast<uint32_t>(v) & 0xFFFFFF;
  // With FillRefColour unset the low 24 bits stand, so 0x10FF0000 shows as 0xFF0000. value_ keeps
  // the whole reference either way.
  if (services_.FillRefColour && services_.FillRefColour(v, rgb)) rgb &= 0xFFFFFF;
  ++updating_;
  picker_->SetColor(rgb, false);
  --updating_;
}

void TClrEditCtrl::EditCustom() {
  uint32_t rgb = picker_->Color();
  if (services_.EditColour && services_.EditColour(rgb)) picker_->SetColor(rgb & 0xFFFFFF, true);
}

void TClrEditCtrl::Chosen(uint32_t rgb) {
  // 0x3366FF becomes 0x103366FF. Both fields are set before the command goes out, so a handler
  // that reads them back gets the new state.
  value_ = kRgbFillRef | static_cast<int32_t>(rgb & 0xFFFFFF);
  mixed_ = false;
  SubmitControlCmd(OnSubmitData, info_, std::make_unique<TDataInt>(info_.PropertyID, value_), ctNumEdit);
}

std::unique_ptr<TData> TClrEditCtrl::GetPayload() {
  auto payload = std::make_unique<TDataInt>(info_.PropertyID, value_);
  if (mixed_) payload->Flags |= kDataFlagMixed;
  return payload;
}

void TClrEditCtrl::DisplayData(const TData* data) {
  int32_t v = 0;
  if (!data || !data->GetInt(v)) return;
  mixed_ = IsMixed(data);
  SetValue(v);
}

}  // namespace zn
