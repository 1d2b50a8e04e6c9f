// The text object's properties as the program changes them: one item set
// in a preview becomes a record that, run as an undo step, changes the
// committed text and, undone, restores it; published values read back in
// page units.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <optional>

#include "document/parametric/placement_props.h"
#include "document/undo/undo_builders.h"
#include "drawing/shapes/editing_interfaces.h"
#include "foundation/data/data_list.h"
#include "foundation/data/data_values.h"
#include "geometry/fill/page_scale.h"
#include "text/numbering/bullet_numbers.h"
#include "text/object/text_edit_codes.h"
#include "text/object/text_prop_ids.h"
#include "text_object_support.h"

namespace zn {
namespace {

// A text mode that records what the text hands it.
class TPropsTextMode final : public TInterfacedObj, public IEditMode {
 public:
  int32_t GetModeID() override { return kTextEditTextMode; }
  TRef<IznLinkObj> GetLayerLink() override { return nullptr; }
  TRef<IMouseEditWindow> GetMouseWindow() override { return nullptr; }
  TPreviewObj* GetPreview() override { return nullptr; }
  // Called without an undo step too; only real steps are kept, so the size of Steps counts the
  // undo steps handed over.
  void HandleObjectChange(IInterface*, TZnUndo* undo, int32_t) override {
    if (undo) Steps.emplace_back(undo);
  }
  void SuspendOverlay(int32_t) override {}
  std::vector<TRef<TZnUndo>> Steps;
};

// Answers the text's prompts from plain fields, so no window is needed. An empty optional, the
// initial state of both, stands for a prompt that was cancelled.
class TPropsUiHost final : public ITextUiHost {
 public:
  void InvalidateProps() override { ++Invalidations; }
  // Reading a caption that was never set yields an empty string, because the map creates the
  // entry.
  std::string GetDynamicCaption(int32_t index) override { return Captions[index]; }
  void SetDynamicCaption(int32_t index, const std::string& text) override { Captions[index] = text; }
  void SetPropItems(int32_t, const std::vector<std::string>&) override {}
  bool PopupFlyout(int32_t) override { return false; }
  std::optional<int32_t> AskBulletStart(TBulletNumberSettings&) override { return BulletStart; }
  std::optional<float> AskLength(const std::string&, const std::string&) override { return Length; }
  ITextClipboard* TextClipboard() override { return nullptr; }
  std::map<int32_t, std::string> Captions;
  std::optional<int32_t> BulletStart;
  std::optional<float> Length;
  int Invalidations = 0;
};

class TextProps : public test::TextObjectTest {
 protected:
  TextProps() { TextState()->SetUiHost(&host_); }
  // The text state is shared beyond this fixture and keeps a plain pointer. The destructor body
  // runs before host_ is destroyed, so the pointer is cleared while the host still exists.
  ~TextProps() override { TextState()->SetUiHost(nullptr); }

  // Sets Item as the program does: one preview whose record is then run
  // as an undo step would run it; the record, or null when nothing changed.
  static TRef<TPreviewData> SetAsStep(TznTextBox& text, const TData& item) {
    text.BeginPreview();
    EXPECT_TRUE(text.SetPropData(&item)) << item.ID;
    TRef<TPreviewData> record = text.CreatePreviewData();
    // Ending without CommitPreview throws the edited copies away. Whatever the committed text
    // shows afterwards therefore came through the record, which is what an undo step relies on.
    text.EndPreview();
    if (record) Run(text, *record, true);
    return record;
  }
  static void Run(TznTextBox& text, TPreviewData& record, bool redo) {
    // The order matters: the record needs the preview copies to work on, and CommitPreview must
    // read them before EndPreview drops them. With redo false the same path undoes the record.
    text.BeginPreview();
    text.ApplyPreviewData(&record, redo);
    text.PreviewUpdated(false);
    text.CommitPreview();
    text.EndPreview();
  }
  static std::unique_ptr<TData> Published(TznTextBox& text, int32_t id) {
    TDataList list;
    text.GetPropList(list, 0);
    const TData* item = list.Find(id);
    // The list ends with this function, so the caller gets a clone. Null means the property is not
    // published.
    return item ? item->Clone() : nullptr;
  }
  static float PublishedFloat(TznTextBox& text, int32_t id) {
    // Stays -1 when the item is missing or holds no float, a value that no size or extent in these
    // tests equals.
    float f = -1;
    if (auto item = Published(text, id)) item->GetFloat(f);
    return f;
  }
  static std::u16string Chars(const TznTextBox& text) {
    // Character 0 is the opening paragraph mark and no part of the visible text, so reading starts
    // at 1. The style helpers below use the same numbering: 0 is the mark, 1 the first letter.
    const TZNTextStream& s = *text.GetTextStream();
    return s.GetText(1, s.GetCharCount() - 1);
  }
  static float StyleFloat(const TznTextBox& text, int32_t index, int32_t value) {
    return text.GetTextStream()->GetChar(index)->TextStyle()->GetFloatVar(value);
  }
  static int32_t StyleInt(const TznTextBox& text, int32_t index, int32_t value) {
    return text.GetTextStream()->GetChar(index)->TextStyle()->GetIntVar(value);
  }
  void Edit(TznTextBox& text) {
    // The fixture holds the mode for as long as the text is edited, and its Steps can be read
    // after a change. Tests that call this finish with EndEdit.
    mode_ = MakeRef<TPropsTextMode>();
    text.BeginEdit(mode_.get());
  }

