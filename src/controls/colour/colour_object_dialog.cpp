/*
 * This modal form edits one colour that is held in store_, while the channel rows, the hue picker
 * and the "More" button are views that also take input. An edit from one of them ends in store_,
 * and Refresh then derives the button, the text and the picker position from it. While the code
 * itself sets these controls, updating_ is above zero and the picker and button handlers ignore
 * what they report. Execute runs ShowEdit, the modal loop and, on OK only, Accept.
 */
#include "controls/colour/colour_object_dialog.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "controls/colour/colour_channels_panel.h"
#include "controls/colour/colour_values_store.h"
#include "controls/themed/pickers/colour_picker_button.h"
#include "controls/colour/hue_picker_box.h"
#include "controls/core/form_buttons.h"
#include "foundation/text/utf_text.h"
#include "resources/colour/colour_name_paths.h"
#include "resources/colour/uni_color_server.h"

namespace zn {
namespace {

constexpr int32_t kLastColourIndex = 0xFFFFFE;

TUniColorRec PureRed() {
  TUniColorRec red;
  TStandardColorConverter::MakeRGBColor(red, 1, 0, 0);
  return red;
}

// The model a stored colour shows under: other models than these show as grey.
TChannelModel ShownModelOf(uint8_t model) {
  switch (model) {
    case cmRGB:
      return chRGB;
    case cmCMY:
      return chCMY;
    case cmCMYK:
      return chCMYK;
    case cmCieLab:
      return chLAB;
    default:
      return chGray;
  }
}

}  // namespace

TColourObjectDialog::TColourObjectDialog(const TStandardColorConverter& converter,
                                         std::function<bool(uint32_t&)> editRgb, IHelpDesk* help, QWidget* parent)
    : QDialog(parent), converter_(converter) {
  setWindowTitle("Edit Spot Color");
  auto* channelBox = new QGroupBox("Color Channels", this);
  channels_ = new TColourChannelsPanel(
      converter, {{"RGB", chRGB}, {"CMY", chCMY}, {"CMYK", chCMYK}, {"LAB", chLAB}, {"GRAY", chGray}}, 1, channelBox);
  channels_->ConvertOnModelChoice = true;
  channels_->OnColourEdited = [this] { ChannelsEdited(); };
  (new QVBoxLayout(channelBox))->addWidget(channels_);

  picker_ = new THuePickerBox(this);
  picker_->OnChange = [this] { PickerChanged(); };

  auto* general = new QGroupBox("General", this);
  auto* generalRow = new QHBoxLayout(general);
  code_ = new QLineEdit(general);
  code_->setFixedWidth(75);
  name_ = new QLineEdit(general);
  name_->setFixedWidth(157);
  button_ = new TColourPickerButton("More", general);
  // The button reports $RRGGBB, so $FF8000 becomes red 1, green 128/255 (about 0.502) and blue 0.
  // Refresh also sets the button, with updating_ raised, and a change reported from there must not
  // count as a pick.
  button_->OnChange = [this](uint32_t color) {
    if (updating_ > 0) return;
    TUniColorRec rgb;
    TStandardColorConverter::MakeRGBColor(rgb, static_cast<float>(color >> 16 & 0xFF) / 255.0f,
                                          static_cast<float>(color >> 8 & 0xFF) / 255.0f,
                                          static_cast<float>(color & 0xFF) / 255.0f);
    ShowColor(rgb);
  };
  button_->OnCustom = [this, editRgb] {
    // Passed by reference: it goes in as the button's colour and comes back as the chosen one. A
    // false result leaves the button as it is.
    uint32_t color = button_->Color();
    if (editRgb && editRgb(color)) button_->SetColor(color, true);
  };
  text_ = new QLabel(general);
  text_->setWordWrap(true);
  text_->setMinimumWidth(145);
  generalRow->addWidget(new QLabel("Code", general));
  generalRow->addWidget(code_);
  generalRow->addWidget(new QLabel("Name", general));
  generalRow->addWidget(name_);
  generalRow->addWidget(button_);
  generalRow->addWidget(text_);

  // Hidden, but not idle: it holds the colour that Accept hands to the server.
  store_ = new TColourValuesStore(converter, this);
  store_->hide();
  store_->OnEdited = [this] { ShowColor(store_->Colour()); };

  auto* buttons =
      new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
  ConnectButtonBox(*buttons, *this, help, kColourObjectHelpLink);

  auto* grid = new QGridLayout(this);
  grid->addWidget(channelBox, 0, 0);
  grid->addWidget(picker_, 0, 1, Qt::AlignTop);
  grid->addWidget(general, 1, 0, 1, 2);
  grid->addWidget(buttons, 2, 0, 1, 2);
}

bool TColourObjectDialog::Execute(IUniColorServer& server, int32_t& paletteIndex, int32_t& colorIndex) {
  (void)paletteIndex;
  ShowEdit(server, colorIndex);
  // Leaving with Cancel skips Accept, so no colour is added and colorIndex keeps its value.
  if (exec() != QDialog::Accepted) return false;
  colorIndex = Accept(server);
  return true;
}

void TColourObjectDialog::ShowEdit(IUniColorServer& server, int32_t colorIndex) {
  // Cleared first, since a new colour fills neither field and would otherwise show the texts of an
  // earlier run.
  code_->clear();
  name_->clear();
  const TuniColorObj* item =
      colorIndex >= 0 && colorIndex <= kLastColourIndex ? server.GetActiveColor(colorIndex) : nullptr;
  ShowColor(item ? item->Color : PureRed());
  if (item) {
    std::u16string name, code, origin;
    SplitPalettePath(item->Name, name, code, origin);
    name_->setText(QString::fromStdU16String(name));
    code_->setText(QString::fromStdU16String(code));
  } else if (colorIndex >= 0 && colorIndex <= kLastColourIndex) {
    text_->setText("???");
  }
}

int32_t TColourObjectDialog::Accept(IUniColorServer& server) {
  const int32_t index = server.AddColor(store_->Colour(), false);
  TuniColorObj* item = index >= 0 ? server.GetActiveColor(index) : nullptr;
  // An empty name field leaves the item's name alone, and the code field is then not stored
  // either. Otherwise the name is rebuilt with an empty origin.
  if (item && !name_->text().isEmpty())
    MakePalettePath(name_->text().toStdU16String(), code_->text().toStdU16String(), u"", item->Name);
  return index;
}

void TColourObjectDialog::ShowColor(const TUniColorRec& colour) {
  ++updating_;
  // The store takes the colour in its own model and only the rows get a converted copy, so showing
  // a spot colour does not turn it into a grey one.
  store_->Show(colour);
  const TChannelModel model = ShownModelOf(colour.Model);
  channels_->SetVisibleModel(channels_->IndexOf(model));
  // System, extra-ink and spot colours become the grey they show as.
  const bool foreign = model == chGray && colour.Model != cmGrayScale;
  channels_->ShowColour(foreign ? ColorOfChannelValues(chGray, ChannelValuesOfColor(converter_, chGray, colour))
                                : colour);
  --updating_;
  // Runs last because it reads the colour back from the store.
  Refresh();
}

void TColourObjectDialog::Refresh() {
  ++updating_;
  const TUniColorRec colour = store_->Colour();
  TRGBFloat rgb;
  converter_.ColorToRGB(colour, rgb);
  const uint32_t display = OpaqueColor32(rgb);
  button_->SetColor(display);
  text_->setText(QString::fromStdString(converter_.FormatColor(colour, true)));
  // During a pick the picker keeps its own position. Converting the pick to another model and back
  // to RGB could shift the values slightly and move the marker away from where the user put it.
  if (!pickerReported_) {
    float hue = 0, hueWeight = 0, whiteWeight = 0;
    // Keeps what the picker model receives within 0..1: a red of 1.04 goes in as 1.
    THuePickerModel::ColorToParams(std::clamp(rgb.R, 0.0f, 1.0f), std::clamp(rgb.G, 0.0f, 1.0f),
                                   std::clamp(rgb.B, 0.0f, 1.0f), hue, hueWeight, whiteWeight);
    picker_->SetColorParams(hue, hueWeight, whiteWeight);
  }
  --updating_;
}

void TColourObjectDialog::PickerChanged() {
  if (updating_ > 0) return;
  const TRGBFloat rgb = Color32ToRgb(picker_->GetColor());
  TUniColorRec picked;
  TStandardColorConverter::MakeRGBColor(picked, rgb.R, rgb.G, rgb.B);
  TUniColorRec converted;
  // The pick arrives as screen RGB and takes the model of the colour in the rows, not that of the
  // store. With CMYK rows showing, the result is stored as CMYK.
  converter_.ConvertColor(picked, channels_->Colour().Model, converted);
  // Raised around ShowColor because the Refresh at its end reads it.
  pickerReported_ = true;
  ShowColor(converted);
  pickerReported_ = false;
}

void TColourObjectDialog::ChannelsEdited() {
  const TUniColorRec& shown = channels_->Colour();
  TUniColorRec stored = store_->Colour();
  // The plain case: the rows are not grey, or the stored colour has rows of its own, or it is a
  // true grey. The rows' colour then replaces the stored one. ShowColor is not used, so the rows
  // being edited are not written to.
  if (shown.Model != cmGrayScale || ShownModelOf(stored.Model) != chGray || stored.Model == cmGrayScale) {
    store_->Show(shown);
    return Refresh();
  }
  // A colour of a model the rows cannot show, edited as its grey: the value
  // becomes its first channel, so it keeps its model.
  const float scale = TStandardColorConverter::GetChannelScale(stored.Model, 0);
  stored.Channels[0] = shown.Channels[0] * TStandardColorConverter::GetChannelScale(cmGrayScale, 0) / (scale != 0 ? scale : 1);
  ShowColor(stored);
}

}  // namespace zn
