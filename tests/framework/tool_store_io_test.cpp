/*
 * Carries one sample store through its text, binary and packed forms, in memory and through files.
 * Writing back the same text is the measure of a lossless trip. The failure tests draw a line
 * between two outcomes: an absent file or a root that is no tool store gives null, while broken
 * content throws.
 */
#include "framework/gui_def/tool_store_io.h"

#include <gtest/gtest.h>

#include "foundation/read_error.h"
#include "support/temp_folder.h"

namespace zn {
namespace {

// Compared character by character with the written text, so it must already look as the writer
// leaves it: its property order, no values at their defaults, a newline at the end. The paired
// entries of the property item have to agree as well. GenericEditor, GenericFormatter and
// GenericAtts overwrite the ids and low attribute bits read before them, so a different EditorID
// above would not survive the trip.
constexpr std::string_view kStore = R"(object MenuStore: TToolComponentStore
  ContentName = 'Menus'
  object FileNew: TActionBtnData
    Tool_ID = 20101
    ParentTID = 20100
    ContextID = 16777300
    PosNo = 1
    GroupNo = 257
    ToolText.Caption = '&New'#8230
    ToolText.Hint = 'New|Starts a new document'
    ToolIcon.Size = 16
    ToolIcon.Pic = 'ICON_INFO'
    ToolIcon.Pic_Gray = 'ICON_NO'
    SlotType = stMainMenu
    SlotNo = 3
    BtnStyle = hbsIconAboveText
    ThemeCtrlOptions = [tcoDoubleRow]
    ActionID = 500101
  end
  object Panel: TFlyoutPanelData
    Tool_ID = 10021
    ParentTID = 10020
    RowCount = 2
    Vertical = True
    EditStyle = ecsTextAbove
  end
  object Width: TPropItem
    PropData.PID = 100104
    PropData.Attributes = 2
    PropData.FormatID = 11
    PropData.EditorID = 401
    PropData.Increment = 0.5
    PropData.MaxValue = 1000.0
    PropData.PropType = ptSize
    TextData.Caption = 'Width'
    GenericAtts = [gpaMaster]
    GenericEditor = gpeSizeSpin
    GenericFormatter = gpfSize
    FormatMsk = '0.00'
  end
end
)";

TEST(ToolStoreIO, AStoreGoesThroughEveryFormAndWritesBackTheSameText) {
  const auto store = ToolStoreFromText(kStore);
  ASSERT_NE(store, nullptr);
  const std::string text = ToolStoreToText(*store);
  EXPECT_EQ(text, kStore);
  // Both copies start from the store that was read, and writing them as text shows a loss in
  // either form.
  for (const auto& again : {ToolStoreFromBinary(ToolStoreToBinary(*store)), ToolStoreFromPacked(ToolStoreToPacked(*store))}) {
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(ToolStoreToText(*again), text);
  }
}

TEST(ToolStoreIO, FilesLoadInTheirFormAndMissingOrForeignOnesGiveNothing) {
  test::TTempFolder folder;
  const auto store = ToolStoreFromText(kStore);
  // The byte order mark in front must be skipped, or the first word would not be recognised.
  test::WriteTextFile(folder / "menu.txt", "\xEF\xBB\xBF" + std::string(kStore));
  test::WriteTextFile(folder / "menu.bui", ToolStoreToBinary(*store));
  test::WriteTextFile(folder / "menu.bui.lz", ToolStoreToPacked(*store));
  test::WriteTextFile(folder / "form.txt", "object Form1: TForm\n  Caption = 'x'\nend\n");
  test::WriteTextFile(folder / "item.txt", "object A: TActionText\nend\n");

  for (const auto& loaded : {LoadToolStoreText(folder / "menu.txt"), LoadToolStoreBinary(folder / "menu.bui"),
                             LoadToolStorePacked(folder / "menu.bui.lz")}) {
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->Name, "MenuStore");
    EXPECT_EQ(loaded->Components().size(), 3u);
  }
  EXPECT_EQ(LoadToolStoreText(folder / "none.txt"), nullptr);
  EXPECT_EQ(LoadToolStoreBinary(folder / "none.bui"), nullptr);
  EXPECT_EQ(LoadToolStorePacked(folder / "none.bui.lz"), nullptr);
  EXPECT_EQ(LoadToolStoreText(folder / "form.txt"), nullptr);
  // A known component, but not a store, so it counts as foreign too.
  EXPECT_EQ(LoadToolStoreText(folder / "item.txt"), nullptr);
}

TEST(ToolStoreIO, MalformedStoresFailWithTheReadersError) {
  EXPECT_THROW(ToolStoreFromText("object S: TToolComponentStore\n  Tag = \nend"), EParserError);
  // Inside a store an unknown class is an error, unlike the unknown root class of a foreign file.
  EXPECT_THROW(ToolStoreFromText("object S: TToolComponentStore\n object B: TFancyButton\n end\nend"), EReadError);
  EXPECT_THROW(ToolStoreFromBinary("TPF0"), EReadError);
  EXPECT_THROW(ToolStoreFromPacked("not zlib at all"), EReadError);
  const auto store = ToolStoreFromText(kStore);
  const std::string packed = ToolStoreToPacked(*store);
  // Cut in half, the data still begins correctly, so the error has to come from its missing end.
  EXPECT_THROW(ToolStoreFromPacked(packed.substr(0, packed.size() / 2)), EReadError);
}

}  // namespace
}  // namespace zn
