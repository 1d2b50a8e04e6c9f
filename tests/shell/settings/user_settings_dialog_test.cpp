// The user settings dialog: pages, edits that take effect at once, and the
// restore point that undoes them unless "Accept" saved them.
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <filesystem>

#include <gtest/gtest.h>

#include "controls/core/icon_resources.h"
#include "controls/inspector/local_prop_inspector.h"
#include "controls/inspector/typed_entry.h"
#include "controls/themed/edits/spin_edit_ctrl.h"
#include "foundation/data/data_values.h"
#include "foundation/text/work_space.h"
#include "framework/gui_def/property_store_loader.h"
#include "framework/gui_def/tool_store_io.h"
#include "framework/properties/prop_constants.h"
#include "framework/settings/user_settings.h"
#include "shell/settings/settings_page_delegate.h"
#include "shell/settings/user_settings_form.h"
#include "shell/settings/user_settings_session.h"
#include "support/temp_folder.h"
#include "support/test_data_dir.h"

namespace zn {
namespace {

// Builds a small registry of two pages and six settings and checks how the settings session and
// the dialog form page, edit, restore, save and draw them. A session or form hooks itself into the
// TUserSettings object it is given, so a call of settings.EditValueChanged reaches it while it
// lives. Questions, errors and file choices go through the services struct, which the fixture
// fills with recorded or preset answers. The ShippedSettings tests load the program's own GUI
// definition instead and look at the texts, units and placeholders the grid shows. The last tests
// paint page cells into images and probe single pixels.
constexpr int32_t kGeneralPage = 310012;
constexpr int32_t kTextPage = 310013;
constexpr int32_t kWidth = 300001;       // General, integer 210
constexpr int32_t kSpacing = 300002;     // Text, float 1.5
constexpr int32_t kGuideColour = 300003; // General, colour code
constexpr int32_t kRulers = 300004;      // Text, switch stored as 0/1
constexpr int32_t kNoDefault = 300005;   // General, no default value
constexpr int32_t kMargin = 300006;      // under kWidth, so on the General page

// Registers one property from a store record filled by hand. The value type follows defType: float
// for kDefTypeFloat and integer for the rest, so the colour and the switch are integers that
// differ from Width by their editor id. An empty defText leaves the setting without a default,
// which is how kNoDefault comes about.
void Add(TUserSettings& settings, int32_t id, const char* caption, int32_t parent, std::string defText,
         int32_t defType = kDefTypeInteger, int32_t editor = 200, int32_t attributes = 0) {
  TPropStoreData store;
  store.PID = id;
  store.ParentID = parent;
  store.DefType = defType;
  store.DefStr = std::move(defText);
  store.EditorID = editor;
  store.Attributes = attributes;
  store.PropType = defType == kDefTypeFloat ? ptFloat : ptInteger;
  settings.Registry().RegisterProp(std::make_unique<TProperty>(id, caption, "", "", &store));
}

// The registry is filled before a test body starts, and each test builds its own session or form
// on it. Those are locals of the test body, so they are gone before the members their callbacks
// use.
class UserSettingsDialogTest : public ::testing::Test {
 protected:
  UserSettingsDialogTest() {
    Add(settings, kGeneralPage, "General", 0, "", kDefTypeInteger, 0, gpaMaster);
    Add(settings, kTextPage, "Text", 0, "", kDefTypeInteger, 0, gpaMaster);
    Add(settings, kWidth, "Width", kGeneralPage, "210");
    Add(settings, kSpacing, "Spacing", kTextPage, "1.5", kDefTypeFloat, 300);
    Add(settings, kGuideColour, "Guide colour", kGeneralPage, "255", kDefTypeInteger, kColourSettingEditor);
    Add(settings, kRulers, "Rulers", kTextPage, "1", kDefTypeInteger, 500);
    Add(settings, kNoDefault, "Unset", kGeneralPage, "");
    Add(settings, kMargin, "Margin", kWidth, "4");
    // Comes after the last Add, so that the index covers the whole set; the shipped-settings tests
    // keep the same order after LoadSettingComponents.
    settings.Registry().IndexProps();
  }

