/*
 * Checks the sentences a translator makes of user commands. Texts are first registered under an
 * ID, a kind and an element number; the translator looks up the name of a control, virtual key,
 * tool, property or action and fits it into a sentence chosen by the command type. List
 * selections, relinks and pointer events carry payloads that are decoded for wordings of their
 * own. GetCmdText gives the short sentence, GetCmdFullText a fuller one from a text template, with
 * the short one to fall back on. The packed payload records are also tested by themselves.
 */
#include "framework/commands/cmd_translator.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/data/data_mouse.h"
#include "foundation/data/data_values.h"
#include "foundation/data_test_support.h"
#include "foundation/memory_translator.h"
#include "foundation/text/work_space.h"
#include "framework/commands/cmd_payload_records.h"
#include "framework/commands/cmd_step_templates.h"

namespace zn {
namespace {

constexpr int32_t kWeldTool = 12;
constexpr int32_t kWidthCtrl = 5;
constexpr int32_t kLayerListCtrl = 7;
// The payload ID picks the kind of name: 100205 is looked up as a property, 500206 as an action.
constexpr int32_t kLineWidthProp = 100205;
constexpr int32_t kWeldAction = 500206;

class CmdTranslatorTest : public DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    // Element 1 is the name used in sentences; a later test adds 3, 4 and 5 for the hint, the full
    // hint and the full description. The tool tag gives way to a word for the command type, so
    // this one text yields "Weld button" for ctBtn and "Weld box" for ctNumEdit.
    texts.Add(kWeldTool, tcTool, 1, "Weld <tool>");
    texts.Add(kWidthCtrl, tcControl, 1, "Width <tool>");
    texts.Add(kLayerListCtrl, tcControl, 1, "layer list");
    texts.Add(9, tcVirtualCmd, 1, "Enter");
    texts.Add(kLineWidthProp, tcProperty, 1, "line width");
    texts.Add(kWeldAction, tcAction, 1, "Weld");
  }

  // The defaults give a command of the weld tool with control 0 and owner 0. The payload's
  // ownership passes to the command.
  static TRef<IUserCmd> Cmd(TCmdType type, std::unique_ptr<TData> payload, int32_t toolID = kWeldTool,
                            int32_t ctrlID = 0, int32_t ownerID = 0, int32_t value = 0) {
    return MakeRef<TUserCmd>(ownerID, std::move(payload), toolID, ctrlID, -1, value, type, kCmdAllStages,
                             kControlCmdID);
  }
  // A filled desc is what the sentences quote; left empty, the value itself is shown, as in "25
  // mm" against "25".
  static std::unique_ptr<TData> Int(int32_t id, int32_t value, std::u16string desc = {}) {
    auto data = std::make_unique<TDataInt>(id, value);
    data->Desc = std::move(desc);
    return data;
  }
  static std::unique_ptr<TData> Bytes(std::string bytes, std::u16string desc) {
    auto data = std::make_unique<TDataBinaryString>(0, std::move(bytes));
    data->Desc = std::move(desc);
    return data;
  }
  // desc holds the names of the first and last item, parted by a bar.
  static std::unique_ptr<TData> ListSelect(int32_t first, int32_t last, uint8_t kind, uint8_t variant,
                                           std::u16string desc) {
    TListSelectRecord r;
    r.First = first;
    r.Last = last;
    r.Kind = kind;
    r.Variant = variant;
    return Bytes(EncodeListSelectRecord(r), std::move(desc));
  }
  static std::unique_ptr<TData> Relink(uint8_t placement, uint8_t operation, std::u16string desc) {
    TRelinkRecord r;
    r.Placement = placement;
    r.Operation = operation;
    return Bytes(EncodeRelinkRecord(r), std::move(desc));
  }

  test::TTranslatorGuard texts;
  TWorkSpace workSpace;
  TCmdTranslator translator{workSpace};
};

