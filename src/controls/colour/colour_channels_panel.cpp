/*
 * Keeps one stored colour and translates it between its own model and the numbers in the channel
 * rows. Showing goes from colour_ through the converter to the rows; an edit goes from the rows
 * back into colour_, now in the visible model, and is then reported through OnColourEdited. While
 * updating_ is above zero the panel itself is setting the rows, and their change reports are
 * ignored.
 */
#include "controls/colour/colour_channels_panel.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "controls/colour/channel_rows.h"
#include "controls/colour/hue_picker_model.h"
#include "resources/colour/colour_converter.h"

namespace zn {

TColourChannelsPanel::TColourChannelsPanel(const TStandardColorConverter& converter, std::vector<TPanelModel> models,
                                           int decimals, QWidget* parent)
    : QWidget(parent), converter_(converter), models_(std::move(models)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* modelRow = new QHBoxLayout;
  modelRow->addWidget(new QLabel("Color Model", this));
  combo_ = new QComboBox(this);
  for (const TPanelModel& model : models_) combo_->addItem(model.Name);
  modelRow->addWidget(combo_);
  layout->addLayout(modelRow);
  rows_ = new TChannelRows(decimals, this);
  rows_->ColorOf = [this](const TChannelValues& values) { return OpaqueColor32(RgbOfChannelValues(Shown(), values)); };
  rows_->OnChanged = [this] { ChannelsEdited(); };
  layout->addWidget(rows_);
  // activated fires for user choices only, even of the entry already shown. SetVisibleModel(-1)
  // leaves the combo as it was, and picking that same entry must still bring the model back.
  connect(combo_, &QComboBox::activated, this, [this](int index) {
    SetVisibleModel(index);
    if (ConvertOnModelChoice) Edited();
  });
  TStandardColorConverter::MakeRGBColor(colour_, 0, 0, 0);
  SetVisibleModel(0);
}

int TColourChannelsPanel::IndexOf(TChannelModel model) const {
  for (size_t i = 0; i < models_.size(); ++i)
    if (models_[i].Model == model) return static_cast<int>(i);
  return -1;
}

void TColourChannelsPanel::SetVisibleModel(int index) {
  // visible_ starts at -2, so a first call with -1 or 0 differs from it and takes effect.
  if (index == visible_ || index < -1 || index >= static_cast<int>(models_.size())) return;
  visible_ = index;
  ++updating_;
  if (index >= 0) combo_->setCurrentIndex(index);
  rows_->SetChannels(ChannelRowsOf(Shown()));
  rows_->SetChannelsEnabled(index >= 0);
  --updating_;
  // The round trip through the channel values leaves colour_ stored in the chosen model, not just
  // displayed in it.
  if (ConvertOnModelChoice && index >= 0)
    colour_ = ColorOfChannelValues(Shown(), ChannelValuesOfColor(converter_, Shown(), colour_));
  ShowColour(colour_);
}

void TColourChannelsPanel::ShowColour(const TUniColorRec& colour) {
  colour_ = colour;
  ++updating_;
  rows_->ShowValues(ChannelValuesOfColor(converter_, Shown(), colour_));
  --updating_;
}

void TColourChannelsPanel::ChannelsEdited() {
  if (updating_ > 0 || visible_ < 0) return;
  colour_ = ColorOfChannelValues(Shown(), rows_->Values());
  ShowColour(colour_);
  Edited();
}

void TColourChannelsPanel::Edited() {
  if (OnColourEdited) OnColourEdited();
}

}  // namespace zn
