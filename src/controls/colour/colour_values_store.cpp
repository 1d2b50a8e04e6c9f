/*
 * Moves a colour between a TUniColorRec and a set of widgets. Show writes the record into the type
 * choice, edits, tracks and ink choices, and Colour reads the type choice and the edits back. The
 * edits and tracks work at display scale, which is the channel value times the channel's scale. A
 * value entered, a track moved or a type chosen ends in Edited, which passes the report on. The
 * counter updating_ mutes these reports while the code itself fills the widgets.
 */
#include "controls/colour/colour_values_store.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QSlider>
#include <cmath>

#include "controls/themed/edits/general_edit.h"
#include "resources/colour/colour_converter.h"

namespace zn {
namespace {

// The colour types in the order of the model bytes.
constexpr const char* kColourTypes[kColorModelCount] = {"System", "Grayscale", "RGB",      "L*A*B*",
                                                        "CMY",    "CMYK",      "HexInk",   "SpotColor"};
// Tracks hold whole steps, so one step is 1/255 of the channel's display range.
constexpr int kTrackSteps = 255;
constexpr int kSwatchSize = 14;

struct TChannelRange {
  float Min = 0, Max = 1, Scale = 1;
};

// Min and Max come in channel units. Callers multiply them by Scale to get the limits shown to the
// user.
TChannelRange RangeOf(uint8_t model, int channel) {
  TChannelRange range;
  TStandardColorConverter::GetChannelRange(model, channel, range.Min, range.Max, range.Scale);
  return range;
}

}  // namespace

TColourValuesStore::TColourValuesStore(const TStandardColorConverter& converter, QWidget* parent)
    : QWidget(parent), converter_(converter) {
  setObjectName("Color Values");
  auto* grid = new QGridLayout(this);
  type_ = new QComboBox(this);
  for (const char* name : kColourTypes) type_->addItem(name);
  // QComboBox emits activated only for a choice by the user, so the setCurrentIndex in Show does
  // not come through here.
  connect(type_, &QComboBox::activated, this, [this] { Edited(); });
  grid->addWidget(new QLabel("Color Type", this), 0, 0);
  grid->addWidget(type_, 0, 1, 1, 3);
  for (int i = 0; i < kRows; ++i) {
    TRow& row = rows_[static_cast<size_t>(i)];
    row.Value = new TGeneralEdit(this);
    row.Value->OnValidEntry = [this] { Edited(); };
    row.Name = new QLabel(this);
    row.Swatch = new QLabel(this);
    row.Swatch->setFixedSize(kSwatchSize, kSwatchSize);
    row.Swatch->setAutoFillBackground(true);
    grid->addWidget(row.Value, i + 1, 0);
    grid->addWidget(row.Name, i + 1, 1);
    grid->addWidget(row.Swatch, i + 1, 2);
    // Rows from kTrackedRows on keep a null Track, so Track(row) may only be used for the first
    // four.
    if (i >= kTrackedRows) continue;
    row.Track = new QSlider(Qt::Horizontal, this);
    row.Track->setRange(0, kTrackSteps);
    connect(row.Track, &QSlider::valueChanged, this, [this, i] { TrackMoved(i); });
    grid->addWidget(row.Track, i + 1, 3);
  }
  for (size_t i = 0; i < inks_.size(); ++i) {
    inks_[i] = new QComboBox(this);
    // An item's position equals its ink number, which lets ShowRows select an ink directly by a
    // 4-bit part of the index.
    for (int ink = 0; ink < 16; ++ink)
      inks_[i]->addItem(ink == 0 ? " 0 Nil" : ink == 15 ? "15 Custom" : QString("%1").arg(ink, 2));
    grid->addWidget(inks_[i], kRows + 1, static_cast<int>(i));
  }
}

// With no type selected the combo box gives -1, which is read as model 0.
uint8_t TColourValuesStore::Model() const { return static_cast<uint8_t>(std::max(type_->currentIndex(), 0)); }

void TColourValuesStore::Show(const TUniColorRec& colour) {
  // This is a counter and not a flag because ShowTrack raises and lowers it again inside this
  // call. A flag would be cleared after the first track.
  ++updating_;
  index_ = colour.Index;
  // The type has to be set before the loop below, since ShowTrack takes its model from this combo
  // box and not from the record.
  type_->setCurrentIndex(colour.Model < kColorModelCount ? colour.Model : -1);
  ShowRows(colour);
  const int count = TStandardColorConverter::GetChannelCount(colour.Model);
  for (int i = 0; i < count; ++i) {
    const TChannelRange range = RangeOf(colour.Model, i);
    TGeneralEdit& value = Value(i);
    // A scale above 2 shows whole numbers and a smaller one three decimals: 0.4 shows as 40 at
    // scale 100, but as 0.400 at scale 1.
    value.SetDecimals(range.Scale > 2 ? 0 : 3);
    value.SetRange(range.Min * range.Scale, range.Max * range.Scale);
    value.SetValue(colour.Channels[static_cast<size_t>(i)] * range.Scale);
    if (i < kTrackedRows) ShowTrack(i);
  }
  --updating_;
}

void TColourValuesStore::ShowRows(const TUniColorRec& colour) {
  const int count = TStandardColorConverter::GetChannelCount(colour.Model);
  for (int i = 0; i < kRows; ++i) {
    const TRow& row = rows_[static_cast<size_t>(i)];
    const bool used = i < count;
    for (QWidget* part : {static_cast<QWidget*>(row.Value), static_cast<QWidget*>(row.Name),
                          static_cast<QWidget*>(row.Swatch), static_cast<QWidget*>(row.Track)})
      if (part) part->setVisible(used);
    if (!used) continue;
    row.Name->setText(QString::fromStdString(TStandardColorConverter::GetChannelName(colour.Model, i, colour.Index)));
    QPalette swatch = row.Swatch->palette();
    swatch.setColor(QPalette::Window, QColor::fromRgba(converter_.GetChannelColor(colour.Model, i, colour.Index)));
    row.Swatch->setPalette(swatch);
  }
  for (size_t i = 0; i < inks_.size(); ++i) {
    inks_[i]->setVisible(count > kTrackedRows);
    // The index packs two inks, the first in the high four bits and the second in the low four:
    // 0x3A selects 3 and 10.
    inks_[i]->setCurrentIndex(i == 0 ? colour.Index >> 4 : colour.Index & 15);
  }
}

void TColourValuesStore::ShowTrack(int row) {
  const TChannelRange range = RangeOf(Model(), row);
  const double low = range.Min * range.Scale;
  const double high = range.Max * range.Scale;
  // Maps the display value linearly onto the steps: 40 in a range of 0 to 100 gives 102. An empty
  // range gives 0 instead of dividing by zero.
  const double position = high > low ? (Value(row).Value() - low) * kTrackSteps / (high - low) : 0;
  // setValue emits valueChanged. Unmuted, that would run TrackMoved and replace the exact value in
  // the edit by one rounded to a track step.
  ++updating_;
  Track(row).setValue(static_cast<int>(std::lround(position)));
  --updating_;
}

void TColourValuesStore::TrackMoved(int row) {
  if (updating_ > 0) return;
  const TChannelRange range = RangeOf(Model(), row);
  const double low = range.Min * range.Scale;
  const double high = range.Max * range.Scale;
  // Reverses the mapping of ShowTrack: step 102 in a range of 0 to 100 gives 40. The edit is
  // written before the report, because Colour reads edits and not tracks.
  Value(row).SetValue(low + Track(row).value() * (high - low) / kTrackSteps);
  Edited();
}

TUniColorRec TColourValuesStore::Colour() const {
  TUniColorRec colour;
  colour.Model = Model();
  colour.Index = index_;
  const int count = TStandardColorConverter::GetChannelCount(colour.Model);
  for (int i = 0; i < count; ++i) {
    const float scale = TStandardColorConverter::GetChannelScale(colour.Model, i);
    // Undoes the display scale, so 40 at scale 100 becomes 0.4. A scale of 0 counts as 1 to avoid
    // a division by zero.
    colour.Channels[static_cast<size_t>(i)] = static_cast<float>(Value(i).Value()) / (scale != 0 ? scale : 1);
  }
  return colour;
}

void TColourValuesStore::Edited() {
  if (updating_ > 0) return;
  if (OnEdited) OnEdited();
}

}  // namespace zn