TEST_F(CmdTranslatorTest, ControlCommandsBecomeStepSentences) {
  EXPECT_EQ(translator.GetCmdText(Cmd(ctBtn, std::make_unique<TData>(kWeldAction)).get()),
            "Click on the Weld button");
  // Tool and control both have texts here, and the control's wins.
  EXPECT_EQ(translator.GetCmdText(Cmd(ctNumEdit, Int(100100, 25, u"25 mm"), kWeldTool, kWidthCtrl).get()),
            "Enter \"25 mm\" into the Width box");
  EXPECT_EQ(translator.GetCmdText(Cmd(ctNumEdit, Int(100100, 25), kWeldTool, kWidthCtrl).get()),
            "Enter \"25\" into the Width box");
  // The command type makes control ID 9 a virtual key; 9 has no text as a plain control.
  EXPECT_EQ(translator.GetCmdText(Cmd(ctVirtualKey, Int(1, 0), 0, 9).get()), "Press the \"Enter\" Key");
  EXPECT_EQ(translator.GetCmdText(Cmd(ctComment, Int(1, 0)).get()), "");
  EXPECT_EQ(translator.GetCmdText(nullptr), "");
}

TEST_F(CmdTranslatorTest, TextKeysComeFromControlVirtualKeyOrToolAndStayInTheTextRange) {
  // A non-zero control ID is taken before the tool ID. With both 0 there is no key, and the answer
  // is -1.
  EXPECT_EQ(TCmdTranslator::CmdTextKey(Cmd(ctBtn, Int(1, 0), kWeldTool, 0).get()),
            MakeTextKey(kWeldTool, tcTool, 1));
  EXPECT_EQ(TCmdTranslator::CmdTextKey(Cmd(ctBtn, Int(1, 0), kWeldTool, kWidthCtrl).get()),
            MakeTextKey(kWidthCtrl, tcControl, 1));
  EXPECT_EQ(TCmdTranslator::CmdTextKey(Cmd(ctVirtualKey, Int(1, 0), kWeldTool, 9).get()),
            MakeTextKey(9, tcVirtualCmd, 1));
  EXPECT_EQ(TCmdTranslator::CmdTextKey(Cmd(ctBtn, Int(1, 0), 0, 0).get()), -1);
  // A recorded command may carry any number: no key, no assertion.
  EXPECT_EQ(TCmdTranslator::CmdTextKey(Cmd(ctBtn, Int(1, 0), 5000000, 0).get()), -1);
  // A missing key leaves the name empty, so the sentence ends open instead of failing.
  EXPECT_EQ(translator.GetCmdFullText(Cmd(ctBtn, Int(1, 0), 5000000, 0).get()), "Click on the ");
}

TEST_F(CmdTranslatorTest, PropertyCommandsNameThePropertyOrTheAction) {
  // OwnerID 0 and a negative control ID: the payload names a property.
  EXPECT_EQ(translator.GetCmdText(Cmd(ctNumEdit, Int(kLineWidthProp, 3), 0, -1).get()),
            "Change the \"line width\" property to \"3\"");
  EXPECT_EQ(translator.GetCmdText(Cmd(ctCombo, Int(kLineWidthProp, 3, u"Thick"), 0, -1).get()),
            "Select \"Thick\" from the \"line width\" property listbox");
  // An action shown by a property editor takes the texts of minus the control ID.
  texts.Add(44, tcProperty, 1, "shape");
  EXPECT_EQ(translator.GetCmdText(Cmd(ctProperty, Int(kWeldAction, 1), 0, -44).get()),
            "Change the \"shape\" property to \"1\"");
  // Minus INT32_MIN does not fit into 32 bits, so this control ID cannot be turned into a property
  // ID. The sentence still has to come out, with an empty name.
  EXPECT_EQ(translator.GetCmdText(Cmd(ctProperty, Int(kWeldAction, 1), 0, INT32_MIN).get()),
            "Change the \"\" property to \"1\"");
  // Without a name the step template of the type takes over.
  EXPECT_EQ(translator.GetCmdText(Cmd(ctNumEdit, Int(100999, 3), kWeldTool, -1).get()),
            "Enter \"3\" into the Weld box");
}

