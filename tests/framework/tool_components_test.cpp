/*
 * Builds tool components from their text form or by hand, checks the fields they end up with, and
 * checks which properties are written back. Reading follows the order of the text, so a later
 * property can overwrite what an earlier one stored, and some of the expected numbers rest on
 * that. Tests that need a whole store go through one helper, which yields null when the root is of
 * another class.
 */
#include "framework/gui_def/tool_components.h"

#include <gtest/gtest.h>

#include <string>

#include "foundation/read_error.h"

namespace zn {
namespace {

// The cast only borrows, so a root of another class is still freed by its first owner. The release
// comes after the cast has succeeded and leaves the new pointer as the single owner.
std::unique_ptr<TToolComponentStore> StoreFromText(std::string_view text) {
  std::unique_ptr<TComponent> component = ComponentFromText(text, ToolComponentFactory());
  auto* store = dynamic_cast<TToolComponentStore*>(component.get());
  if (!store) return nullptr;
  component.release();
  return std::unique_ptr<TToolComponentStore>(store);
}

TEST(PropItem, GenericEditorAndFormatterSetTheIdsOfThePropertyData) {
  struct Case {
    TGenericPropEditor Editor;
    int32_t EditorID;
  };
  for (const Case& c : {Case{gpeString, 100}, Case{gpeStringBtn, 101}, Case{gpeInteger, 200}, Case{gpeIntSpin, 201},
                        Case{gpeIntSS, 203}, Case{gpeFloatSlide, 302}, Case{gpeSize, 400}, Case{gpeSizeSS, 403},
                        Case{gpeBoolean, 500}, Case{gpeList, 600}, Case{gpeDynList, 700}, Case{gpeBtnEdit, 701},
                        Case{gpeCustom, 77}}) {
    // The property data goes in before the editor, because choosing an editor writes its id into
    // that data. gpeCustom writes none, so the 77 set beforehand stays.
    TPropItem item;
    TPropStoreData data;
    data.EditorID = 77;
    item.SetPropData(data);
    item.SetGenericEditor(c.Editor);
    EXPECT_EQ(item.PropData().EditorID, c.EditorID) << kGenericPropEditorNames[c.Editor];
  }
  for (int32_t f = gpfCustom; f <= gpfBoolean; ++f) {
    TPropItem item;
    TPropStoreData data;
    data.FormatID = 99;
    item.SetPropData(data);
    item.SetGenericFormatter(static_cast<TGenericPropFormatter>(f));
    // A formatter's id is its ordinal plus 9, so ordinal 2 gives 11; gpfCustom keeps the 99 stored
    // before.
    EXPECT_EQ(item.PropData().FormatID, f == gpfCustom ? 99 : 9 + f) << kGenericPropFormatterNames[size_t(f)];
  }
}

TEST(PropItem, GenericAttributesAreTheLowFiveBitsOfTheAttributes) {
  TPropItem item;
  TPropStoreData data;
  // 0x125 is 0x120 above the low five bits and 0x05 within them. Setting the generic attributes
  // replaces only the low part: 0x120 | 0x18 gives 0x138.
  data.Attributes = 0x125;
  item.SetPropData(data);
  EXPECT_EQ(item.GenericAtts(), 0x05u);
  item.SetGenericAtts((1u << gpaNoSave) | (1u << gpaHidden));
  EXPECT_EQ(item.PropData().Attributes, 0x138);
}

TEST(ToolComponents, ReadFromTheTextFormInStreamOrder) {
  const auto store = StoreFromText(R"(object GuiStore: TToolComponentStore
  OldCreateOrder = False
  OnCreate = DataModuleCreate
  ContentName = 'Main menu'
  object Prop100104: TPropItem
    PropData.PID = 100104
    PropData.EditorID = 5
    PropData.Attributes = 96
    TextData.Caption = 'Width'
    GenericAtts = [gpaAdvanced, gpaHidden]
    GenericEditor = gpeIntSpin
    ItemText = 'a,b'
  end
  object Weld: TActionText
    ActionID = 500206
    TextData.Name = 'Weld'
    TextData.Caption = '&Weld'
  end
  object FileMenu: TDropDownBtnData
    Tag = 1
    Tool_ID = 20100
    ParentTID = 10040
    ToolText.Caption = '&File'
    ToolIcon.Size = 16
    ToolIcon.Pic = 'OM_Group'
    SlotType = stMainMenu
    SlotNo = 3
    ThemeCtrlOptions = [tcoNoCheckDraw]
    DefClick = True
  end
end)");
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->Name, "GuiStore");
  EXPECT_EQ(store->OnCreate, "DataModuleCreate");
  EXPECT_EQ(store->ContentName, "Main menu");
  ASSERT_EQ(store->Components().size(), 3u);

