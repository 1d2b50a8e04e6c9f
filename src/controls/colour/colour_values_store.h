#pragma once
// TColourValuesStore ("Color Values"): the channel store of the spot colour
// dialog. It holds the colour in its own model, which may be one the visible
// channel rows cannot show (a system, extra-ink or spot colour shows as a
// grey there): the "Color Type" of all eight models, a row per channel with
// its value at display scale, name and swatch, track bars for the first
// four rows and the two ink choices of a colour of more than four channels.
// The dialog reads its result from here, so a colour kept unchanged keeps
// its model. Each value field reports once, on Enter or when left.
#include <QWidget>
#include <array>
#include <functional>

#include "resources/colour/colour_types.h"

class QComboBox;
class QLabel;
class QSlider;

namespace zn {

class TGeneralEdit;
class TStandardColorConverter;

class TColourValuesStore final : public QWidget {
 public:
  static constexpr int kRows = kColorChannelCount;
  static constexpr int kTrackedRows = 4;

  // Converter (borrowed) outlives the store.
  explicit TColourValuesStore(const TStandardColorConverter& converter, QWidget* parent = nullptr);

  // Shows Colour: its model, a row per channel (the rest hidden), each row's
  // range, display value and track position. Reports nothing.
  void Show(const TUniColorRec& colour);
  // A colour of the store's model and of the index last shown (the spot
  // colour or inks it names), each value divided by its channel's display
  // scale.
  TUniColorRec Colour() const;

  // A value entered, a track moved or another colour type chosen.
  std::function<void()> OnEdited;

  QComboBox& ColourType() const { return *type_; }
  TGeneralEdit& Value(int row) const { return *rows_[static_cast<size_t>(row)].Value; }
  QSlider& Track(int row) const { return *rows_[static_cast<size_t>(row)].Track; }
  QLabel& ChannelName(int row) const { return *rows_[static_cast<size_t>(row)].Name; }
  QComboBox& Ink(int which) const { return *inks_[static_cast<size_t>(which)]; }

 private:
  struct TRow {
    TGeneralEdit* Value = nullptr;
    QLabel* Name = nullptr;
    QLabel* Swatch = nullptr;
    QSlider* Track = nullptr;
  };
  uint8_t Model() const;
  void ShowRows(const TUniColorRec& colour);
  void ShowTrack(int row);
  void TrackMoved(int row);
  void Edited();

  const TStandardColorConverter& converter_;
  QComboBox* type_ = nullptr;
  std::array<TRow, kRows> rows_{};
  std::array<QComboBox*, 2> inks_{};
  uint8_t index_ = 0;
  int updating_ = 0;
};

}  // namespace zn