  // The result of the read is dropped on purpose: -1 comes back when the read leaves the value
  // alone, and no test expects -1.
  int32_t IntOf(int32_t id) const {
    int32_t value = -1;
    settings.ReadIntSetting(id, value);
    return value;
  }
  // Gives the setting's own stored value, apart from its default, so null means that nothing is
  // stored. The id must be registered, as the property found is used without a check.
  const TData* ValueOf(int32_t id) const { return settings.Registry().FindProp(id)->Value.get(); }
  // The callbacks capture the fixture and read answer and chosenFile at the time of the call, so a
  // test can change either one after the form has been built from these services.
  TUserSettingsServices Services() {
    TUserSettingsServices services;
    services.SettingsFileName = temp / "Settings/user settings.znconfig";
    services.Confirm = [this](const std::string& question) {
      questions.push_back(question);
      return answer;
    };
    services.ShowError = [this](const std::string& text) { errors.push_back(text); };
    services.ChooseSaveFile = [this](const std::string&) { return chosenFile; };
    services.ChooseLoadFile = [this](const std::string&) { return chosenFile; };
    return services;
  }
  // Reads the ids back from the list the grid holds, in list order. No list gives an empty vector.
  std::vector<int32_t> ShownIDs(const TUserSettingsFrm& form) const {
    std::vector<int32_t> ids;
    const TDataList* list = form.Inspector().GetDataList();
    for (int32_t i = 0; list && i < list->GetCount(); ++i) ids.push_back(list->GetItem(i)->ID);
    return ids;
  }