  const auto& prop = dynamic_cast<const TPropItem&>(*store->Components()[0]);
  EXPECT_EQ(prop.PropData().PID, 100104);
  // The text stores 5 first, then GenericEditor = gpeIntSpin replaces it with 201.
  EXPECT_EQ(prop.PropData().EditorID, 201);
  // 96 is 0x60 and leaves the low five bits clear, so GenericAtts brings in 0x11 and the sum is
  // 0x71.
  EXPECT_EQ(prop.PropData().Attributes, 96 | 0x11);
  EXPECT_EQ(prop.TextData.Caption, "Width");
  EXPECT_EQ(prop.ItemText, "a,b");

  const auto& action = dynamic_cast<const TActionText&>(*store->Components()[1]);
  EXPECT_EQ(action.ActionID, 500206);
  // The text does not mention the category, so this is the default of the class.
  EXPECT_EQ(action.Catagory, tcAction);
  EXPECT_EQ(action.TextData.Caption, "&Weld");

  const auto& menu = dynamic_cast<const TDropDownBtnData&>(*store->Components()[2]);
  EXPECT_EQ(menu.Tag, 1);
  EXPECT_EQ(menu.Tool_ID, 20100);
  EXPECT_EQ(menu.ParentTID, 10040);
  EXPECT_EQ(menu.SlotType, stMainMenu);
  EXPECT_EQ(menu.ToolIconNames.Size, 16);
  EXPECT_EQ(menu.ToolIconNames.Names[isNormal], "OM_Group");
  EXPECT_EQ(menu.ThemeCtrlOptions, 1u << tcoNoCheckDraw);
  EXPECT_TRUE(menu.DefClick);
}

TEST(ToolComponents, RefuseUnknownPropertiesAndBadValues) {
  for (const char* property :
       {"Colour = 1", "SlotType = stNowhere", "SlotType = 3", "SlotNo = 'x'", "SlotNo = 4294967296",
        "DefClick = Maybe", "ThemeCtrlOptions = [tcoWide]", "ToolText.Colour = 'x'", "ToolText = 'x'"}) {
    // Each property lands in an otherwise valid button, so the refusal can only come from that
    // line. 4294967296 is 2^32, one more than 32 bits can hold, and an enumeration is accepted by
    // name but not by number.
    const std::string text = std::string("object S: TToolComponentStore\n object B: TDropDownBtnData\n  ") + property +
                             "\n end\nend";
    EXPECT_THROW(StoreFromText(text), EReadError) << property;
  }
  EXPECT_THROW(StoreFromText("object S: TToolComponentStore\n object T: TToolComponentStore\n end\nend"),
               EReadError);
  // Names must be unique within a store, even between components of different classes.
  EXPECT_THROW(StoreFromText("object S: TToolComponentStore\n object A: TActionText\n end\n"
                             " object A: TPropItem\n end\nend"),
               EReadError);
}

TEST(ToolComponents, WriteOnlyWhatDiffersFromTheDefaultsAndAlwaysTheToolIds) {
  TActionBtnData button;
  button.ActionID = 500101;
  button.ToolText.Caption = "&New";
  std::vector<std::string> names;
  for (const TComponentProperty& p : WritePublished(button)) names.push_back(p.Name);
  // Both tool ids are still at their defaults here and are written all the same; the other two
  // appear because they were changed.
  EXPECT_EQ(names, (std::vector<std::string>{"Tool_ID", "ParentTID", "ToolText.Caption", "ActionID"}));

  TActionText text;
  text.Catagory = tcTool;
  const auto written = WritePublished(text);
  ASSERT_EQ(written.size(), 1u);
  EXPECT_EQ(written[0].Name, "Catagory");
}

}  // namespace
}  // namespace zn
