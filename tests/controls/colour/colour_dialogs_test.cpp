// The colour dialogs on screen (offscreen): sliders and the hue ring under
// the mouse, the RGB colour dialog's fields, the dialog for document
// colours and the colour library dialog.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <filesystem>
#include <fstream>

#include "controls/colour/channel_rows.h"
#include "controls/colour/colour_channels_panel.h"
#include "controls/colour/colour_library_dialog.h"
#include "controls/colour/colour_object_dialog.h"
#include "controls/colour/colour_slider.h"
#include "controls/colour/colour_values_store.h"
#include "controls/colour/hue_picker_box.h"
#include "controls/colour/rgb_colour_dialog.h"
#include "controls/colour/rgb_colour_fields.h"
#include "controls/palette/palette_fixture.h"
#include "controls/themed/edits/general_edit.h"
#include "platform/profile_file.h"
#include "resources/colour/colour_library_choice.h"
#include "controls/themed/edits/spin_edit_ctrl.h"
#include "support/field_typing.h"
#include "support/temp_folder.h"

namespace zn::test {
namespace {


TEST(ColourSliderWidget, MouseSetsTheValueAndARightClickCentresIt) {
  TColorSlider slider;
  int changes = 0;
  slider.OnChange = [&] { ++changes; };
  QTest::mouseClick(&slider, Qt::LeftButton, {}, QPoint(74, 8));
  EXPECT_FLOAT_EQ(slider.Value(), 71 / 141.0f);
  EXPECT_EQ(changes, 2);  // the press moved it, the release ended the drag
  changes = 0;
  slider.SetValueSilent(0.5f);
  QTest::mousePress(&slider, Qt::RightButton, {}, QPoint(10, 8));
  EXPECT_FLOAT_EQ(slider.Value(), 0.5f);
  EXPECT_EQ(changes, 2);  // reported even though it stayed

  // A disabled linked edit empties the track, the thumb still shows.
  QLineEdit edit;
  slider.LinkedEdit = &edit;
  slider.Mode = 1;
  slider.StartColor = 0xFFFF0000;
  slider.EndColor = 0xFFFF0000;
  const QColor face = slider.palette().button().color();
  EXPECT_EQ(slider.grab().toImage().pixelColor(20, 8), QColor(Qt::red));
  edit.setEnabled(false);
  const QImage empty = slider.grab().toImage();
  EXPECT_EQ(empty.pixelColor(20, 8), face);
  EXPECT_NE(empty.pixelColor(74, 0), face);  // the thumb's frame
}

TEST(HuePickerWidget, AClickOnTheRingTurnsTheHue) {
  THuePickerBox picker;
  int changes = 0;
  picker.OnChange = [&] { ++changes; };
  // Straight below the centre (110, 110): a quarter turn.
  QTest::mouseClick(&picker, Qt::LeftButton, {}, QPoint(110, 200));
  EXPECT_EQ(changes, 1);
  EXPECT_NEAR(picker.Model().Hue(), 0.25f, 1e-4f);
  EXPECT_EQ(picker.GetColor(), THuePickerModel::ParamsToColor(1, 0, picker.Model().Hue()));
  QTest::mouseClick(&picker, Qt::LeftButton, {}, QPoint(110, 110));  // the centre: nothing
  EXPECT_EQ(changes, 1);
}

TEST(RgbColourDialogTest, FieldsShowTheColourInEveryModel) {
  TRgbColourDialog dialog(nullptr);
  EXPECT_EQ(dialog.ColorModel(), chHSV);
  dialog.SetColor32(0x123456);
  struct TCase {
    int Model;
    TChannelValues Values;
    bool FourthShown;
  };
  for (const TCase& c : {TCase{chRGB, {18, 52, 86, 0}, false}, TCase{chCMYK, {79, 40, 0, 66}, true},
                         TCase{chCMY, {93, 80, 66, 0}, false}}) {
    dialog.SetColorModel(c.Model);
    TChannelValues shown{};
    for (int i = 0; i < 4; ++i) shown[i] = dialog.Rows().Field(i)->Value();
    EXPECT_EQ(shown, c.Values) << c.Model;
    EXPECT_EQ(!dialog.Rows().Field(3)->isHidden(), c.FourthShown);
  }
  EXPECT_EQ(dialog.Rows().Label(0)->text(), "Cyan");
  EXPECT_EQ(dialog.Color32(), 0xFF123456u);
}

TEST(RgbColourDialogTest, TypedNumbersCountOnEnterAndStayInRange) {
  TRgbColourDialog dialog(nullptr);
  dialog.show();
  dialog.SetColorModel(chRGB);
  dialog.SetColor32(0x000000);
  TypeIntoField(*dialog.Rows().Field(0), "200");
  EXPECT_EQ(dialog.Color32(), 0xFFC80000u);
  // Numbers outside 0..255 are refused as typed: the field keeps a number
  // in range and the colour follows the field.
  for (auto [channel, text] : {std::pair{1, "999"}, std::pair{2, "-5"}}) {
    TypeIntoField(*dialog.Rows().Field(channel), text);
    const double value = dialog.Rows().Field(channel)->Value();
    EXPECT_GE(value, 0);
    EXPECT_LE(value, 255);
    EXPECT_EQ(dialog.Color32() >> (16 - 8 * channel) & 0xFF, static_cast<uint32_t>(value)) << text;
  }

  // In HSV: value 100 is white whatever the hue.
  dialog.SetColorModel(chHSV);
  TypeIntoField(*dialog.Rows().Field(2), "100");
  EXPECT_EQ(dialog.Color32(), 0xFFFFFFFFu);
}

TEST(RgbColourDialogTest, FieldStripPictureAndRingSetTheColour) {
  TRgbColourDialog dialog(nullptr);
  dialog.SetColor32(0x808080);
  EXPECT_EQ(dialog.State().Saturation, 0.0f);
  // A click in the field: hue across, level down, full saturation.
  QTest::mouseClick(&dialog.Field(), Qt::LeftButton, {}, QPoint(244, 55));
  EXPECT_FLOAT_EQ(dialog.State().Hue, 244.0f / 488.0f);
  EXPECT_FLOAT_EQ(dialog.State().Level, 55.0f / 111.0f);
  EXPECT_EQ(dialog.State().Saturation, 1.0f);
  QTest::mouseClick(&dialog.Strip(), Qt::LeftButton, {}, QPoint(5, 0));
  EXPECT_EQ(dialog.State().Saturation, 0.0f);

  // The standard colours: the background changes nothing, a swatch sets it.
  const uint32_t before = dialog.Color32();
  dialog.PickSystemColour(QPoint(0, 0));
  EXPECT_EQ(dialog.Color32(), before);
  dialog.PickSystemColour(QPoint(2 + 9 * 16 + 5, 10));  // the tenth swatch: red
  EXPECT_EQ(dialog.Color32(), 0xFFFF0000u);

  // The ring: the picker's colour becomes the dialog's.
  QTest::mouseClick(&dialog.Picker(), Qt::LeftButton, {}, QPoint(110, 200));
  EXPECT_NEAR(dialog.State().Hue, 0.25f, 1e-3f);
  for (int shift = 0; shift <= 16; shift += 8)
    EXPECT_NEAR(static_cast<int>(dialog.Color32() >> shift & 0xFF),
                static_cast<int>(dialog.Picker().GetColor() >> shift & 0xFF), 1);
}

TEST(RgbColourDialogTest, ExecuteReturnsTheColourOnlyWhenApplied) {
  TRgbColourDialog dialog(nullptr);
  uint32_t color = 0x7F336699;
  QTimer::singleShot(0, &dialog, [&] { dialog.accept(); });
  EXPECT_TRUE(dialog.Execute(color));
  EXPECT_EQ(color, 0xFF336699u);
  color = 0x00FF00;
  QTimer::singleShot(0, &dialog, [&] { dialog.reject(); });
  EXPECT_FALSE(dialog.Execute(color));
  EXPECT_EQ(color, 0x00FF00u);
}

class ColourDialogServerTest : public PaletteFixture {
 protected:
  void SetUp() override {
    PaletteFixture::SetUp();
    SetUpServers(3);
  }
  int32_t AddColour(const TUniColorRec& colour) { return server->AddColor(colour, false); }
};

TEST_F(ColourDialogServerTest, DocumentColourDialogShowsEditsAndAddsColours) {
  TColourObjectDialog dialog(*server->GetConverter(), nullptr, nullptr);
  dialog.ShowEdit(*server, 40);  // no such colour
  EXPECT_EQ(dialog.ColourText().text(), "???");
  EXPECT_EQ(dialog.Channels().Combo().currentText(), "RGB");
  EXPECT_EQ(dialog.Channels().Rows().Field(0)->Value(), 255.0);

  TUniColorRec cmyk;
  TStandardColorConverter::MakeCMYKColor(cmyk, 0.1f, 0.2f, 0.3f, 0.4f);
  const int32_t cmykIndex = AddColour(cmyk);
  server->GetActiveColor(cmykIndex)->Name = u"Slate|S-1|";
  dialog.ShowEdit(*server, cmykIndex);
  EXPECT_EQ(dialog.Channels().Combo().currentText(), "CMYK");
  EXPECT_FALSE(dialog.Channels().Rows().Field(3)->isHidden());
  EXPECT_EQ(dialog.Channels().Rows().Field(3)->Value(), 40.0);
  EXPECT_EQ(dialog.NameEdit().text(), "Slate");
  EXPECT_EQ(dialog.CodeEdit().text(), "S-1");
  // Choosing RGB converts the colour.
  dialog.Channels().Combo().activated(0);
  EXPECT_EQ(dialog.Channels().Colour().Model, cmRGB);
  EXPECT_TRUE(dialog.Channels().Rows().Field(3)->isHidden());

  // OK finds or adds the colour and names it; an empty name keeps the name.
  dialog.NameEdit().setText("Steel");
  const int32_t index = dialog.Accept(*server);
  ASSERT_GE(index, 0);
  EXPECT_EQ(server->GetActiveColor(index)->Name, u"Steel|S-1|");
  dialog.ShowEdit(*server, index);
  dialog.NameEdit().clear();
  EXPECT_EQ(dialog.Accept(*server), index);
  EXPECT_EQ(server->GetActiveColor(index)->Name, u"Steel|S-1|");

  // A system colour shows as grey with one channel.
  TUniColorRec system;
  system.Model = cmSystem;
  dialog.ShowColor(system);
  EXPECT_EQ(dialog.Channels().Combo().currentText(), "GRAY");
  EXPECT_TRUE(dialog.Channels().Rows().Field(1)->isHidden());
}

TEST_F(ColourDialogServerTest, DocumentColourDialogKeepsTheColourInItsOwnModel) {
  TColourObjectDialog dialog(*server->GetConverter(), nullptr, nullptr);
  TColourValuesStore& store = dialog.Store();

  // A spot colour shows as grey but stays a spot colour: accepted unchanged
  // it is found again, and its tint typed as the grey value changes only
  // the tint.
  TUniColorRec spot;
  spot.Model = cmSpotColor;
  spot.Index = 3;
  spot.Channels[0] = 0.5f;
  const int32_t spotIndex = AddColour(spot);
  dialog.ShowEdit(*server, spotIndex);
  EXPECT_EQ(dialog.Channels().Combo().currentText(), "GRAY");
  EXPECT_EQ(store.ColourType().currentText(), "SpotColor");
  EXPECT_EQ(dialog.Accept(*server), spotIndex);
  TypeIntoField(*dialog.Channels().Rows().Field(0), "20");
  EXPECT_EQ(store.Colour().Model, cmSpotColor);
  EXPECT_EQ(store.Colour().Index, 3);
  EXPECT_FLOAT_EQ(store.Colour().Channels[0], 0.2f);

  // A value entered in the store reaches the rows, the text and the result.
  TUniColorRec red;
  TStandardColorConverter::MakeRGBColor(red, 1, 0, 0);
  dialog.ShowColor(red);
  EXPECT_TRUE(store.Value(3).isHidden()) << "RGB has three channels";
  store.Value(1).setText("128");
  QTest::keyClick(&store.Value(1), Qt::Key_Return);
  EXPECT_EQ(dialog.Channels().Rows().Field(1)->Value(), 128.0);
  EXPECT_EQ(store.Track(1).value(), 128);
  EXPECT_EQ(dialog.ColourText().text().toStdString(), server->GetConverter()->FormatColor(store.Colour(), true));
  const int32_t added = dialog.Accept(*server);
  ASSERT_GE(added, 0);
  EXPECT_NEAR(server->GetActiveColor(added)->Color.Channels[1], 128.0f / 255.0f, 1e-4f);
}

TEST_F(ColourDialogServerTest, LibraryDialogChoosesEditsOpensAndSavesPalettes) {
  TTempFolder dir;
  const std::string fallback = dir / "System/_ColLib.dat";
  std::filesystem::create_directories(dir / "System");
  server->GetColorLib()->SaveToFile(fallback);
  TColourLibraryDialog dialog(*server, {dir / "CurrLib.ini", fallback, fallback}, nullptr, nullptr);
  std::vector<QString> messages;
  dialog.OnMessage = [&](const QString& text) { messages.push_back(text); };
  dialog.ShowLibrary();
  QTreeWidget& tree = dialog.PaletteTree();
  ASSERT_EQ(tree.topLevelItemCount(), 4);
  EXPECT_EQ(tree.topLevelItem(1)->text(0), "Vinyl Colors");
  EXPECT_EQ(dialog.ColourList().topLevelItemCount(), 3);  // palette 0, current

  // Choosing the other palette shows its colours; a new colour joins it.
  dialog.SelectPaletteAndColor(1, 1);
  EXPECT_EQ(server->GetColorLib()->CurrentIndex, 1);
  EXPECT_EQ(dialog.CurrentColour(), 1);
  dialog.NewColour();
  EXPECT_EQ(dialog.ColourList().topLevelItemCount(), 3);
  EXPECT_EQ(dialog.ColourList().topLevelItem(2)->text(0), "Color 3");
  EXPECT_TRUE(dialog.Modified());

  // A damaged file is refused and the library stays.
  const std::string damaged = dir / "Damaged.ColLib";
  std::ofstream(damaged, std::ios::binary) << server->GetColorLib()->SaveToBytes().substr(0, 150);
  EXPECT_FALSE(dialog.OpenLibrary(damaged));
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(server->GetColorLib()->GetPaletteCount(), 2);

  // "Save" on the default library asks for a new name and records it.
  std::string proposed;
  dialog.AskSaveName = [&](const std::string& name) {
    proposed = name;
    return dir / "Mine.ColLib";
  };
  EXPECT_TRUE(dialog.SaveLibrary());
  EXPECT_EQ(proposed, dir / "System/CustomLibrary.ColLib");
  EXPECT_EQ(dialog.Files().Current, dir / "Mine.ColLib");
  EXPECT_EQ(ReadProfileString(dir / "CurrLib.ini", kColorLibIniSection, kColorLibIniKey), dir / "Mine.ColLib");
  EXPECT_FALSE(dialog.SaveLibraryAs(fallback));
  EXPECT_EQ(messages.size(), 2u);
  const TRef<TColorLib> reread = MakeRef<TColorLib>();
  reread->LoadFromFile(dir / "Mine.ColLib");
  EXPECT_EQ(reread->GetPalette(0)->PaletteName, u"Matt");  // sorted before "Vinyl Gloss"
  EXPECT_EQ(reread->GetPalette(0)->GetCount(), 3);

  // Opening the saved library makes it current again.
  EXPECT_TRUE(dialog.OpenLibrary(dir / "Mine.ColLib"));
  EXPECT_EQ(messages.size(), 2u);
}

}  // namespace
}  // namespace zn::test