TEST_F(CmdTranslatorTest, FullDescriptionsFillTagsAndFallBackToTheShortOne) {
  texts.Add(kLineWidthProp, tcProperty, 3, "hint");
  texts.Add(kLineWidthProp, tcProperty, 4, "full hint");
  // Traced through the expected text: N gives the name with a capital, v the Desc "Three" with a
  // small t, the dot before the comma goes, and %2:s inserts the short sentence, its "Three"
  // unchanged. H and fh take elements 3 and 4.
  texts.Add(kLineWidthProp, tcProperty, 5, "<N> is now <v>.,%2:s|<H>|<fh>");
  EXPECT_EQ(translator.GetCmdFullText(Cmd(ctNumEdit, Int(kLineWidthProp, 3, u"Three"), 0, -1).get()),
            "Line width is now three,Change the \"line width\" property to \"Three\"|Hint|full hint");

  // There is no argument 7, so the formatting fails. The answer is the raw template behind an
  // error prefix, and no exception leaves the call.
  texts.Add(kLineWidthProp, tcProperty, 5, "%7:s");
  EXPECT_EQ(translator.GetCmdFullText(Cmd(ctNumEdit, Int(kLineWidthProp, 3), 0, -1).get()), "Err FullDesc: %7:s");

  // Control commands: element 5 of the tool, or the text under the command's Value.
  const int32_t toolKey = MakeTextKey(kWeldTool, tcTool, 1);
  // toolKey is the key of element 1 and the elements have consecutive keys, so + 4 addresses
  // element 5.
  texts.AddKey(toolKey + 4, "<AD> (<n>)");
  EXPECT_EQ(translator.GetCmdFullText(Cmd(ctBtn, Int(1, 0)).get()), "Click on the Weld button (weld button)");
  // The command's Value 777 is itself a text key and goes before the tool's element 5, which is
  // still set. %0:s stands for the name. A Value of -1 gives an empty result, without falling back
  // to the tool.
  texts.AddKey(777, "Value text %0:s");
  EXPECT_EQ(translator.GetCmdFullText(Cmd(ctBtn, Int(1, 0), kWeldTool, 0, 0, 777).get()), "Value text Weld button");
  EXPECT_EQ(translator.GetCmdFullText(Cmd(ctBtn, Int(1, 0), kWeldTool, 0, 0, -1).get()), "");
  // Adding under the same key replaces the text. A question mark as first or second character
  // makes the template count as missing, so the short sentence is used.
  texts.AddKey(toolKey + 4, "?missing");
  EXPECT_EQ(translator.GetCmdFullText(Cmd(ctBtn, Int(1, 0)).get()), "Click on the Weld button");
  texts.AddKey(toolKey + 4, "x?missing");
  EXPECT_EQ(translator.GetCmdFullText(Cmd(ctBtn, Int(1, 0)).get()), "Click on the Weld button");
  // A failed format gets the prefix "Error" for control commands, where the property command above
  // got "Err FullDesc:".
  texts.AddKey(toolKey + 4, "%9:s");
  EXPECT_EQ(translator.GetCmdFullText(Cmd(ctBtn, Int(1, 0)).get()), "Error %9:s");

  // Without texts of the tool, the action's texts of the payload serve.
  texts.Add(kWeldAction, tcAction, 5, "Weld: %2:s");
  // Tool 99 has no name either, so %2:s brings in the open-ended short sentence.
  EXPECT_EQ(translator.GetCmdFullText(Cmd(ctBtn, Int(kWeldAction, 0), 99).get()), "Weld: Click on the ");
}

