// Editing text in the text mode through the generic edit mode's entries: a
// click starts a new text that enters the document with the first typed
// text, keys edit and select, the pointer places the caret and selects, and
// each typing run is one undo step. Texts use the box-glyph fixture font:
// 50 units high, every character 25 wide.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "../text/text_stream_support.h"
#include "edit_mode_fakes.h"
#include "foundation/data/data_action.h"
#include "foundation/data/data_list.h"
#include "foundation/data/data_values.h"
#include "foundation/document_lock.h"
#include "platform/host_clipboard.h"
#include "text/object/text_box.h"
#include "text/object/text_handles.h"
#include "text/object/text_tool_templates.h"
#include "document/file/clipboard_text.h"
#include "text/object/text_prop_ids.h"
#include "text/spelling/spell_checker.h"
#include "text/text_default_props.h"
#include "text/text_ui_host.h"

namespace zn::edit_test {
namespace {

constexpr float kAdvance = 25.0f;
constexpr uint16_t kKeyBackspace = 8, kKeyReturn = 13, kKeyEnd = 35, kKeyHome = 36;

class TFakeClipboard final : public IHostClipboard {
 public:
  void SetText(std::string_view text) override { Text = text; }
  std::string GetText() override { return Text; }
  std::string Text;
};

// The program's clipboard of styled text, kept in memory.
class TTextModeClipboard final : public ITextClipboard {
 public:
  void CopyText(TRef<TClipboardText> text) override { Kept = std::move(text); }
  TRef<TClipboardText> GetOwnText() override { return Kept; }
  std::u16string GetPlainText() override { return Kept ? Kept->Text : u""; }
  bool CanPasteText() override { return Kept != nullptr; }
  TRef<TClipboardText> Kept;
};

class TTextModeHost final : public ITextUiHost {
 public:
  void InvalidateProps() override {}
  std::string GetDynamicCaption(int32_t) override { return {}; }
  void SetDynamicCaption(int32_t, const std::string&) override {}
  void SetPropItems(int32_t, const std::vector<std::string>&) override {}
  bool PopupFlyout(int32_t) override { return false; }
  std::optional<int32_t> AskBulletStart(TBulletNumberSettings&) override { return std::nullopt; }
  std::optional<float> AskLength(const std::string&, const std::string&) override { return std::nullopt; }
  ITextClipboard* TextClipboard() override { return &Clipboard; }
  TTextModeClipboard Clipboard;
};

class TextMode : public EditModeFixture {
 protected:
  void SetUp() override {
    EditModeFixture::SetUp();
    document->SetDocID(TOpenDocuments::kDocID);
    openDocuments->Doc = TRef<IznLinkObj>(document.get());
    SetAppState(openDocuments.get());
    CreateDocumentLock();
    CreateTextState(font);
    TextState()->SetGlobalFontList(fonts.get());
    services.NewText = [](IznLinkObj* templateLink, const TPoint2D& at) {
      return TRef<IEditable>(NewToolText(dynamic_cast<const TznTextBox*>(templateLink), at).get());
    };
    previousClipboard = InstallHostClipboard(&clipboard);
  }
  void TearDown() override {
    InstallHostClipboard(previousClipboard);
    EditModeFixture::TearDown();
    FreeTextState();
    FreeDocumentLock();
    SetAppState(nullptr);
    openDocuments->Doc = nullptr;
  }

