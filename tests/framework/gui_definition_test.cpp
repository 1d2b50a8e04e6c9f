/*
 * Loads GUI definitions from ini files and checks what reaches the builder. An ini section names
 * data files by numbered keys; the loader reads each file it finds and passes the result to a
 * builder, here a fake that turns the calls into a log. Data files must be in the temporary folder
 * before the load, because the ini names them relative to its own folder. The final test skips the
 * ini and hands one parsed store straight to the property and setting loaders.
 */
#include "framework/gui_def/gui_definition.h"

#include <gtest/gtest.h>

#include "foundation/assertion.h"
#include "foundation/component_text.h"
#include "framework/gui_def/property_store_loader.h"
#include "framework/gui_def/tool_store_io.h"
#include "framework/properties/prop_registry.h"
#include "framework/settings/user_settings.h"
#include "framework/translation/translator.h"
#include "support/temp_folder.h"

namespace zn {
namespace {

// Records what the loader feeds, in order.
class TDefinitionFakeBuilder : public IGuiDefinitionBuilder {
 public:
  std::string ProductDisplayName() const override { return product; }
  void SetProductDisplayName(const std::string& name) override { product = name; }
  TToolShortCutlist& ShortCuts() override { return shortCuts; }
  // at(0) throws on an empty list, so these entries need a file with at least one line.
  void LoadContexts(const std::vector<std::string>& lines) override { log.push_back("contexts " + lines.at(0)); }
  void BuildContextIndex() override { log.push_back("index"); }
  void LoadContextHelp(const std::vector<std::string>& lines) override { log.push_back("help " + lines.at(0)); }
  void LoadPropertyStore(TToolComponentStore& store) override { log.push_back("props " + store.ContentName); }
  void LoadSettingStore(TToolComponentStore& store) override { log.push_back("settings " + store.ContentName); }
  // Null unless a test sets it, so most loads here run without user settings.
  TUserSettings* UserSettings() override { return settings; }
  std::string UserSettingsFileName() const override { return settingsFile; }
  void BuildFromStore(TToolComponentStore& store) override {
    // The store's own name is logged as well because it differs by source: a text store keeps the
    // name from its file, a binary or packed one arrives under a Part_ name.
    log.push_back("tools " + store.Name + " " + store.ContentName);
  }

  std::string product = "Zantrel";
  TToolShortCutlist shortCuts;
  TUserSettings* settings = nullptr;
  std::string settingsFile;
  std::vector<std::string> log;
};

// StoreText("P", "texts") gives an object P whose ContentName is 'texts'. The children go in
// unchanged just before the closing "end", so they must be whole lines with their own line ends.
std::string StoreText(std::string_view name, std::string_view content, std::string_view children = "") {
  return "object " + std::string(name) + ": TToolComponentStore\n  ContentName = '" + std::string(content) + "'\n" +
         std::string(children) + "end\n";
}

class GuiDefinitionTest : public ::testing::Test {
 protected:
  void Write(const std::string& name, const std::string& text) { test::WriteTextFile(folder / name, text); }
  // A second call overwrites gui.ini but does not clear the builder's log, which goes on growing.
  void Load(const std::string& ini) {
    Write("gui.ini", ini);
    LoadGuiDefinition(folder / "gui.ini", builder);
  }