// A capital tag raises the first letter and a small one lowers it. That has to work on whole UTF-8
// characters, since é takes two bytes. In the byte tests the literal is split after \xFF because
// the hex escape would otherwise swallow the a and b behind it as further digits.
TEST(ReplaceTextTags, UpperAndLowerTagsChangeOnlyTheInsertedFirstLetter) {
  EXPECT_EQ(ReplaceTextTags("<N>/<n> <V>/<v> <AD>/<ad> <H>/<h> <FH>/<fh>", "weld", "Big", "abc", "Hint", "éclat"),
            "Weld/weld Big/big Abc/abc Hint/hint Éclat/éclat");
  EXPECT_EQ(ReplaceTextTags("a.,b.,c", "", "", "", "", ""), "a,b,c");
  // Text after a first letter that is no valid UTF-8 stays byte for byte.
  EXPECT_EQ(ReplaceTextTags("<N>", "\xFF" "ab\xC3", "", "", "", ""), "\xFF" "ab\xC3");
  EXPECT_EQ(ReplaceTextTags("<N>", "ab\xFF", "", "", "", ""), "Ab\xFF");
  EXPECT_EQ(ReplaceTextTags("no tags <X>", "n", "v", "", "", ""), "no tags <X>");
  // Repeated tags are replaced as well. ctListSelect has no word of its own, so the tag vanishes
  // and the space before it remains.
  EXPECT_EQ(ReplaceToolTag("Weld <tool> <tool>", ctFlyoutBtn), "Weld button button");
  EXPECT_EQ(ReplaceToolTag("List <tool>", ctListSelect), "List ");
}

TEST_F(CmdTranslatorTest, ListSelectionRecordsReadAsSelectionSentences) {
  struct Case {
    int32_t first, last;
    uint8_t kind, variant;
    const char16_t* desc;
    const char* text;
  };
  // Kind 1 selects, and a negative first clears, which is decided before an empty desc matters.
  // Kind 2 on one item adds for variant 1, removes for 2 and otherwise toggles; on a range the
  // variant plays no part. Kind 3 adds. The desc is split at its first bar, so "Red|Blue|Green"
  // gives "Red" and "Blue|Green". Equal first and last mean one item, and an unknown kind such as
  // 9 gives the general sentence.
  const Case cases[] = {
      {2, 2, 1, 0, u"Red|Blue", "Select \"Red\""},
      {2, 4, 1, 0, u"Red|Blue", "Select Range \"Red\" to \"Blue\""},
      {-1, -1, 1, 0, u"Red|Blue", "Clear the Selection"},
      {2, 2, 2, 1, u"Red", "Add \"Red\" to the Selection"},
      {2, 2, 2, 2, u"Red", "Remove \"Red\" from the Selection"},
      {2, 2, 2, 7, u"Red", "Toggle Select \"Red\""},
      {2, 5, 2, 1, u"Red|Blue|Green", "Toggle the Selection from \"Red\" to \"Blue|Green\""},
      {-1, 3, 2, 1, u"Red", "Change the selection"},
      {2, 2, 3, 0, u"Red", "Add \"Red\" to the Selection"},
      {2, 3, 3, 0, u"Red|Blue", "Add the range \"Red\" to \"Blue\" to the Selection"},
      {-1, 3, 3, 0, u"Red", "Change the selection"},
      {2, 2, 9, 0, u"Red", "Change the selection"},
      {2, 2, 1, 0, u"", "Change the selection"},
      {-3, 2, 1, 0, u"", "Clear the Selection"},
      {2, 2, 0, 0, u"Red", "Select Red from the layer list"},  // no sentence: the step template
  };
  for (const Case& c : cases) {
    const auto cmd = Cmd(ctListSelect, ListSelect(c.first, c.last, c.kind, c.variant, c.desc), 0, kLayerListCtrl);
    EXPECT_EQ(translator.GetCmdText(cmd.get()), c.text) << c.first << " " << c.last << " " << int(c.kind);
  }
  const auto cmd = Cmd(ctListSelect, ListSelect(2, 2, 1, 0, u"Red"), 0, kLayerListCtrl);
  // The full text puts the control's name in front of the short sentence.
  EXPECT_EQ(translator.GetCmdFullText(cmd.get()), "From the layer list, Select \"Red\"");
  // Another length is not the record.
  const auto other = Cmd(ctListSelect, Bytes(EncodeListSelectRecord({}) + "x", u"Red"), 0, kLayerListCtrl);
  // 21 bytes instead of 20: the decoder refuses them, and this method answers with an empty text,
  // not with the general sentence.
  EXPECT_EQ(translator.GetListSelectText(other.get(), false), "");
}