  TPropsUiHost host_;
  TRef<TPropsTextMode> mode_;
};

TEST_F(TextProps, EachCharacterValueIsOneStepThatUndoRestores) {
  struct TCase {
    std::unique_ptr<TData> Item;
    int32_t Value;   // style value changed
    int32_t Expect;  // its raw 32 bits afterwards
  };
  // An item and the style value it changes need not share a name: bold-italic 2 is checked through
  // the italic flag, superscript through the case mode and alignment through the paragraph value.
  // Floats are compared by their bits, so one column serves both types.
  const TCase cases[] = {
      {std::make_unique<TDataInt>(kPropTextFont, 3), kStyleFontEntry, 3},
      {std::make_unique<TDataFloat>(kPropTextSize, 20.0f), kStyleSize, std::bit_cast<int32_t>(20.0f)},
      {std::make_unique<TDataBool>(kPropTextBold, true), kStyleBold, 1},
      {std::make_unique<TDataBool>(kPropTextItalic, true), kStyleItalic, 1},
      {std::make_unique<TDataInt>(kPropTextBoldItalic, 2), kStyleItalic, 1},
      {std::make_unique<TDataBool>(kPropTextSuperscript, true), kStyleCaseMode, kCaseSuperscript},
      {std::make_unique<TDataInt>(kPropTextUnderline, 2), kStyleUnderline, 2},
      {std::make_unique<TDataInt>(kPropTextAlignment, kAlignCentre), kStyleParagraph, kAlignCentre},
      {std::make_unique<TDataFloat>(kPropTextBaselineShift, 0.25f), kStyleBaselineShift,
       std::bit_cast<int32_t>(0.25f)},
  };
  for (const TCase& c : cases) {
    // The characters are mark, a, b, paragraph mark, c, d. Index 4 is thus the c, a sample from
    // the second paragraph.
    const TRef<TznTextBox> text = MakeText(u"ab\rcd");
    const int32_t before = StyleInt(*text, 4, c.Value);
    const TRef<TPreviewData> record = SetAsStep(*text, *c.Item);
    ASSERT_NE(record, nullptr) << c.Item->ID;
    // Outside text mode a change covers the whole text, the marks at 0 and 3 included.
    for (int32_t i = 0; i < text->GetTextStream()->GetCharCount(); ++i)
      EXPECT_EQ(StyleInt(*text, i, c.Value), c.Expect) << c.Item->ID << " char " << i;
    Run(*text, *record, false);
    EXPECT_EQ(StyleInt(*text, 4, c.Value), before) << c.Item->ID << " undone";
    Run(*text, *record, true);
    EXPECT_EQ(StyleInt(*text, 4, c.Value), c.Expect) << c.Item->ID << " redone";
  }
}

TEST_F(TextProps, SizeIsPublishedAndTakenInPageUnits) {
  const TRef<TznTextBox> text = MakeText(u"ab");
  TAffineMatrix m = text->GetTextData().Params.GetFrame();
  // The frame doubles heights on the page. A page size of 10 is therefore stored as 10 / 2 = 5 and
  // published as 5 * 2 = 10 again.
  m.M22 = 2;
  text->GetTextData().Params.SetFrame(m);
  SetAsStep(*text, TDataFloat(kPropTextSize, 10.0f));
  EXPECT_FLOAT_EQ(StyleFloat(*text, 1, kStyleSize), 5.0f);
  EXPECT_FLOAT_EQ(PublishedFloat(*text, kPropTextSize), 10.0f);
}

TEST_F(TextProps, WidthAndHeightReadAndTakeTheTextsExtentOnThePage) {
  const TRef<TznTextBox> text = MakeText(u"ab");
  const TRect2D before = text->GetBounds(nullptr);
  const float w = before.Right - before.Left, h = before.Bottom - before.Top;
  // With an empty extent, doubling the width would prove nothing.
  ASSERT_GT(w, 1);
  EXPECT_FLOAT_EQ(PublishedFloat(*text, kPropWidth), w);
  EXPECT_FLOAT_EQ(PublishedFloat(*text, kPropHeight), h);
  // The width a sign needs, typed in millimetres, stretches the text to it.
  ASSERT_NE(SetAsStep(*text, TDataFloat(kPropWidth, 2 * w)), nullptr);
  // Only the width may grow. A height that changed along with it would mean the text was scaled
  // evenly.
  const TRect2D after = text->GetBounds(nullptr);
  EXPECT_NEAR(after.Right - after.Left, 2 * w, 1e-3);
  EXPECT_NEAR(after.Bottom - after.Top, h, 1e-3);
  EXPECT_NEAR(PublishedFloat(*text, kPropWidth), 2 * w, 1e-3);
}

TEST_F(TextProps, ASizeChangeScalesTheGlyphsAndThePreviewBounds) {
  // The text's fonts come from its stream's own font list, as for text
  // outside a document: the preview's copy must keep it.
  const TRef<TznTextBox> text = MakeText(u"ab");
  // Fetches the curves anew on each call, so it measures the committed text as it is at that
  // moment.
  const auto glyphsRight = [&] {
    float right = 0;
    for (const TGeoCurvePtr& curve : text->GetCurves()) right = std::max(right, curve->GetBounds().Right);
    return right;
  };
  const TRect2D before = text->GetBounds(nullptr);
  const float right = glyphsRight();
  ASSERT_GT(right, 0);
  text->BeginPreview();
  const TDataFloat doubled(kPropTextSize, 100.0f);
  ASSERT_TRUE(text->SetPropData(&doubled));
  // Read while the preview is open and nothing is committed, so the doubled extent can only come
  // from the preview's copy.
  const TRect2D preview = text->GetPreviewBounds(nullptr);
  EXPECT_FLOAT_EQ(preview.Right - preview.Left, 2 * (before.Right - before.Left));
  EXPECT_FLOAT_EQ(preview.Bottom - preview.Top, 2 * (before.Bottom - before.Top));
  const TRef<TPreviewData> record = text->CreatePreviewData();
  text->EndPreview();
  ASSERT_NE(record, nullptr);
  Run(*text, *record, true);
  EXPECT_FLOAT_EQ(glyphsRight(), 2 * right);
  Run(*text, *record, false);
  EXPECT_FLOAT_EQ(glyphsRight(), right);
}

TEST_F(TextProps, InTextModeOnlyTheSelectedCharactersChange) {
  const TRef<TznTextBox> text = MakeText(u"abcd");
  Edit(*text);
  // Both ends belong to the range, so b and c are selected while a and d check its edges. The
  // selection is made on the committed stream before the preview starts, and the preview has to
  // honour it.
  text->GetTextStream()->SelectRange(2, 3);
  SetAsStep(*text, TDataBool(kPropTextBold, true));
  EXPECT_EQ(StyleInt(*text, 1, kStyleBold), 0);
  EXPECT_EQ(StyleInt(*text, 2, kStyleBold), 1);
  EXPECT_EQ(StyleInt(*text, 3, kStyleBold), 1);
  EXPECT_EQ(StyleInt(*text, 4, kStyleBold), 0);
  text->EndEdit();
}

TEST_F(TextProps, DifferingValuesArePublishedMixed) {
  const TRef<TznTextBox> text = MakeText(u"ab");
  // One bold letter of two makes the values differ, while the size stays common to both and must
  // not be flagged.
  text->GetTextStream()->GetChar(2)->TextStyle()->SetIntVar(kStyleBold, 1);
  const auto bold = Published(*text, kPropTextBold);
  ASSERT_NE(bold, nullptr);
  EXPECT_TRUE(bold->Flags & (1u << kDataFlagDiffers));
  const auto size = Published(*text, kPropTextSize);
  ASSERT_NE(size, nullptr);
  EXPECT_FALSE(size->Flags & (1u << kDataFlagDiffers));
}

TEST_F(TextProps, TextParametersByKind) {
  const TRef<TznTextBox> text = MakeText(u"ab");
  // The item's number selects a spacing and is not the spacing itself: 4 is stored as 1.1.
  SetAsStep(*text, TDataInt(kPropTextWordSpacingStep, 4));
  EXPECT_FLOAT_EQ(text->GetTextData().Params.GetFloat(kTextWordSpacingSlot), 1.1f);
  SetAsStep(*text, TDataFloat(kPropTextLineSpacing, 1.5f));
  EXPECT_FLOAT_EQ(text->GetTextData().Params.GetFloat(kTextLineSpacingSlot), 1.5f);
  // This text is neither framed nor set on an arc, so both actions are refused; the framed text
  // below accepts the columns.
  EXPECT_FALSE(text->ExecutePropAction(kPropTextColumns)) << "box text only";
  EXPECT_FALSE(text->ExecutePropAction(kPropTextArcRadius)) << "arc text only";
  const TRef<TznTextBox> box = MakeText(u"ab", tkFrame);
  EXPECT_TRUE(box->ExecutePropAction(kPropTextColumns));
  SetAsStep(*box, TDataInt(kPropTextColumns, 2));
  EXPECT_EQ(box->GetTextData().Params.GetInt(kTextColumnsSlot), 2);
}

TEST_F(TextProps, SizeStepsToTheNextStandardSize) {
  // Sizes are stored in millimetres and an inch of 25.4 mm has 72 points. 11 points are about
  // 3.881 mm, and one step up must give 12 points, about 4.233 mm.
  constexpr float kMmPerPoint = 25.4f / 72;
  // The distance to the next size grows with the size: 1 point after 11, 2 after 24 and 4 after
  // 36.
  const std::pair<float, float> steps[] = {{11, 12}, {24, 26}, {36, 40}};
  for (const auto& [from, to] : steps) {
    const TRef<TznTextBox> text = MakeText(u"a", tkArtistic, from * kMmPerPoint);
    SetAsStep(*text, TDataInt(kPropTextSizeStep, 1));
    EXPECT_NEAR(StyleFloat(*text, 1, kStyleSize) / kMmPerPoint, to, 0.001f) << from;
  }
}

// Leaves lengths unscaled, so the outline test can compare stored widths directly with
// millimetres.
class TIdentityPageScale final : public IPageScale {
 public:
  float ScaleToPage(float value) const override { return value; }
};

TEST_F(TextProps, OutlinePresetsInPoints) {
  TIdentityPageScale page;
  // The global scale points to a local object here, so the previous one must be put back before
  // the test returns. The checks in between are EXPECTs, which carry on after a failure and still
  // reach that line.
  IPageScale* const previous = SetGlobalPageScale(&page);
  const TRef<TznTextBox> text = MakeText(u"a");
  SetAsStep(*text, TDataInt(kPropTextLinePreset, 4));
  const TFillStyle& fill = *text->GetTextStream()->GetChar(1)->FillStyle();
  // Two points in millimetres: 2 * 25.4 / 72 = 0.7056.
  EXPECT_NEAR(fill.GetLineWidth(), 0.7056f, 0.0001f);
  EXPECT_TRUE(fill.HasOutline());
  // This value sets no width; it takes the outline away.
  SetAsStep(*text, TDataInt(kPropTextLinePreset, -666));
  // The style is fetched again, because the reference above was taken before the second step ran.
  EXPECT_FALSE(text->GetTextStream()->GetChar(1)->FillStyle()->HasOutline());
  SetGlobalPageScale(previous);
}

TEST_F(TextProps, ChangeCase) {
  // From "biG sIgn" the modes make all small letters, all capitals, a capital for each word, every
  // letter's case swapped, and a capital only at the start of each paragraph.
  const std::pair<int32_t, std::u16string> cases[] = {
      {1, u"big sign\rnew line"}, {2, u"BIG SIGN\rNEW LINE"}, {3, u"Big Sign\rNew Line"},
      {4, u"BIg SiGN\rNEW LINE"}, {5, u"Big sign\rNew line"}};
  for (const auto& [mode, expected] : cases) {
    const TRef<TznTextBox> text = MakeText(u"biG sIgn\rnew line");
    const TRef<TPreviewData> record = SetAsStep(*text, TDataInt(kPropTextChangeCase, mode));
    EXPECT_EQ(Chars(*text), expected) << mode;
    ASSERT_NE(record, nullptr);
    // The new letters do not tell which ones were capitals before, so the record has to bring back
    // the old characters themselves.
    Run(*text, *record, false);
    EXPECT_EQ(Chars(*text), u"biG sIgn\rnew line") << mode << " undone";
  }
}

TEST_F(TextProps, AlignmentWithoutSelectionAlignsEveryParagraph) {
  const TRef<TznTextBox> text = MakeText(u"a\rb\rc");
  // The text is in text mode but nothing is selected. Alignment then goes to all three paragraphs,
  // unlike the indents in the next test, which change only the caret's paragraph.
  Edit(*text);
  SetAsStep(*text, TDataInt(kPropTextAlignment, kAlignRight));
  for (int32_t i = 0; i < text->GetTextStream()->GetCharCount(); ++i)
    EXPECT_EQ(StyleInt(*text, i, kStyleParagraph) & 7, kAlignRight) << i;
  text->EndEdit();
}

TEST_F(TextProps, IndentStepsStopAtZeroAndIndentOnlyTheCaretParagraph) {
  const TRef<TznTextBox> text = MakeText(u"a\rb");
  // Character 2 is the mark that opens the second paragraph, and the paragraph's indent is read
  // from it.
  text->GetTextStream()->GetChar(2)->TextStyle()->SetFloatVar(kStyleLeftIndent, 0.3f);
  Edit(*text);
  text->GetTextStream()->SetCaret(3);
  // A step back from 0.3 would go below zero, so the indent stops at 0.
  SetAsStep(*text, TDataInt(kPropTextIndentStep, -1));
  EXPECT_FLOAT_EQ(StyleFloat(*text, 2, kStyleLeftIndent), 0.0f);
  SetAsStep(*text, TDataFloat(kPropTextLeftIndent, 4.0f));
  EXPECT_FLOAT_EQ(StyleFloat(*text, 2, kStyleLeftIndent), 4.0f);
  EXPECT_FLOAT_EQ(StyleFloat(*text, 0, kStyleLeftIndent), 0.0f) << "the first paragraph keeps its indent";
  text->EndEdit();
}

TEST_F(TextProps, TabsEveryDistanceFillTheFrame) {
  // Stops are set every 25 while they fit: 120 holds 4, the last at 100. A width of 1000 would
  // hold 40, but the number ends at 20, the last at 500.
  const std::pair<float, size_t> frames[] = {{120, 4}, {1000, 20}};
  for (const auto& [width, count] : frames) {
    const TRef<TznTextBox> text = MakeText(u"a\tb", tkFrame, 50, width);
    host_.Length = 25.0f;
    SetAsStep(*text, TDataInt(kPropTextTabCommand, 2));
    const TTabArray& tabs = text->GetTextStream()->TabStops;
    // Must stop the test on a mismatch, since the last stop is read by index below.
    ASSERT_EQ(tabs.size(), count) << width;
    EXPECT_FLOAT_EQ(tabs[0].Position, 25);
    EXPECT_FLOAT_EQ(tabs[count - 1].Position, 25.0f * float(count));
  }
  const TRef<TznTextBox> text = MakeText(u"a", tkFrame, 50, 120);
  host_.Length = std::nullopt;
  // SetAsStep expects SetPropData to succeed, which is not asked of a cancelled prompt, so the
  // preview is run by hand and the result ignored.
  text->BeginPreview();
  text->SetPropData(std::make_unique<TDataInt>(kPropTextTabCommand, 2).get());
  EXPECT_EQ(text->CreatePreviewData(), nullptr) << "a cancelled prompt changes nothing";
  text->EndPreview();
}

TEST_F(TextProps, NumberedBulletsPutALabelAndATabBeforeEachParagraph) {
  const TRef<TznTextBox> text = MakeText(u"one\rtwo");
  auto page = MakeRef<TZnLink>();
  // The added reference is for the parent; the test keeps its own and takes the text out again at
  // the end.
  page->AddChild(zn::AddRef(text.get()), -1, false);
  Edit(*text);
  TextState()->BulletSettings() = {kNumberDecimal, true, false};
  // The answer to the start prompt, so the two paragraphs are numbered 4 and 5.
  host_.BulletStart = 4;
  text->GetTextStream()->SelectRange(1, text->GetTextStream()->GetCharCount() - 1);
  const TRef<TPreviewData> record = SetAsStep(*text, TDataInt(kPropTextBullets, 3));
  EXPECT_EQ(Chars(*text), u"4.\tone\r5.\ttwo");
  // The label "4.", its tab and "one" fill characters 1 to 6, which moves the second paragraph's
  // mark to 7. After undo it is back at 4.
  for (int32_t mark : {0, 7}) EXPECT_TRUE(text->GetTextStream()->GetChar(mark)->TextStyle()->HasBullet()) << mark;
  ASSERT_NE(record, nullptr);
  Run(*text, *record, false);
  EXPECT_EQ(Chars(*text), u"one\rtwo");
  for (int32_t mark : {0, 4}) EXPECT_FALSE(text->GetTextStream()->GetChar(mark)->TextStyle()->HasBullet()) << mark;
  text->EndEdit();
  page->ExtractChild(0);
}

TEST_F(TextProps, AChosenSuggestionReplacesTheSelection) {
  const TRef<TznTextBox> text = MakeText(u"the signn is red");
  Edit(*text);
  // Characters 5 to 9 are "signn", counted from the mark at 0.
  text->GetTextStream()->SelectRange(5, 9);
  // The replacement is taken from the caption at the chosen offset, so the item's value 1 picks
  // this entry.
  host_.Captions[kSuggestionCaptionFirst + 1] = "sign";
  const TRef<TPreviewData> record = SetAsStep(*text, TDataInt(kPropTextSuggestion, 1));
  EXPECT_EQ(Chars(*text), u"the sign is red");
  ASSERT_NE(record, nullptr);
  Run(*text, *record, false);
  EXPECT_EQ(Chars(*text), u"the signn is red");
  text->EndEdit();
}

TEST_F(TextProps, FillOfTheTextIsTheFirstCharacters) {
  const TRef<TznTextBox> text = MakeText(u"ab");
  IFilledObj& filled = *text;
  // The fill is read from character 0, the opening mark, and not from the first letter.
  EXPECT_EQ(filled.GetFillRef(false), text->GetTextStream()->GetChar(0)->FillStyle()->GetFillRef());
  EXPECT_TRUE(filled.SetFillRef(0x10FF0000, false));
  EXPECT_EQ(filled.GetFillRef(false), 0x10FF0000);
  TFillPosInfo info;
  filled.GetFillPosInfo(false, info);
  EXPECT_EQ(info.FillRef, 0x10FF0000);
  EXPECT_EQ(info.Bounds.Right, text->GetLocalBounds().Right);
}

TEST_F(TextProps, ATypingRunIsItsOwnStepBeforeAPropertyChange) {
  const TRef<TznTextBox> text = MakeText(u"ab");
  Edit(*text);
  text->ReceiveText("c");
  // If the run had already ended, the single step counted below would not show that the property
  // change closed it.
  ASSERT_TRUE(text->GetTextStream()->IsTyping());
  SetAsStep(*text, TDataBool(kPropTextBold, true));
  // SetAsStep runs the bold record itself without going through the mode, so the one step found
  // here is the typing run.
  ASSERT_EQ(mode_->Steps.size(), 1u) << "the typing run";
  EXPECT_EQ(Chars(*text), u"abc");
  text->EndEdit();
}

}  // namespace
}  // namespace zn
