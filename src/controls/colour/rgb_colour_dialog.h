#pragma once
// TRgbColourDialog ("Select Color"): the modal dialog in which the user
// mixes one plain RGB colour with a hue and brightness field, a saturation
// strip, the hue ring, a picture of standard colours, a pick from anywhere
// on the screen and four channel rows in RGB, HSV, CMY, CMYK or L*a*b*.
// The program keeps one instance; the model chosen stays between uses.
#include <QDialog>
#include <cstdint>

#include "controls/colour/rgb_colour_state.h"

class QComboBox;
class QFrame;
class QLabel;
class QPushButton;

namespace zn {

class IHelpDesk;
class TChannelRows;
class THueLevelField;
class THuePickerBox;
class TSaturationStrip;

inline constexpr char kRgbColourHelpLink[] = "RgbColorDlg";

class TRgbColourDialog final : public QDialog {
 public:
  // Help (may be null) opens the dialog's help page.
  explicit TRgbColourDialog(IHelpDesk* help, QWidget* parent = nullptr);

  // Shows the low 24 bits of Color; on Apply Color becomes the mixed colour
  // with alpha $FF and the result is true; otherwise Color stays.
  bool Execute(uint32_t& color);

  // The state from a colour (without showing the dialog).
  void SetColor32(uint32_t color);
  uint32_t Color32() const { return state_.Color32(); }
  const TRgbColourState& State() const { return state_; }
  // 0 RGB, 1 HSV, 2 CMY, 3 CMYK, 4 LAB.
  void SetColorModel(int model);
  int ColorModel() const { return model_; }

  TChannelRows& Rows() const { return *rows_; }
  THuePickerBox& Picker() const { return *picker_; }
  THueLevelField& Field() const { return *field_; }
  TSaturationStrip& Strip() const { return *strip_; }
  QLabel& SystemColours() const { return *systemColours_; }
  // Applies a pixel of the standard colours picture (nothing for its
  // background).
  void PickSystemColour(QPoint at);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildLayout(IHelpDesk* help);
  void RefreshStrip();
  void UpdateChannels();
  void ChannelsEdited();
  void PickerChanged();
  void PickScreen(QPoint global);

  TRgbColourState state_;
  int model_ = -1;
  int updating_ = 0;
  bool pickerReported_ = false;
  QComboBox* combo_ = nullptr;
  TChannelRows* rows_ = nullptr;
  THuePickerBox* picker_ = nullptr;
  THueLevelField* field_ = nullptr;
  TSaturationStrip* strip_ = nullptr;
  QLabel* systemColours_ = nullptr;
  QFrame* preview_ = nullptr;
  QLabel* rgbLabels_[3] = {};
  QPushButton* screenPick_ = nullptr;
};

}  // namespace zn