  test::TTempFolder folder;
  TDefinitionFakeBuilder builder;
};

TEST_F(GuiDefinitionTest, FeedsTheSectionsInOrderAndSkipsWhatIsMissing) {
  Write("keys1.txt", "$4053=10123\n");
  Write("keys2.txt", "$4053=10050\r\n$404F=10122\r\n");
  Write("ctx1.txt", "first\n");
  Write("ctx2.txt", "second\n");
  Write("help.txt", "$01000001=Help\n");
  Write("props.txt", StoreText("P", "texts"));
  Write("set.txt", StoreText("S", "options"));
  Write("main.txt", StoreText("Main", "menu"));
  Write("three.txt", StoreText("Three", "third"));
  // G02 of the contexts names a file that was never written, and the entries around it still load.
  // The tools section has no G02 at all, which is skipped too, while G04 lies beyond Count=3 and
  // is ignored although its file exists.
  Load("[GUI_ID]\nProductName=Sign Studio\n"
       "[GUI_ShortCuts]\nCount=2\nG01=keys1.txt\nG02=keys2.txt\n"
       "[GUI_Contexts]\nCount=3\nG01=ctx1.txt\nG02=nowhere.txt\nG03=ctx2.txt\n"
       "[GUI_ContextHelp]\nCount=1\nG01=help.txt\n"
       "[GUI_Properties]\nCount=1\nG01=props.txt\n"
       "[GUI_SettingProps]\nCount=1\nG01=set.txt\n"
       "[GUI_Tools]\nCount=3\nG01=main.txt\nG03=three.txt\nG04=main.txt\n");
  EXPECT_EQ(builder.product, "Sign Studio");
  EXPECT_EQ(builder.log, (std::vector<std::string>{"contexts first", "contexts second", "index", "help $01000001=Help",
                                                   "props texts", "settings options", "tools Main menu",
                                                   "tools Three third"}));
  // Key 0x4053 stands in both files and both entries are kept, which makes three with 0x404F. The
  // lookup then answers 10050 from the second file, not 10123 from the first.
  ASSERT_EQ(builder.shortCuts.GetCount(), 3);
  EXPECT_EQ(builder.shortCuts.GetItem(builder.shortCuts.FindByKey(0x4053))->ToolID, 10050);
}

// The ini names only .txt files; the loader looks for .bui.lz and .bui files of the same base name
// first. X has all three forms and loads packed, Y has two and loads binary, Z has only its text.
TEST_F(GuiDefinitionTest, AToolEntryPrefersThePackedThenTheBinaryForm) {
  Write("x.txt", StoreText("X", "text form"));
  Write("x.bui", ToolStoreToBinary(*ToolStoreFromText(StoreText("X", "binary form"))));
  Write("x.bui.lz", ToolStoreToPacked(*ToolStoreFromText(StoreText("X", "packed form"))));
  Write("y.txt", StoreText("Y", "text form"));
  Write("y.bui", ToolStoreToBinary(*ToolStoreFromText(StoreText("Y", "binary form"))));
  Write("z.txt", StoreText("Z", "text form"));
  Load("[GUI_Tools]\nCount=3\nG01=x.txt\nG02=y.txt\nG03=z.txt\n");
  // The context index is built even though the ini has no contexts section.
  EXPECT_EQ(builder.log, (std::vector<std::string>{"index", "tools Part_1 packed form", "tools Part_2 binary form",
                                                   "tools Z text form"}));
}

// An object of class TForm reads without error but gives the builder no tools call. A string given
// for Tag makes the reading itself fail, and that error leaves the loader instead of being skipped
// like a missing file.
TEST_F(GuiDefinitionTest, AStoreOfAnotherClassBuildsNothingAndADamagedOneStopsTheLoading) {
  Write("form.txt", "object F: TForm\nend\n");
  Load("[GUI_Tools]\nCount=1\nG01=form.txt\n");
  EXPECT_EQ(builder.log, std::vector<std::string>{"index"});
  EXPECT_EQ(builder.product, "Zantrel");

  Write("bad.txt", "object B: TToolComponentStore\n  Tag = 'x'\nend\n");
  // Written without Load, so that the expected exception can only come from the loader call.
  Write("gui.ini", "[GUI_Tools]\nCount=1\nG01=bad.txt\n");
  EXPECT_THROW(LoadGuiDefinition(folder / "gui.ini", builder), EReadError);
}

// Count is the largest 32-bit signed number, so trying each number up to it would mean over two
// billion lookups. The one key present, G1000000, lies within the count and must still be found.
TEST_F(GuiDefinitionTest, AHugeCountAsksOnlyForKeysThatAreThere) {
  Write("t.txt", StoreText("T", "far"));
  Load("[GUI_Tools]\nCount=2147483647\nG1000000=t.txt\n");
  EXPECT_EQ(builder.log, (std::vector<std::string>{"index", "tools T far"}));
  // Keys are padded to two digits, and longer numbers keep all of theirs.
  EXPECT_EQ(GuiFileKey(1), "G01");
  EXPECT_EQ(GuiFileKey(100), "G100");
}

// The file's key is the property number in eight hex digits: 0x493E1 is 300001. The stored 12
// differs from the default 5, so reading 12 proves that the file was used.
TEST_F(GuiDefinitionTest, ReadsTheUserSettingsFileAfterTheSettingStores) {
  TUserSettings settings;
  TPropStoreData data;
  data.PID = 300001;
  data.DefStr = "5";
  settings.Registry().RegisterProp(std::make_unique<TProperty>(300001, "Width", "", "", &data));
  builder.settings = &settings;
  builder.settingsFile = folder / "user.txt";
  Write("user.txt", "$000493E1=12\n");
  Load("");
  int32_t value = 0;
  EXPECT_TRUE(settings.ReadIntSetting(300001, value));
  EXPECT_EQ(value, 12);
}

TEST(PropertyStoreLoader, StoresTextsAndRegistersProperties) {
  const auto store = ToolStoreFromText(R"(object P: TToolComponentStore
  object A: TActionText
    ActionID = 500101
    TextData.Name = 'New'
    TextData.Caption = '&New'
    TextData.Hint = 'New document'
  end
  object T: TActionText
    ActionID = 10123
    Catagory = tcTool
    TextData.Caption = 'Save'
  end
  object W: TPropItem
    PropData.PID = 100104
    PropData.PropType = ptSize
    TextData.Name = 'Width'
    GenericEditor = gpeSizeSpin
    ItemText = 'a,b'
    FormatMsk = 'The width'
  end
end
)");
  TTranslator texts;
  TPropRegistry registry;
  LoadPropertyComponents(*store, &texts, registry);
  // The last argument of the key picks the part of the text: 2 is the caption, 3 the hint, 6 the
  // item text and 7 the format mask. The first object names no category and lands under tcAction,
  // while the second asks for tcTool.
  EXPECT_EQ(texts.GetText(MakeTextKey(500101, tcAction, 2), "?"), "&New");
  EXPECT_EQ(texts.GetText(MakeTextKey(500101, tcAction, 3), "?"), "New document");
  EXPECT_EQ(texts.GetText(MakeTextKey(10123, tcTool, 2), "?"), "Save");
  EXPECT_EQ(texts.GetText(MakeTextKey(100104, tcProperty, 6), "?"), "a,b");
  EXPECT_EQ(texts.GetText(MakeTextKey(100104, tcProperty, 7), "?"), "The width");
  const TProperty* width = registry.FindProp(100104);
  ASSERT_NE(width, nullptr);
  // The property has no caption in the store, so its name serves. The editor gpeSizeSpin becomes
  // number 401, and the item text 'a,b' is split at the comma into two items.
  EXPECT_EQ(width->Caption, "Width");
  EXPECT_EQ(width->EditorID, 401);
  EXPECT_EQ(width->Items, (std::vector<std::string>{"a", "b"}));

  // The property loader insists on a translator; the setting loader below accepts null.
  EXPECT_THROW(LoadPropertyComponents(*store, nullptr, registry), EAssertionFailed);

  // A fresh registry, so the count comes from this load alone: of the three objects only the
  // TPropItem registers a property.
  TPropRegistry settingsRegistry;
  LoadSettingComponents(*store, nullptr, settingsRegistry);
  EXPECT_EQ(settingsRegistry.GetPropCount(), 1);
}

}  // namespace
}  // namespace zn