  void Click(TGenericEditMode& mode, float x, float y, uint8_t extra = 0) {
    mode.MouseDown(Mouse(x, y, meMouseDown, kMouseLeft | extra));
    mode.HandleMouse(Mouse(x, y, meMouseUp, kMouseLeft | extra));
  }
  void Key(TGenericEditMode& mode, uint16_t key, TShiftState shift = 0) { mode.KeyDown(key, shift); }
  // Types Text key by key, as the virtual keyboard hands the growing
  // composition on.
  void Type(TGenericEditMode& mode, const std::string& text) {
    for (size_t n = 1; n <= text.size(); ++n) mode.ReceiveText(text.substr(0, n));
  }
  // A text mode with "OPEN" typed at (100, 100) and committed.
  TGenericEditMode& ModeWithOpen() {
    TGenericEditMode& mode = Start(kModeText);
    Click(mode, 100, 100);
    Type(mode, "OPEN");
    Key(mode, kKeyEnd);
    return mode;
  }
  TznTextBox* Text(int32_t index = 0) { return dynamic_cast<TznTextBox*>(page->GetChildObj(index)); }
  std::u16string Chars(int32_t index = 0) {
    const TZNTextStream& s = *Text(index)->GetTextStream();
    return s.GetText(1, s.GetCharCount() - 1);
  }
  TZNTextStream& Stream() { return *Text()->GetTextStream(); }
  // The action Mode publishes under ID now; null when it offers none.
  static TDataAction* PublishedAction(TGenericEditMode& mode, int32_t id, TDataList& list) {
    mode.GetActionList(list);
    auto* action = dynamic_cast<TDataAction*>(list.Find(id));
    return action && action->Action ? action : nullptr;
  }
  static bool Published(TGenericEditMode& mode, int32_t id) {
    TDataList list;
    return PublishedAction(mode, id, list) != nullptr;
  }
  static bool RunPublished(TGenericEditMode& mode, int32_t id) {
    TDataList list;
    TDataAction* action = PublishedAction(mode, id, list);
    if (action) action->Action(nullptr);
    return action != nullptr;
  }
  // The text mode with the box text tool.
  TGenericEditMode& BoxToolMode() {
    auto info = Info();
    info->Template = TRef<IznLinkObj>(boxTemplate.get());
    modes.push_back(MakeRef<TGenericEditMode>(kModeText, services));
    TGenericEditMode& mode = *modes.back();
    mode.Initialize(std::move(info));
    return mode;
  }
  // Drags a frame open from (50, 60) to (130, 100).
  void DragOutFrame(TGenericEditMode& mode) {
    mode.MouseDown(Mouse(50, 60, meMouseDown, kMouseLeft));
    for (float x = 52; x <= 130; x += 2) mode.HandleMouse(Mouse(x, 60 + (x - 50) / 2, meMouseMove, kMouseLeft));
    mode.HandleMouse(Mouse(130, 100, meMouseUp, kMouseLeft));
  }
  // Node editing of a frame dragged out with the box tool.
  TGenericEditMode& NodeEditOfDraggedFrame() {
    TGenericEditMode& mode = BoxToolMode();
    DragOutFrame(mode);
    mode.Finalize();
    Select({Text()});
    return Start(kModeNodeEdit);
  }
  // Presses Code's handle of the first text and drags it by (DX, DY);
  // During runs at every move.
  void DragHandle(TGenericEditMode& mode, int32_t code, float dx, float dy, uint8_t extra = 0,
                  const std::function<void()>& during = {}) {
    TZNTextStream* stream;
    TTextData* data;
    TAffineMatrix placement;
    Text()->GetCurrentData(stream, data, placement);
    TPoint2D p{};
    if (data->Params.GetKind() == tkFrame) {
      TTextLayerMan_Textbox man;
      man.Setup(stream, placement, 1, 0, 0, 3);
      ASSERT_TRUE(man.GetHandlePos(code, p, 0.5f));
      // Edges are taken anywhere along them; press them on the frame line.
      if (code >= kTextHandleFrameLeft && code <= kTextHandleFrameBottom)
        p = code <= kTextHandleFrameRight ? TPoint2D{p.X + (code == kTextHandleFrameLeft ? 2.5f : -2.5f), p.Y + 7}
                                          : TPoint2D{p.X + 9, p.Y + (code == kTextHandleFrameTop ? 3.0f : -3.0f)};
    } else {
      TTextLayerMan_Text man;
      man.Setup(stream, placement);
      ASSERT_TRUE(man.GetHandlePos(code, p, 0.5f));
    }
    ASSERT_EQ(Text()->HitHandle(p, 0.5f, 3), code);
    mode.MouseDown(Mouse(p.X, p.Y, meMouseDown, kMouseLeft | extra));
    for (int32_t step = 1; step <= 10; ++step) {
      mode.HandleMouse(Mouse(p.X + dx * step / 10, p.Y + dy * step / 10, meMouseMove, kMouseLeft | extra));
      if (during) during();
    }
    mode.HandleMouse(Mouse(p.X + dx, p.Y + dy, meMouseUp, kMouseLeft | extra));
  }
  std::string Caption(int32_t i) { return document->UndoMan->UndoList()[i]->Caption; }
  int32_t UndoCount() { return document->UndoMan->GetUndoCount(); }