TEST_F(CmdTranslatorTest, RelinkRecordsReadAsMoveOrCopySentences) {
  struct Case {
    uint8_t placement, operation;
    const char16_t* desc;
    const char* text;
  };
  // Placement 1 is the top, 2 onto and 3 under; operation 0 copies, 1 and 2 move. Other numbers or
  // an empty desc give the general sentence.
  for (const Case& c : {Case{1, 0, u"Group 1", "Copy the selection to the top of \"Group 1\""},
                        Case{2, 1, u"Group 1", "Move the selection onto \"Group 1\""},
                        Case{3, 2, u"Group 1", "Move the selection under \"Group 1\""},
                        Case{3, 3, u"Group 1", "Relink the selection"}, Case{4, 1, u"Group 1", "Relink the selection"},
                        Case{0, 1, u"Group 1", "Relink the selection"}, Case{1, 1, u"", "Relink the selection"}}) {
    const auto cmd = Cmd(ctReLinkObj, Relink(c.placement, c.operation, c.desc), 0, kLayerListCtrl);
    EXPECT_EQ(translator.GetCmdText(cmd.get()), c.text) << int(c.placement) << " " << int(c.operation);
  }
  const auto cmd = Cmd(ctReLinkObj, Relink(2, 1, u"Page"), 0, kLayerListCtrl);
  EXPECT_EQ(translator.GetCmdFullText(cmd.get()), "From the layer list, Move the selection onto \"Page\"");
  std::string wrongTag = EncodeRelinkRecord({});
  // Flipping one bit of the first byte breaks the record's tag, so decoding fails although the
  // length is right.
  wrongTag[0] ^= 1;
  EXPECT_EQ(translator.GetCmdText(Cmd(ctReLinkObj, Bytes(wrongTag, u"Page")).get()), "Relink the selection");
}