  TUserSettings settings;
  test::TTempFolder temp;
  bool answer = true;
  std::string chosenFile;
  std::vector<std::string> questions;
  std::vector<std::string> errors;
};

TEST_F(UserSettingsDialogTest, PagesShowTheSettingsBelowTheirTopCategory) {
  TUserSettingsSession session(settings);
  std::vector<int32_t> shown;
  // The session hands over ownership, and the list is destroyed when the callback returns, so the
  // ids are copied out. Clearing first keeps just the page shown last.
  session.OnShowList = [&](std::unique_ptr<TPublishedDatalist> list) {
    shown.clear();
    for (int32_t i = 0; i < list->GetCount(); ++i) shown.push_back(list->GetItem(i)->ID);
  };
  // The two gpaMaster categories plus the entry for all settings, which comes first and makes
  // three.
  ASSERT_EQ(session.Pages().size(), 3u);
  EXPECT_EQ(session.Pages()[0].Name, kAllSettingsPage);
  EXPECT_EQ(session.Pages()[1].ID, kGeneralPage);
  EXPECT_EQ(session.Pages()[2].Name, "Text");
  // No page is current until SelectPage is called.
  EXPECT_EQ(session.CurrentPage(), -1);

  session.SelectPage(kGeneralPage);
  // The ids come in the order of registration. Margin belongs here through its parent Width, whose
  // parent is General; Unset has no default and is missing both here and in the list of all
  // settings below.
  EXPECT_EQ(shown, (std::vector<int32_t>{kWidth, kGuideColour, kMargin}));
  // Selecting a page also expands its category in the registry, while the other category stays
  // closed.
  EXPECT_TRUE(settings.Registry().FindProp(kGeneralPage)->Expanded);
  EXPECT_FALSE(settings.Registry().FindProp(kTextPage)->Expanded);
  session.SelectPage(kAllSettingsPageID);
  EXPECT_EQ(shown, (std::vector<int32_t>{kWidth, kSpacing, kGuideColour, kRulers, kMargin}));
  EXPECT_EQ(session.PageOf(kMargin), kGeneralPage);

  // The indices are even because the next number is the same page's focused picture: page 310012
  // has 2, and 3 when focused. The id 310099 is none of the pages with a picture of their own and
  // gets 10.
  const std::pair<int32_t, int32_t> pictures[] = {{0, 0},  {310012, 2}, {310013, 12},
                                                  {310014, 6}, {310015, 8}, {310099, 10}};
  for (const auto& [page, picture] : pictures) EXPECT_EQ(TUserSettingsSession::PageImageIndex(page), picture) << page;
}

TEST_F(UserSettingsDialogTest, EditsAreStoredAsTheSettingsKeepThem) {
  TUserSettingsSession session(settings);
  // A colour keeps its low 24 bits under the colour-code byte.
  session.ApplyEdit(TDataInt(kGuideColour, static_cast<int32_t>(0xFF123456)));
  // The top byte FF is replaced by 10 while 123456 stays.
  EXPECT_EQ(static_cast<uint32_t>(IntOf(kGuideColour)), 0x10123456u);
  // A ticked switch is stored as the integer 1.
  session.ApplyEdit(TDataBool(kRulers, false));
  // The edit came in as a TDataBool, so the type of the stored value is checked besides its
  // number. Switching off comes first because the default is already 1, and a 0 can only come from
  // the edit.
  ASSERT_NE(dynamic_cast<const TDataInt*>(ValueOf(kRulers)), nullptr);
  EXPECT_EQ(IntOf(kRulers), 0);
  session.ApplyEdit(TDataBool(kRulers, true));
  EXPECT_EQ(IntOf(kRulers), 1);
  // A setting without a default and an unknown id take no edits.
  session.ApplyEdit(TDataInt(kNoDefault, 5));
  // An id outside the registry must simply be passed over. ValueOf cannot be asked about it, since
  // there is no property to look into.
  session.ApplyEdit(TDataInt(399999, 5));
  EXPECT_EQ(ValueOf(kNoDefault), nullptr);
  // Edits reach the session through the settings' relay while it lives.
  settings.EditValueChanged(TDataInt(kWidth, 300));
  EXPECT_EQ(IntOf(kWidth), 300);
}

TEST_F(UserSettingsDialogTest, CancelUndoesEveryEdit) {
  // The key is the setting's id in hexadecimal: 000493E1 is 300001, Width. The value is set before
  // the form opens, so the restore point holds 250 and not the default 210.
  settings.ParseUserSettings({"$000493E1=250"});
  {
    TUserSettingsFrm form(settings, Services());
    settings.EditValueChanged(TDataInt(kWidth, 400));
    settings.EditValueChanged(TDataFloat(kSpacing, 3.0f));
    EXPECT_EQ(IntOf(kWidth), 400) << "edits take effect at once";
    form.reject();
  }
  EXPECT_EQ(IntOf(kWidth), 250);
  // Spacing had no stored value when the dialog opened, so undoing takes the edited 3.0 away again
  // instead of storing the default 1.5.
  EXPECT_EQ(ValueOf(kSpacing), nullptr);
  // The hooks must be empty once the form is destroyed at the end of the block, or the next edit
  // would call into a dead dialog.
  EXPECT_FALSE(settings.OnEditValueChanged);
  EXPECT_FALSE(settings.OnGetEditValues);
  settings.EditValueChanged(TDataInt(kWidth, 1));  // no dialog: nothing happens
  EXPECT_EQ(IntOf(kWidth), 250);
}

// The program reads what it keeps of the settings (the unit of lengths,
// the view switches) at every edit, and the undone values after Cancel.
TEST_F(UserSettingsDialogTest, TheProgramReadsEachEditAndWhatCancelRestored) {
  settings.ParseUserSettings({"$000493E1=250"});
  std::vector<int32_t> widthsRead;
  TUserSettingsServices services = Services();
  services.ApplySettings = [&] { widthsRead.push_back(IntOf(kWidth)); };
  {
    TUserSettingsFrm form(settings, services);
    // Drops whatever was read while the form was being built, so that the list starts with the
    // first edit.
    widthsRead.clear();
    settings.EditValueChanged(TDataInt(kWidth, 400));
    EXPECT_EQ(widthsRead, std::vector<int32_t>{400});
    form.reject();
  }
  // The second entry comes from the undo and is already the restored value: the program must be
  // told after the settings are put back, not before.
  EXPECT_EQ(widthsRead, (std::vector<int32_t>{400, 250}));
}

TEST_F(UserSettingsDialogTest, AcceptSavesAndKeepsTheEdits) {
  TUserSettingsFrm form(settings, Services());
  EXPECT_EQ(ShownIDs(form), (std::vector<int32_t>{kWidth, kSpacing, kGuideColour, kRulers, kMargin}));
  settings.EditValueChanged(TDataInt(kWidth, 500));

  // The form asks through Confirm, which returns this flag. A refusal must stop before the file is
  // written and before the dialog closes.
  answer = false;
  form.AcceptSettings();
  EXPECT_EQ(questions, std::vector<std::string>{kSaveSettingsQuestion});
  EXPECT_NE(form.result(), QDialog::Accepted);
  EXPECT_EQ(IntOf(kWidth), 500) << "No keeps the dialog open with its edits";
  EXPECT_FALSE(std::filesystem::exists(temp / "Settings/user settings.znconfig"));

  answer = true;
  form.AcceptSettings();
  EXPECT_EQ(form.result(), QDialog::Accepted);
  EXPECT_TRUE(errors.empty());
  // The saved values are the new restore point: undoing leaves them.
  form.RestoreSettings();
  EXPECT_EQ(IntOf(kWidth), 500);

  // A second, independent registry reads the file back. Its default is 210, so 500 can only come
  // from the file.
  TUserSettings reread;
  Add(reread, kWidth, "Width", 0, "210");
  reread.LoadFromFile(temp / "Settings/user settings.znconfig");
  int32_t value = 0;
  EXPECT_TRUE(reread.ReadIntSetting(kWidth, value));
  EXPECT_EQ(value, 500);
}

TEST_F(UserSettingsDialogTest, SaveAsAndLoadRoundTrip) {
  TUserSettingsFrm form(settings, Services());
  settings.EditValueChanged(TDataInt(kWidth, 640));
  chosenFile = temp / "mine.znconfig";
  // A file already stands under the chosen name, so saving has to move its text to the .old file
  // before writing the new one.
  test::WriteTextFile(chosenFile, "previous");
  form.SaveSettingsAs();
  EXPECT_EQ(test::ReadTextFile(chosenFile + ".old"), "previous");

  form.FactoryDefaults();
  // The stored value is gone before the load, so the 640 read afterwards must come from the file.
  EXPECT_EQ(ValueOf(kWidth), nullptr);
  form.LoadSettings();
  EXPECT_EQ(IntOf(kWidth), 640);

  // A file that cannot be read changes nothing.
  chosenFile = temp / "missing.znconfig";
  form.LoadSettings();
  EXPECT_EQ(IntOf(kWidth), 640);
  // A file that cannot be written is reported.
  chosenFile = temp.Path();
  form.SaveSettingsAs();
  // The chosen name is the temporary folder itself, which cannot be written as a file. The
  // comparison covers the whole list, so it also shows that the failed load before it reported
  // nothing.
  EXPECT_EQ(errors, std::vector<std::string>{kSaveSettingsError + temp.Path()});
}

TEST_F(UserSettingsDialogTest, ChoosingAPageShowsItsSettings) {
  TUserSettingsFrm form(settings, Services());
  ASSERT_EQ(form.PageList().count(), 3);
  // Row 2 is the Text page, after the entry for all settings and General.
  form.PageList().setCurrentRow(2);
  EXPECT_EQ(ShownIDs(form), (std::vector<int32_t>{kSpacing, kRulers}));
  bool ticked = false;
  EXPECT_TRUE(form.Inspector().GetDataList()->Find(kRulers)->GetBool(ticked) && ticked)
      << "a switch stored as 1 shows as a ticked box";
  // The settings' relay must hand out the very list the grid shows, not a copy, hence the
  // comparison of pointers.
  EXPECT_EQ(settings.GetEditValues(), form.Inspector().GetDataList());
}

// Crashes: the new list is published while the grid's editor is still
// submitting the typed value. Enable once the republication is deferred.
TEST_F(UserSettingsDialogTest, TypingInTheGridChangesTheSetting) {
  TUserSettingsFrm form(settings, Services());
  form.show();
  form.Inspector().SetCurrentProp(form.Inspector().FindPublishedProp(kWidth));
  auto* editor = dynamic_cast<TSpinEditCtrl*>(form.Inspector().Editor());
  ASSERT_NE(editor, nullptr);
  test::Type(*editor, "320");
  EXPECT_EQ(IntOf(kWidth), 320);
  int32_t shown = 0;
  EXPECT_TRUE(form.Inspector().GetDataList()->Find(kWidth)->GetInt(shown));
  EXPECT_EQ(shown, 320) << "the grid shows the stored value again";
}

// The shipped lengths and text size are kept in millimetres and read and
// typed in the user's unit, as every other length of the program.
TEST(ShippedSettings, LengthsReadAndTakeTheUsersUnit) {
  // Declared before the settings and the form because both are given its address and must not
  // outlive it.
  TWorkSpace space;
  TUserSettings settings(nullptr, nullptr, nullptr, &space);
  const auto store = LoadToolStoreText(zn::test::TestDataDir() + "/../../data/gui/GuiSettings.txt");
  ASSERT_NE(store, nullptr);
  LoadSettingComponents(*store, nullptr, settings.Registry());
  settings.Registry().IndexProps();
  // The text of a setting's default value, as the grid draws it.
  const auto shown = [&](int32_t id) -> std::string {
    // A missing property or formatter gives a readable text, so a wrong id fails the comparison
    // below instead of crashing the test.
    const TProperty* prop = settings.Registry().FindProp(id);
    const TRef<IPropFormatter> formatter = settings.Registry().GetPropFormatter(id);
    if (!prop || !formatter) return "no formatter";
    return formatter->GetValueText(prop->DefaultValue.get(), prop);
  };
  struct TShown {
    uint8_t Unit;
    int32_t ID;
    const char* Text;
  };
  // The lengths follow the unit: 210 mm / 25.4 is 8.268 in and 297 mm / 25.4 is 11.693 in. The
  // text size 300017 reads in points whichever unit is set.
  const TShown cases[] = {
      {kUnitMillimeters, 300001, "210.000 mm"}, {kUnitMillimeters, 300002, "297.000 mm"},
      {kUnitMillimeters, 300020, "5.000 mm"},   {kUnitMillimeters, 300021, "15.000 mm"},
      {kUnitMillimeters, 300017, "56.7 pt"},    {kUnitInches, 300001, "8.268 in"},
      {kUnitInches, 300002, "11.693 in"},       {kUnitInches, 300017, "56.7 pt"},
  };
  for (const TShown& c : cases) {
    space.SetUnitType(c.Unit);
    EXPECT_EQ(shown(c.ID), c.Text) << c.ID << " in unit " << int(c.Unit);
  }

  // Ten inches typed in the grid are kept as 254 millimetres.
  TUserSettingsServices services;
  services.WorkSpace = &space;
  TUserSettingsFrm form(settings, services);
  form.show();
  // The unit is set before the property becomes current, so the editor opens in inches and the
  // typed 10 means 10 * 25.4 = 254 mm.
  space.SetUnitType(kUnitInches);
  form.Inspector().SetCurrentProp(form.Inspector().FindPublishedProp(300001));
  auto* editor = dynamic_cast<TSpinEditCtrl*>(form.Inspector().Editor());
  ASSERT_NE(editor, nullptr);
  test::Type(*editor, "10");
  float width = 0;
  ASSERT_TRUE(settings.ReadFloatSetting(300001, width));
  EXPECT_NEAR(width, 254.0f, 1e-3f);
  // A page of no width is refused.
  test::Type(*editor, "0");
  // The refused 0 must leave the earlier 254 in place, neither storing zero nor clearing the
  // setting.
  ASSERT_TRUE(settings.ReadFloatSetting(300001, width));
  EXPECT_NEAR(width, 254.0f, 1e-3f);
  form.reject();
}

// An empty spool folder setting shows the folder that will be used, greyed
// in its row and as its field's placeholder, and stays empty.
TEST(ShippedSettings, AnEmptySpoolFolderShowsTheFolderUsedWithoutStoringIt) {
  constexpr int32_t kOutputPage = 310014, kCutSpoolFolder = 300070, kCutSpooler = 300072;
  const std::string used = "/home/user/.local/share/Cutfiles/";
  TUserSettings settings;
  const auto store = LoadToolStoreText(zn::test::TestDataDir() + "/../../data/gui/GuiSettings.txt");
  ASSERT_NE(store, nullptr);
  LoadSettingComponents(*store, nullptr, settings.Registry());
  settings.Registry().IndexProps();
  TUserSettingsServices services;
  // An empty answer means that nothing stands in for the empty setting. The spooler row gets that
  // answer and serves as the counterexample to the folder row.
  services.EmptySettingMeaning = [&](int32_t id) { return id == kCutSpoolFolder ? used : std::string(); };
  TUserSettingsFrm form(settings, services);
  form.resize(900, 600);
  form.show();
  for (int row = 0; row < form.PageList().count(); ++row)
    if (form.PageList().item(row)->data(kSettingsPageIDRole).toInt() == kOutputPage) form.PageList().setCurrentRow(row);
  TLocalPropertyInspector& grid = form.Inspector();
  TPublishedProp* folder = grid.FindPublishedProp(kCutSpoolFolder);
  TPublishedProp* spooler = grid.FindPublishedProp(kCutSpooler);
  ASSERT_TRUE(folder && spooler) << "the Output page";
  EXPECT_EQ(grid.EmptyText(*folder), used);
  EXPECT_EQ(grid.EmptyText(*spooler), "") << "no folder meant";

  // The row's value cell is not blank: the folder is drawn there.
  grid.SetCurrentProp(spooler);
  const QRect cell = grid.visualRect(grid.indexFromItem(grid.ItemOf(folder), 1));
  const QImage shot = grid.viewport()->grab(cell).toImage();
  // The pixel at the right edge, halfway down, serves as the background colour; pixels that differ
  // from it count as drawn text.
  const QRgb back = shot.pixel(shot.width() - 1, shot.height() / 2);
  int drawn = 0;
  for (int y = 0; y < shot.height(); ++y)
    for (int x = 0; x < shot.width(); ++x) drawn += shot.pixel(x, y) != back;
  EXPECT_GT(drawn, 20) << "the folder used is shown";

  grid.SetCurrentProp(folder);
  auto* field = qobject_cast<QLineEdit*>(grid.Editor());
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(field->text(), "");
  EXPECT_EQ(field->placeholderText().toStdString(), used);
  // Starts with a text that is not empty, so the empty result must have been written by the read.
  std::string stored = "unread";
  EXPECT_TRUE(settings.ReadStringSetting(kCutSpoolFolder, stored));
  EXPECT_EQ(stored, "") << "the folder used is not stored";
  form.reject();
}

// Page pictures of one flat colour each: the red channel tells which.
class TPagePictures final : public IIconResources {
 public:
  // Red runs from 5 for picture 0 to 135 for picture 13, a different value for each index, so one
  // pixel is enough to tell which picture was drawn.
  static QRgb ColourOf(int32_t index) { return qRgb(10 * index + 5, 90, 40); }
  QImage LoadIcon(const std::string& name, int32_t size) const override {
    for (int32_t i = 0; i < 14; ++i)
      if (name == SettingsPagePictureName(i)) {
        QImage picture(size, size, QImage::Format_ARGB32);
        picture.fill(ColourOf(i));
        return picture;
      }
    // A name that is none of the fourteen page pictures gives a null image.
    return {};
  }
};

TEST_F(UserSettingsDialogTest, PageCellsShowPictureNameAndFocusFrame) {
  const TPagePictures pictures;
  TUserSettingsServices services = Services();
  services.Icons = &pictures;
  TUserSettingsFrm form(settings, services);
  QListWidget& pages = form.PageList();
  EXPECT_EQ(pages.sizeHintForRow(0), kSettingsPageHeight);
  // Calls the list's delegate directly on a white image, without showing the form. Focus is passed
  // as State_Selected, and the width of 150 puts the cell's centre at column 75.
  auto cell = [&](int row, bool focused) {
    QImage image(150, kSettingsPageHeight, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QStyleOptionViewItem option;
    option.rect = image.rect();
    option.state = focused ? QStyle::State_Selected : QStyle::State_None;
    option.font = pages.font();
    option.palette = pages.palette();
    pages.itemDelegate()->paint(&painter, option, pages.model()->index(row, 0));
    return image;
  };
  const QRgb frame = qRgb(0, 128, 255);
  // Picture is the page's even index, plus one when focused: General gives 2 and 3.
  struct Case {
    int Row;
    bool Focused;
    int32_t Picture;
  };
  // Row 0 is "All Settings", row 1 the General page (310012).
  for (const Case& c : {Case{0, false, 0}, Case{0, true, 1}, Case{1, false, 2}, Case{1, true, 3}}) {
    const QImage image = cell(c.Row, c.Focused);
    const std::string name = "row " + std::to_string(c.Row) + (c.Focused ? " focused" : "");
    // The picture, centred, its top 12 pixels below the cell's.
    EXPECT_EQ(image.pixel(75, kSettingsPagePictureTop + 24), TPagePictures::ColourOf(c.Picture)) << name;
    // Column 75 - 24 = 51 in the top row still belongs to the picture, while the row above it and
    // column 75 + 24 = 99 do not, so the picture spans columns 51 to 98, 48 pixels.
    EXPECT_EQ(image.pixel(75 - 24, kSettingsPagePictureTop), TPagePictures::ColourOf(c.Picture)) << name;
    EXPECT_NE(image.pixel(75, kSettingsPagePictureTop - 1), TPagePictures::ColourOf(c.Picture)) << name;
    EXPECT_NE(image.pixel(75 + 24, kSettingsPagePictureTop + 24), TPagePictures::ColourOf(c.Picture)) << name;
    // The frame lies 2 and 3 pixels inside the focused cell only.
    for (const int inset : {2, 3}) {
      // Comparing with c.Focused tests both ways at once: the frame must be there in a focused
      // cell and absent in any other. Column 149 - inset is the mirror image in a cell 150 wide.
      EXPECT_EQ(image.pixel(inset, 45) == frame, c.Focused) << name << " inset " << inset;
      EXPECT_EQ(image.pixel(149 - inset, 45) == frame, c.Focused) << name << " inset " << inset;
      EXPECT_EQ(image.pixel(75, inset) == frame, c.Focused) << name << " inset " << inset;
    }
    // At 4 pixels inside the frame has ended, which makes it two pixels thick.
    EXPECT_NE(image.pixel(4, 45), frame) << name;
    // The name is written below the picture.
    int dark = 0;
    // Dark pixels stand for the written name; columns 20 to 129 leave out the frame's side lines.
    for (int y = kSettingsPageNameTop; y < kSettingsPageHeight; ++y)
      for (int x = 20; x < 130; ++x) dark += qGray(image.pixel(x, y)) < 128;
    EXPECT_GT(dark, 5) << name;
  }

  // Without pictures the cells show their names alone.
  const TSettingsPageDelegate plain(nullptr);
  QImage image(150, kSettingsPageHeight, QImage::Format_ARGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  QStyleOptionViewItem option;
  option.rect = image.rect();
  plain.paint(&painter, option, pages.model()->index(0, 0));
  // The spot where a picture's centre would be keeps the white it was filled with.
  EXPECT_EQ(image.pixel(75, kSettingsPagePictureTop + 24), qRgb(255, 255, 255));
}

TEST(SettingsPagePictures, EveryPageHasItsTwoPicturesInTheProgramData) {
  const TIconFolder icons(zn::test::TestDataDir() + "/../../data/icons");
  for (const int32_t page : {kAllSettingsPageID, 310012, 310013, 310014, 310015, 310099})
    for (const int32_t focused : {0, 1}) {
      // Adding 0 or 1 to the page's index picks the plain or the focused picture, so an odd index
      // from PageImageIndex would break the pairs.
      const std::string name = SettingsPagePictureName(TUserSettingsSession::PageImageIndex(page) + focused);
      EXPECT_EQ(icons.LoadIcon(name, kSettingsPagePictureSize).size(),
                QSize(kSettingsPagePictureSize, kSettingsPagePictureSize))
          << name;
    }
}

}  // namespace
}  // namespace zn