  TRef<TOpenDocuments> openDocuments = MakeRef<TOpenDocuments>();
  TRef<test::TBoxFont> font = MakeRef<test::TBoxFont>();
  TRef<test::TBoxFontList> fonts = MakeRef<test::TBoxFontList>(font.get());
  TRef<TznTextBox> boxTemplate = CreateTextToolTemplate(kBoxTextTool);
  TFakeClipboard clipboard;
  IHostClipboard* previousClipboard = nullptr;
};

TEST_F(TextMode, ClickThenTypingInsertsTheTextAndEachRunIsOneStep) {
  TGenericEditMode& mode = Start(kModeText);
  Click(mode, 100, 100);
  EXPECT_EQ(page->GetChildCount(), 0) << "the new text waits for text";
  ASSERT_TRUE(mode.Creating());
  EXPECT_TRUE(View().Has(201)) << "the caret shows at once";

  Type(mode, "OPEN");
  ASSERT_EQ(page->GetChildCount(), 1);
  EXPECT_EQ(Chars(), u"OPEN");
  EXPECT_EQ(mode.FocusEditable(), static_cast<IEditable*>(Text()));
  ASSERT_EQ(UndoCount(), 1);
  EXPECT_EQ(Caption(0), kNewTextCaption);
  TPoint2D origin{};
  ASSERT_TRUE(Stream().GetChar(1)->GetOrigin(origin));
  EXPECT_NEAR(AffineTransformPt(Text()->GetPlacement(), origin).X, 100, 0.01);

  Key(mode, kKeyLeft);
  ASSERT_EQ(UndoCount(), 2) << "a caret move ends the run";
  EXPECT_EQ(Caption(1), "Edit Text");
  Type(mode, "X");
  Key(mode, kKeyRight);
  EXPECT_EQ(Chars(), u"OPEXN");
  ASSERT_EQ(UndoCount(), 3);

  document->UndoMan->Undo();
  EXPECT_EQ(Chars(), u"OPEN");
  document->UndoMan->Undo();
  EXPECT_EQ(Chars(), u"");
  document->UndoMan->Redo();
  EXPECT_EQ(Chars(), u"OPEN");
}

// A character map pick types its text at the caret as a step of its own; a
// pick after a click puts the new text into the document.
TEST_F(TextMode, CharacterMapPicksAreTypedAtTheCaretAsStepsOfTheirOwn) {
  TGenericEditMode& mode = Start(kModeText);
  const TDataString star(kPropInsertText, u"\u2605");
  EXPECT_FALSE(mode.SetPropData(&star)) << "no text to type into";
  EXPECT_FALSE(mode.ExecutePropAction(kPropInsertText));
  Click(mode, 100, 100);
  EXPECT_TRUE(mode.ExecutePropAction(kPropInsertText)) << "a new text waits";
  ASSERT_TRUE(mode.SetPropData(&star));
  ASSERT_EQ(page->GetChildCount(), 1);
  EXPECT_EQ(Chars(), u"\u2605");
  EXPECT_EQ(mode.FocusEditable(), static_cast<IEditable*>(Text()));
  ASSERT_EQ(UndoCount(), 2);
  EXPECT_EQ(Caption(0), kNewTextCaption);
  EXPECT_EQ(Caption(1), "Edit Text");

  // A pick in the middle of typing neither replaces the typed run nor
  // joins it, and the keyboard starts afresh after it.
  Type(mode, "AB");
  keyboard.Texts.clear();
  ASSERT_TRUE(mode.SetPropData(&star));
  EXPECT_EQ(Chars(), u"\u2605AB\u2605");
  ASSERT_FALSE(keyboard.Texts.empty());
  EXPECT_EQ(keyboard.Texts.back().first, "");
  Type(mode, "C");
  Key(mode, kKeyEnd);
  EXPECT_EQ(Chars(), u"\u2605AB\u2605C");
  document->UndoMan->Undo();
  EXPECT_EQ(Chars(), u"\u2605AB\u2605");
  document->UndoMan->Undo();
  EXPECT_EQ(Chars(), u"\u2605AB");

  // Outside the text mode the pick is not the mode's.
  TGenericEditMode& objects = Start(kModeObject);
  EXPECT_FALSE(objects.SetPropData(&star));
}

// The character map's font is the text mode's property, kept by the text
// model.
TEST_F(TextMode, TheCharacterMapFontIsPublishedAndKept) {
  int32_t kept = 77;
  services.SymbolFont = [&] { return kept; };
  services.SetSymbolFont = [&](int32_t ref) { kept = ref; };
  TGenericEditMode& mode = Start(kModeText);
  TDataList list;
  mode.GetPropList(list, 0);
  int32_t font = 0;
  ASSERT_TRUE(list.Find(kPropSymbolFont) && list.Find(kPropSymbolFont)->GetInt(font));
  EXPECT_EQ(font, 77);
  const TDataInt chosen(kPropSymbolFont, 0x2000005);
  EXPECT_TRUE(mode.SetPropData(&chosen));
  EXPECT_EQ(kept, 0x2000005);
  TGenericEditMode& objects = Start(kModeObject);
  TDataList none;
  objects.GetPropList(none, 0);
  EXPECT_EQ(none.Find(kPropSymbolFont), nullptr);
}

TEST_F(TextMode, BackspaceWhileTypingTakesTheLastTypedCharacter) {
  TGenericEditMode& mode = Start(kModeText);
  Click(mode, 100, 100);
  Type(mode, "OPEX");
  Key(mode, kKeyBackspace);
  Type(mode, "N");
  EXPECT_EQ(Chars(), u"OPEN");
}

TEST_F(TextMode, AClickWithoutTypingLeavesNothing) {
  TGenericEditMode& mode = Start(kModeText);
  Click(mode, 100, 100);
  Click(mode, 300, 200);
  mode.Finalize();
  EXPECT_EQ(page->GetChildCount(), 0);
  EXPECT_EQ(UndoCount(), 0);
}

TEST_F(TextMode, KeysDeleteMoveAndSelect) {
  TGenericEditMode& mode = ModeWithOpen();
  Key(mode, kKeyBackspace);
  EXPECT_EQ(Chars(), u"OPE");
  Key(mode, kKeyHome);
  Key(mode, kKeyDelete);
  EXPECT_EQ(Chars(), u"PE");
  EXPECT_EQ(page->GetChildCount(), 1) << "Delete edits the text, not the selection of objects";

  Key(mode, kKeyEnd);
  Key(mode, kKeyLeft, kMouseShift);
  Key(mode, kKeyLeft, kMouseShift);
  EXPECT_EQ(Stream().SelectionCount(), 2);
  EXPECT_FALSE(View().Has(201)) << "no caret while characters are selected";
  EXPECT_TRUE(View().Has(200));
  Key(mode, kKeyBackspace);
  EXPECT_EQ(Chars(), u"");
  EXPECT_EQ(Stream().SelectionCount(), 0);
  EXPECT_TRUE(View().Has(201));
  EXPECT_FALSE(View().Has(200));

  Type(mode, "AB");
  Key(mode, kKeyReturn);
  Type(mode, "CD");
  Key(mode, kKeyLeft, kMouseShift | kMouseCtrl);
  EXPECT_EQ(Stream().SelectionCount(), 2) << "Shift+Ctrl+Left selects back to the word start";
}

TEST_F(TextMode, ThePointerPlacesTheCaretSelectsAndPicksWords) {
  TGenericEditMode& mode = Start(kModeText);
  Click(mode, 100, 100);
  Type(mode, "AB CD");
  Key(mode, kKeyEnd);
  Click(mode, 400, 400);  // away from the text: a new one waits, the first stays
  ASSERT_EQ(page->GetChildCount(), 1);

  // Between A and B, half a character above the baseline.
  Click(mode, 100 + kAdvance + 2, 90);
  ASSERT_EQ(mode.FocusEditable(), static_cast<IEditable*>(Text()));
  EXPECT_EQ(Stream().Caret(), 1);
  Type(mode, "x");
  Key(mode, kKeyEnd);
  EXPECT_EQ(Chars(), u"AxB CD");

  // A drag from the start over three characters.
  mode.MouseDown(Mouse(100 + 2, 90, meMouseDown, kMouseLeft));
  for (float x = 104; x <= 100 + 3 * kAdvance + 2; x += 4) mode.HandleMouse(Mouse(x, 90, meMouseMove, kMouseLeft));
  mode.HandleMouse(Mouse(100 + 3 * kAdvance + 2, 90, meMouseUp, kMouseLeft));
  EXPECT_EQ(Stream().SelectionCount(), 3);
  EXPECT_EQ(Stream().Caret(), 3);

  // A double click on D selects "CD".
  const float d = 100 + 5.5f * kAdvance;
  mode.MouseDown(Mouse(d, 90, meMouseDown, kMouseLeft));
  mode.HandleMouse(Mouse(d, 90, meMouseUp, kMouseLeft));
  mode.MouseDown(Mouse(d, 90, meMouseDown, kMouseLeft | kMouseDouble));
  mode.HandleMouse(Mouse(d, 90, meMouseUp, kMouseLeft));
  EXPECT_EQ(Stream().SelectionCount(), 2);
  EXPECT_TRUE(Stream().GetChar(5)->GetState(ccSelected));
  EXPECT_TRUE(Stream().GetChar(6)->GetState(ccSelected));
}

TEST_F(TextMode, CopyAndPastePlainText) {
  TGenericEditMode& mode = ModeWithOpen();
  Key(mode, 'A', kMouseCtrl);
  EXPECT_EQ(Stream().SelectionCount(), 4);
  Key(mode, 'C', kMouseCtrl);
  EXPECT_EQ(clipboard.Text, "OPEN");
  Key(mode, kKeyEnd);
  const int32_t steps = UndoCount();
  clipboard.Text = "a\r\nb";
  Key(mode, 'V', kMouseCtrl);
  EXPECT_EQ(Chars(), u"OPENa\rb");
  EXPECT_EQ(UndoCount(), steps + 1) << "a paste is one step";

  // Home goes to the start of the second line.
  Key(mode, kKeyHome);
  Key(mode, kKeyRight, kMouseShift);
  Key(mode, 'X', kMouseCtrl);
  EXPECT_EQ(clipboard.Text, "b");
  EXPECT_EQ(Chars(), u"OPENa\r");
}

TEST_F(TextMode, CopiedCharactersKeepTheirLookInAnotherText) {
  TTextModeHost host;
  TextState()->SetUiHost(&host);
  TGenericEditMode& mode = ModeWithOpen();
  // "PE" in bold at twice the size, red.
  for (int32_t i : {2, 3}) {
    TTextChar& c = *Stream().GetChar(i);
    c.TextStyle()->SetIntVar(kStyleBold, 1);
    c.TextStyle()->SetFloatVar(kStyleSize, 2 * c.TextStyle()->GetFloatVar(kStyleSize));
    c.FillStyle()->SetParam(kFillRefSlot, 0x10FF0000);
  }
  Stream().ClearSelection();
  Stream().SelectRange(2, 3);
  Key(mode, 'C', kMouseCtrl);
  ASSERT_NE(host.Clipboard.Kept, nullptr);
  EXPECT_EQ(host.Clipboard.Kept->Text, u"PE");

  // A second text takes them with their look.
  Click(mode, 100, 300);
  Type(mode, "x");
  Key(mode, kKeyEnd);
  const int32_t steps = UndoCount();
  Key(mode, 'V', kMouseCtrl);
  EXPECT_EQ(UndoCount(), steps + 1) << "a paste is one step";
  ASSERT_EQ(Chars(1), u"xPE");
  const TZNTextStream& pasted = *Text(1)->GetTextStream();
  for (int32_t i : {2, 3}) {
    const TTextChar& c = *pasted.GetChar(i);
    EXPECT_EQ(c.TextStyle()->GetIntVar(kStyleBold), 1) << i;
    EXPECT_FLOAT_EQ(c.TextStyle()->GetFloatVar(kStyleSize), Stream().GetChar(2)->TextStyle()->GetFloatVar(kStyleSize));
    EXPECT_EQ(c.FillStyle()->GetFillRef(), 0x10FF0000);
  }
  EXPECT_EQ(pasted.GetChar(1)->TextStyle()->GetIntVar(kStyleBold), 0) << "the text typed before keeps its look";
  document->UndoMan->Undo();
  EXPECT_EQ(Chars(1), u"x");
  TextState()->SetUiHost(nullptr);
}

// The Edit menu reaches the text through the actions the mode publishes.
TEST_F(TextMode, EditMenuActionsActOnTheCharacters) {
  TGenericEditMode& mode = ModeWithOpen();
  EXPECT_FALSE(Published(mode, 500239)) << "no copy without selected characters";
  EXPECT_FALSE(Published(mode, 500241)) << "no paste from an empty clipboard";
  ASSERT_TRUE(RunPublished(mode, 500301));
  EXPECT_EQ(Stream().SelectionCount(), 4);
  ASSERT_TRUE(RunPublished(mode, 500239));
  EXPECT_EQ(clipboard.Text, "OPEN");
  Key(mode, kKeyEnd);
  ASSERT_TRUE(RunPublished(mode, 500241));
  EXPECT_EQ(Chars(), u"OPENOPEN");

  // Select All then typing replaces the text.
  ASSERT_TRUE(RunPublished(mode, 500301));
  Type(mode, "Z");
  EXPECT_EQ(Chars(), u"Z");
  Key(mode, 'A', kMouseCtrl);
  ASSERT_TRUE(RunPublished(mode, 500240));
  EXPECT_EQ(clipboard.Text, "Z");
  EXPECT_EQ(Chars(), u"");
  Type(mode, "AB");
  Key(mode, kKeyLeft, kMouseShift);
  ASSERT_TRUE(RunPublished(mode, 500104));
  EXPECT_EQ(Chars(), u"A");
  EXPECT_EQ(page->GetChildCount(), 1) << "Delete takes characters, never the text object";

  // Outside the text mode the same ids are the object actions again.
  TGenericEditMode& objects = Start(kModeObject);
  EXPECT_FALSE(Published(objects, 500301));
}

TEST_F(TextMode, ACopiedTextStyleIsPastedOntoTheSelectionAsOneStep) {
  TGenericEditMode& mode = ModeWithOpen();
  EXPECT_FALSE(Published(mode, 500327));
  // The first letter gets twice the size, then lends its style.
  Stream().ClearSelection();
  Stream().SelectRange(1, 1);
  const float size = Stream().GetChar(1)->TextStyle()->GetFloatVar(kStyleSize);
  Stream().GetChar(1)->TextStyle()->SetFloatVar(kStyleSize, 2 * size);
  Key(mode, kKeyHome);
  Key(mode, kKeyRight);
  ASSERT_TRUE(RunPublished(mode, 500326));
  Key(mode, kKeyEnd);
  Key(mode, kKeyLeft, kMouseShift);
  Key(mode, kKeyLeft, kMouseShift);
  const int32_t steps = UndoCount();
  ASSERT_TRUE(RunPublished(mode, 500327));
  ASSERT_EQ(UndoCount(), steps + 1);
  EXPECT_EQ(Caption(steps), "Paste TextStyle");
  for (int32_t i : {3, 4}) EXPECT_FLOAT_EQ(Stream().GetChar(i)->TextStyle()->GetFloatVar(kStyleSize), 2 * size);
  EXPECT_FLOAT_EQ(Stream().GetChar(2)->TextStyle()->GetFloatVar(kStyleSize), size);
  document->UndoMan->Undo();
  EXPECT_FLOAT_EQ(Stream().GetChar(4)->TextStyle()->GetFloatVar(kStyleSize), size);

  // Select same style finds the characters of the caret's style.
  Key(mode, kKeyHome);
  Key(mode, kKeyRight);
  ASSERT_TRUE(RunPublished(mode, 500325));
  EXPECT_EQ(Stream().SelectionCount(), 1);
  EXPECT_TRUE(Stream().GetChar(1)->GetState(ccSelected));
}

// Node editing drags the handles of the selected text; each drag is one
// step named after its handle.
TEST_F(TextMode, SpacingAndKerningHandlesDragAsOneStepEach) {
  ModeWithOpen().Finalize();
  Select({Text()});
  TGenericEditMode& node = Start(kModeNodeEdit);
  ASSERT_EQ(node.FocusEditable(), static_cast<IEditable*>(Text()));
  EXPECT_TRUE(View().Has(101)) << "the handles show";
  // The text takes a new state with every committed step.
  const auto slot = [&](int32_t index) { return Text()->GetTextData().Params.GetFloat(index); };
  struct Case {
    int32_t Code;
    float DX, DY;
    int32_t Slot;
    float Expected;  // the slot after the drag, from its value before
    const char* Caption;
  };
  const float line = slot(kTextLineSpacingSlot), chars = slot(kTextCharSpacingSlot);
  // Per pixel of the view (zoom 2): a line step per 100, a character step per 300.
  for (const Case& c : {Case{kTextHandleCharSpacing, 30, 0, kTextCharSpacingSlot, chars + 0.2f, "Nodeedit"},
                        Case{kTextHandleLineSpacing, 0, 10, kTextLineSpacingSlot, line + 0.2f, "Nodeedit"},
                        Case{kTextHandleLineSpacing, 0, -400, kTextLineSpacingSlot, 0.1f, "Nodeedit"},
                        Case{kTextHandleCharSpacing, -400, 0, kTextCharSpacingSlot, -0.25f, "Nodeedit"}}) {
    SCOPED_TRACE(c.Code);
    const float before = slot(c.Slot);
    const int32_t steps = UndoCount();
    DragHandle(node, c.Code, c.DX, c.DY);
    EXPECT_NEAR(slot(c.Slot), c.Expected, 1e-4);
    ASSERT_EQ(UndoCount(), steps + 1);
    EXPECT_EQ(Caption(steps), c.Caption);
    document->UndoMan->Undo();
    EXPECT_FLOAT_EQ(slot(c.Slot), before);
  }

  // The node before P: kerning widens the gap after O by a share of its size.
  const float spacing = Stream().GetChar(1)->TextStyle()->GetFloatVar(kStyleSpacing);
  TPoint2D p0{}, p1{};
  Stream().GetChar(2)->GetOrigin(p0);
  DragHandle(node, kTextHandleFirstNode + 2, 10, 0);
  EXPECT_EQ(Caption(UndoCount() - 1), "Kern");
  EXPECT_NEAR(Stream().GetChar(1)->TextStyle()->GetFloatVar(kStyleSpacing), spacing + 10 / 50.0f, 1e-4);
  Stream().GetChar(2)->GetOrigin(p1);
  EXPECT_NEAR(p1.X - p0.X, 10, 0.01) << "P moved with the handle";
  document->UndoMan->Undo();
  Stream().GetChar(2)->GetOrigin(p1);
  EXPECT_NEAR(p1.X, p0.X, 0.01);

  // A press away from every handle starts nothing.
  const int32_t steps = UndoCount();
  node.MouseDown(Mouse(400, 400, meMouseDown, kMouseLeft));
  node.HandleMouse(Mouse(420, 400, meMouseMove, kMouseLeft));
  node.HandleMouse(Mouse(420, 400, meMouseUp, kMouseLeft));
  EXPECT_EQ(UndoCount(), steps);
}

TEST_F(TextMode, FrameEdgesResizeTheBoxAndTurnOverPastTheOppositeEdge) {
  TGenericEditMode& node = NodeEditOfDraggedFrame();
  float w = 0, h = 0;

  // The top edge down by 5: the bottom edge stays.
  DragHandle(node, kTextHandleFrameTop, 0, 5);
  ASSERT_TRUE(Text()->GetFrameSize(false, w, h));
  EXPECT_NEAR(h, 35, 0.01);
  EXPECT_NEAR(Text()->GetPlacement().DY, 65, 0.01);
  EXPECT_EQ(Caption(UndoCount() - 1), "Nodeedit");

  // The left edge 10 beyond the right one: the overshoot is the new width
  // and the x axis turns over.
  DragHandle(node, kTextHandleFrameLeft, 90, 0);
  ASSERT_TRUE(Text()->GetFrameSize(false, w, h));
  EXPECT_NEAR(w, 10, 0.01);
  const TAffineMatrix turned = Text()->GetPlacement();
  EXPECT_LT(turned.M11, 0);
  EXPECT_NEAR(turned.DX, 140, 0.01);
  EXPECT_NEAR(AffineTransformPt(turned, {w, 0}).X, 130, 0.01) << "the far edge stays where the right edge was";
  document->UndoMan->Undo();
  ASSERT_TRUE(Text()->GetFrameSize(false, w, h));
  EXPECT_NEAR(w, 80, 0.01);
}

// The box's own handles lie close to the selection's corner and rotation
// handles; in the text mode the box takes the pointer there first.
TEST_F(TextMode, InTheTextModeTheBoxHandlesComeBeforeTheSelectionHandles) {
  TGenericEditMode& mode = BoxToolMode();
  DragOutFrame(mode);
  ASSERT_EQ(mode.FocusEditable(), static_cast<IEditable*>(Text()));
  TTextLayerMan_Textbox man;
  man.Setup(&Stream(), Text()->GetPlacement(), 1, 0, 0, 2);
  for (const int32_t code : {kTextHandleFrameCorner, kTextHandleNewTab}) {
    SCOPED_TRACE(code);
    TPoint2D p;
    ASSERT_TRUE(man.GetHandlePos(code, p, 0.5f));
    const std::unique_ptr<TFocusInfo> focus = mode.GetFocusInfo(Mouse(p.X, p.Y));
    ASSERT_NE(focus, nullptr);
    EXPECT_EQ(focus->Hint, "Node " + std::to_string(code));
  }
  // A hint names only what a drag here does: the corner, not the edges,
  // which are dragged in node editing.
  const TRef<IMatrix> matrix = View().GetMatrix();
  const auto hint = [&](float x, float y) {
    return Text()->GetEditLayer(kModeText, 0, Mouse(x, y), View().GetClientRect(), matrix.get()) != nullptr;
  };
  EXPECT_TRUE(hint(133, 103)) << "Resize Frame Size";
  EXPECT_FALSE(hint(50, 80)) << "the left edge";
  // The corner sizes the frame, it does not scale the text.
  DragHandle(mode, kTextHandleFrameCorner, 20, 100);
  EXPECT_EQ(Caption(UndoCount() - 1), "Nodeedit");
  float w = 0, h = 0;
  ASSERT_TRUE(Text()->GetFrameSize(false, w, h));
  EXPECT_NEAR(w, 100, 0.01);
  EXPECT_NEAR(h, 140, 0.01);
  EXPECT_FLOAT_EQ(Text()->GetPlacement().M11, 1);

  // The spelling marks follow the lines a wider frame wraps anew.
  SetSpellChecker(MakeRef<test::TWordListChecker>(std::set<std::string>{"ok"}));
  Type(mode, "XQZ XQZ");
  Key(mode, kKeyEnd);
  std::vector<TRect> marks;
  DragHandle(mode, kTextHandleFrameCorner, 80, 0, 0, [&] {
    if (const TLayerObject* layer = View().Layer(204)) marks.push_back(layer->Bounds);
  });
  SetSpellChecker(nullptr);
  ASSERT_FALSE(marks.empty());
  EXPECT_LT(marks.back().Top, marks.front().Top) << "the second word moves up to the first line";
}

TEST_F(TextMode, TabStopsAreDraggedOutMovedAndShowTheirDistanceMeanwhile) {
  TGenericEditMode& node = NodeEditOfDraggedFrame();
  const auto tabs = [&] {
    std::vector<float> at;
    for (const TTabStop& tab : Stream().TabStops) at.push_back(std::round(tab.Position * 100) / 100);
    return at;
  };
  // The frame's top edge lies at pixel 120 (zoom 2); the distance of the
  // tab under the drag stands 50 pixels above it.
  bool distanceShown = false;
  const auto showsDistance = [&] {
    const TLayerObject* layer = View().Layer(1063);
    distanceShown = distanceShown || (layer && layer->Bounds.Top < 120 - 50);
  };
  // Tab stops come from the tab origin, each where the pointer lets go.
  DragHandle(node, kTextHandleNewTab, 30, 6, 0, showsDistance);
  DragHandle(node, kTextHandleNewTab, 60, 6);
  EXPECT_EQ(tabs(), (std::vector<float>{30, 60}));
  EXPECT_EQ(Caption(UndoCount() - 1), "Tabs");
  EXPECT_TRUE(distanceShown) << "the new stop's distance shows while it is dragged";
  struct Case {
    uint8_t Shift;
    std::vector<float> Tabs;
  };
  // A stop moves alone; with Shift the stops after it move with it.
  for (const Case& c : {Case{0, {40, 60}}, Case{kMouseShift, {40, 70}}}) {
    const int32_t steps = UndoCount();
    DragHandle(node, kTextHandleFirstTab, 10, 0, c.Shift);
    EXPECT_EQ(tabs(), c.Tabs) << int(c.Shift);
    ASSERT_EQ(UndoCount(), steps + 1);
    document->UndoMan->Undo();
    EXPECT_EQ(tabs(), (std::vector<float>{30, 60}));
  }
}

// The marks switch is the text mode's property, published and taken while
// a text is being edited.
TEST_F(TextMode, MisspelledWordsShowAZigzagWhileTheMarksAreOn) {
  SetSpellChecker(MakeRef<test::TWordListChecker>(std::set<std::string>{"ok", "OK"}));
  services.PublishTextDefaults = [](TDataList& list, bool onlyExisting, bool, bool switches) {
    if (switches) PublishTextModeSwitches(list, onlyExisting);
  };
  services.TakesTextDefault = IsTextDefaultProp;
  services.SetTextDefault = SetTextDefault;
  const auto marksPublished = [](TGenericEditMode& mode) {
    TDataList list;
    mode.GetPropList(list, 0);
    bool on = false;
    const TData* item = list.Find(kPropTextSpellingMarks);
    EXPECT_TRUE(item && item->GetBool(on)) << "published in the text mode";
    return on;
  };
  TGenericEditMode& mode = Start(kModeText);
  Click(mode, 100, 100);
  Type(mode, "OK");
  EXPECT_FALSE(View().Has(204)) << "a known word has no marks, also while it is typed";
  Key(mode, kKeyEnd);
  EXPECT_FALSE(View().Has(204)) << "a known word has no marks";
  Type(mode, " XQZ");
  Key(mode, kKeyEnd);
  EXPECT_TRUE(View().Has(204));
  EXPECT_TRUE(marksPublished(mode));
  const TDataBool off(kPropTextSpellingMarks, false);
  ASSERT_TRUE(mode.SetPropData(&off));
  Key(mode, kKeyHome);
  EXPECT_FALSE(View().Has(204)) << "switched off, the marks go";
  EXPECT_FALSE(marksPublished(mode));
  const TDataBool on(kPropTextSpellingMarks, true);
  ASSERT_TRUE(mode.SetPropData(&on));
  Key(mode, kKeyEnd);
  EXPECT_TRUE(View().Has(204)) << "switched on again";
  ClearSpellChecker();
}

TEST_F(TextMode, LeavingTheTextKeepsTypingUndoableAndEscapeLeavesTheMode) {
  TGenericEditMode& mode = Start(kModeText);
  Click(mode, 100, 100);
  Type(mode, "AB");
  Key(mode, kKeyEscape);
  EXPECT_EQ(host->Switched, std::vector<int32_t>{kModeObject});
  mode.Finalize();
  ASSERT_EQ(UndoCount(), 2);
  EXPECT_EQ(Caption(1), "Edit Text");
  document->UndoMan->Undo();
  EXPECT_EQ(Chars(), u"");
}

TEST_F(TextMode, DraggingWithTheBoxToolInsertsAFrameOfTheDraggedSize) {
  TGenericEditMode& mode = BoxToolMode();
  DragOutFrame(mode);
  ASSERT_EQ(page->GetChildCount(), 1);
  ASSERT_EQ(UndoCount(), 1);
  EXPECT_EQ(Caption(0), "Insert Textbox");
  float w = 0, h = 0;
  ASSERT_TRUE(Text()->GetFrameSize(false, w, h));
  EXPECT_NEAR(w, 80, 0.01);
  EXPECT_NEAR(h, 40, 0.01);
  EXPECT_EQ(Text()->GetPlacement().DX, 50);
  EXPECT_EQ(Text()->GetPlacement().DY, 60);
  EXPECT_EQ(mode.FocusEditable(), static_cast<IEditable*>(Text())) << "the new frame takes the typing";
  Type(mode, "Hi");
  EXPECT_EQ(Chars(), u"Hi");

  // A click makes no frame step; the box waits for text.
  Click(mode, 300, 300);
  EXPECT_EQ(page->GetChildCount(), 1);

  // Dragged open up and to the left, the frame stays upright with its
  // corner at the top left of the dragged rectangle.
  mode.MouseDown(Mouse(200, 200, meMouseDown, kMouseLeft));
  for (float x = 198; x >= 160; x -= 2) mode.HandleMouse(Mouse(x, 200 - (200 - x) / 2, meMouseMove, kMouseLeft));
  mode.HandleMouse(Mouse(160, 180, meMouseUp, kMouseLeft));
  ASSERT_EQ(page->GetChildCount(), 2);
  const TAffineMatrix placement = Text(1)->GetPlacement();
  EXPECT_EQ(placement.M11, 1);
  EXPECT_EQ(placement.M22, 1);
  EXPECT_EQ(placement.DX, 160);
  EXPECT_EQ(placement.DY, 180);
}

}  // namespace
}  // namespace zn::edit_test