TEST_F(CmdTranslatorTest, PointerCommandsDescribeButtonPositionAndKeys) {
  // The zone decides how x and y are read: a non-zero zone means pixels, rounded to whole numbers,
  // so 10.4 and 20.6 appear as 10 and 21.
  auto mouseCmd = [](TMouseDataEvent event, TShiftState shift, int32_t zone, uint8_t options, float x, float y) {
    TMouseData m;
    m.Event = event;
    m.Shift = shift;
    m.ZoneID = zone;
    m.Options = options;
    m.X = x;
    m.Y = y;
    return Cmd(ctMouseDown, std::make_unique<TDataMouse>(1, m));
  };
  const TShiftState left = ShiftBit(ssLeft);
  const TShiftState shiftCtrl = ShiftBit(ssShift) | ShiftBit(ssCtrl);
  struct Case {
    TMouseDataEvent event;
    TShiftState shift;
    uint8_t options;
    const char* text;
  };
  // With left and right held, a click reports the left button. A double click, or a shift state
  // without a button, gives an empty text. The uneven spacing is part of the expected wordings.
  for (const Case& c : {
           Case{meMouseDown, left, 0, "Left Mouse down: 10, 21 "},
           Case{meMouseDown, TShiftState(left | shiftCtrl), 0, "Left Mouse down: 10, 21  (with Shift and Ctrl keys)"},
           Case{meMouseDown, left, kMouseOptionPercent, "Left Mouse down: 10, 21 "},  // zone pixels win
           Case{meMouseMove, ShiftBit(ssRight), 0, "Mouse move Right  x=10  y= 21 (no keys)"},
           Case{meMouseUp, TShiftState(ShiftBit(ssMiddle) | ShiftBit(ssAlt)), 0,
                "Mouse up Middle  x=10  y= 21 (with Alt key)"},
           Case{meMouseClick, TShiftState(left | ShiftBit(ssRight)), 0, "Mouse Click Left button at 10 , 21"},
           Case{meMouseClick, TShiftState(left | ShiftBit(ssAlt) | ShiftBit(ssCtrl) | ShiftBit(ssShift)), 0,
                "Mouse Click Left button at 10 , 21 (Shift, Alt and Ctrl keys)"},
           Case{meDblClick, left, 0, ""},
           Case{meMouseDown, ShiftBit(ssShift), 0, ""},  // no button
       }) {
    EXPECT_EQ(translator.GetCmdText(mouseCmd(c.event, c.shift, 3, c.options, 10.4f, 20.6f).get()), c.text);
  }
  // In zone 0 the percent option counts: the position is a fraction, and 0.25 becomes 25.
  EXPECT_EQ(translator.GetCmdText(mouseCmd(meMouseDown, left, 0, kMouseOptionPercent, 0.25f, 0.5f).get()),
            "Left Mouse down: 25, 50 %");
  // Zone 0 without the option means work space units. The expectation is built with workSpace
  // itself, so it holds whichever unit is set.
  const std::string inUnits = translator.GetCmdText(mouseCmd(meMouseDown, left, 0, 0, 12.5f, 3.0f).get());
  EXPECT_EQ(inUnits, "Left Mouse down: " + workSpace.FormatPosX(0, 12.5) + ", " + workSpace.FormatPosY(0, 3.0) + " " +
                         workSpace.Unit().Name);
}

TEST(CmdPayloadRecords, RoundTripAndRefuseOtherBytes) {
  TListSelectRecord list{-5, 9, 77, kListSelectToggle, kListToggleRemove};
  const std::string bytes = EncodeListSelectRecord(list);
  ASSERT_EQ(bytes.size(), 20u);
  // The record opens with a fixed four-byte tag, which together with the length tells its bytes
  // from others.
  EXPECT_EQ(bytes.substr(0, 4), std::string("\xF2\xD4\x92\x23", 4));
  TDataBinaryString payload(1, bytes);
  const auto read = DecodeListSelectRecord(&payload);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->First, -5);
  EXPECT_EQ(read->Last, 9);
  EXPECT_EQ(read->Kind, kListSelectToggle);
  EXPECT_EQ(read->Variant, kListToggleRemove);
  // A relink record has 12 bytes, so these 20 are refused. Null and a payload that is no byte
  // string are refused as well, by an empty result and not by an exception.
  EXPECT_FALSE(DecodeRelinkRecord(&payload));
  EXPECT_FALSE(DecodeListSelectRecord(nullptr));
  TDataInt notBytes(1, 0);
  EXPECT_FALSE(DecodeListSelectRecord(&notBytes));

  TDataBinaryString relink(1, EncodeRelinkRecord({0, kRelinkUnder, kRelinkMove}));
  ASSERT_EQ(relink.Value.size(), 12u);
  const auto readRelink = DecodeRelinkRecord(&relink);
  ASSERT_TRUE(readRelink);
  EXPECT_EQ(readRelink->Placement, kRelinkUnder);
  EXPECT_EQ(readRelink->Operation, kRelinkMove);
}

TEST(LessonIcons, TwentyFiveNamesInTheirOrder) {
  // Both ends and position 15 are sampled: a name added or dropped before 15 would shift the
  // middle one and fail the test.
  EXPECT_EQ(kLessonIconNames.front(), "LSNICN_COMMNT");
  EXPECT_EQ(kLessonIconNames[15], "LSNICN_BTN");
  EXPECT_EQ(kLessonIconNames.back(), "LSNICN_BLOCK");
}

}  // namespace
}  // namespace zn
