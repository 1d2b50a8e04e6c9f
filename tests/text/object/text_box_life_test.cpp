/*
 * Exercises how text objects come into being and how their content is carried over: bare
 * construction, cloning and assignment, applying the default look, and creation through the text
 * tools. The defaults live in the shared text state, so a test that changes them does so before
 * the call that should pick them up. Tool texts pass through two stages: a template is made for a
 * tool code, then NewToolText derives the object placed at the press from it. Expected values are
 * mostly read back from the parameters and the stream's characters.
 */
#include <gtest/gtest.h>

#include <bit>

#include "text/object/text_box.h"
#include "text/object/text_tool_templates.h"
#include "text_object_support.h"

namespace zn {
namespace {

class TextLife : public test::TextObjectTest {};

TEST_F(TextLife, NewObjectHasDefaultsAndNoStream) {
  const auto text = MakeRef<TznTextBox>();
  EXPECT_FALSE(text->HasStream());
  EXPECT_EQ(text->GetTextData().Params.Slots, TTextParam().Slots);
  const TObjDataRec& rec = *text->GetDataRec();
  EXPECT_EQ(rec.TypeCode, 102);
  EXPECT_EQ(rec.Id, 0);
  for (int32_t block = 1; block <= 6; ++block) EXPECT_EQ(rec.Block(block), 0) << block;
  EXPECT_EQ(text->GetPreviewData(), nullptr);
  EXPECT_EQ(text->GetPreviewStream(), nullptr);
}

// Each part gets a recognisable value before cloning. Stream, data and path curve must then be
// equal in content but separate objects, so that editing the clone cannot reach the source.
TEST_F(TextLife, AssignCopiesTextOnlyFromText) {
  const TRef<TznTextBox> source = MakeText(u"abc", tkArc);
  source->RenewGeoStamp();
  source->GetDataRec()->Block(1) = 5;
  source->GetTextData().Name.SetText(u"Sign");
  TGeoCurvePtr curve = TGeoCurve::Create();
  // Points are added between BeginUpdate and EndUpdate, and the contour is closed before the
  // update ends. The finished curve is then moved into the source, which owns it from there on.
  curve->BeginUpdate(0.0001f);
  for (const TPoint2D& p : {TPoint2D{0, 0}, TPoint2D{10, 0}, TPoint2D{10, 10}}) curve->AddPoint(p);
  curve->EndContour(true);
  curve->EndUpdate();
  source->SetPathCurve(std::move(curve));

  const TRef<TZnLink> clone = source->Clone();
  auto* copy = dynamic_cast<TznTextBox*>(clone.get());
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy->GetTextStream(), source->GetTextStream()) << "the stream is cloned";
  EXPECT_EQ(test::SavedBytes(*copy->GetTextStream()), test::SavedBytes(*source->GetTextStream()));
  EXPECT_NE(&copy->GetTextData(), &source->GetTextData());
  // A null change record means that the two sets of data do not differ.
  EXPECT_EQ(copy->GetTextData().CreateChanges(source->GetTextData()), nullptr);
  EXPECT_EQ(copy->GetGeoStamp(), source->GetGeoStamp());
  EXPECT_EQ(copy->GetDataRec()->Block(1), 5);
  ASSERT_NE(copy->GetPathCurve(), nullptr);
  EXPECT_NE(copy->GetPathCurve(), source->GetPathCurve());
  EXPECT_EQ(copy->GetPathSourceCurve(), nullptr) << "none stays none";

  // From any other object only the link's part comes over.
  const TRef<TznTextBox> target = MakeText(u"keep");
  // A plain link has no text to give, so the target must keep its own characters and kind.
  const auto other = MakeRef<TZnLink>();
  target->Assign(*other);
  EXPECT_EQ(target->GetTextStream()->GetText(1, 4), u"keep");
  EXPECT_EQ(target->GetObjKind(), 600);
}

TEST_F(TextLife, DefaultsKeepParagraphValues) {
  const TRef<TznTextBox> text = MakeText(u"ab");
  TZNTextStream& stream = *text->GetTextStream();
  // Starts at 0 because the end-of-text mark has styles too, and the defaults must reach it like
  // the letters.
  for (int32_t i = 0; i < stream.GetCharCount(); ++i) {
    stream.GetChar(i)->TextStyle()->SetIntVar(kStyleBold, 1);
    stream.GetChar(i)->TextStyle()->SetAlignment(kAlignRight);
    stream.GetChar(i)->FillStyle()->SetParam(kFillRefSlot, 0x10FF0000);
  }
  TextState()->DefaultTextStyle().SetFloatVar(kStyleSize, 20.0f);
  text->ApplyDefaults();

  const auto& style = TextState()->DefaultTextStyle().Values();
  const TFillStyleValues fill = TextState()->DefaultFillStyle().GetValues();
  for (int32_t i = 0; i < stream.GetCharCount(); ++i) {
    const TTextChar& c = *stream.GetChar(i);
    // Slots below kStyleParagraph belong to the character and take the defaults, which overwrites
    // the bold set above. Alignment is a paragraph value and keeps its setting.
    for (int32_t v = 0; v < kStyleParagraph; ++v) EXPECT_EQ(c.TextStyle()->GetIntVar(v), style[v]) << i << "/" << v;
    EXPECT_EQ(c.TextStyle()->GetAlignment(), kAlignRight) << "paragraph values stay";
    EXPECT_EQ(c.FillStyle()->GetValues(), fill);
  }
  for (int32_t v = 0; v < kStyleParagraph; ++v) EXPECT_EQ(stream.SelectionValues().Style[v], style[v]) << v;
  EXPECT_EQ(stream.SelectionValues().OtherFill, fill);
  // The advance is half the character size, so going from 50 to 20 brings the distance from 25
  // down to 10. Old cells would still show 25.
  EXPECT_FLOAT_EQ(stream.GetChar(2)->Cell()->X - stream.GetChar(1)->Cell()->X, 10.0f) << "measured and laid out again";
}

TEST_F(TextLife, ToolTemplates) {
  struct Case {
    int32_t tool, kind, alignment;
    bool vertical;
    uint32_t angle, start;
    float radius, frame;
    int32_t arcMode;
  } cases[] = {
      {500, tkArtistic, kAlignLeft, false, 0, 0xBFC90FDB, 0, 0, 0},
      {501, tkVertical, kAlignLeft2, true, 0x3FC90FDB, 0xBFC90FDB, 0, 0, 0},
      {502, tkArc, kAlignCentre, false, 0, 0xBFC90FDB, 100, 0, 1},
      {503, tkPath, kAlignLeft, false, 0, 0, 0, 0, 0},
      {504, tkFrame, kAlignLeft2, false, 0, 0xBFC90FDB, 0, 100, 0},
  };
  for (const Case& c : cases) {
    const TRef<TznTextBox> text = CreateTextToolTemplate(c.tool);
    ASSERT_NE(text, nullptr) << c.tool;
    const TTextParam& p = text->GetTextData().Params;
    EXPECT_EQ(p.GetKind(), c.kind) << c.tool;
    EXPECT_EQ(p.IsVertical(), c.vertical) << c.tool;
    // Comparing the bits demands exactly the same float, with no tolerance, and would even tell 0
    // from -0.
    EXPECT_EQ(std::bit_cast<uint32_t>(p.GetFloat(kTextAngleSlot)), c.angle) << c.tool;
    EXPECT_EQ(std::bit_cast<uint32_t>(p.GetFloat(kTextStartSlot)), c.start) << c.tool;
    EXPECT_EQ(p.GetFloat(kTextRadiusSlot), c.radius) << c.tool;
    EXPECT_EQ(p.GetFloat(kTextFrameWidthSlot), c.frame) << c.tool;
    EXPECT_EQ(p.GetFloat(kTextFrameHeightSlot), c.frame) << c.tool;
    EXPECT_EQ(p.GetInt(kTextArcModeSlot), c.arcMode) << c.tool;
    EXPECT_EQ(p.GetInt(kTextColumnsSlot), 1) << c.tool;
    const TZNTextStream& stream = *text->GetTextStream();
    ASSERT_EQ(stream.GetCharCount(), 1) << "only the end-of-text mark";
    EXPECT_EQ(stream.GetChar(0)->TextStyle()->GetAlignment(), c.alignment) << c.tool;
    EXPECT_EQ(stream.VerticalLayout, c.vertical) << c.tool;
  }
  EXPECT_FLOAT_EQ(CreateTextToolTemplate(504)->GetTextData().Params.GetFloat(kTextColumnGapSlot), 0.1f);
  // These are the codes right below and above the range 500 to 504, and both give no template.
  for (int32_t tool : {499, 505}) EXPECT_EQ(CreateTextToolTemplate(tool), nullptr) << tool;
}

TEST_F(TextLife, ToolTextStartsAtThePress) {
  const TRef<TznTextBox> templ = CreateTextToolTemplate(kArcTextTool);
  // The default size changes after the template was made, so finding 12 in the new text shows that
  // the look is taken at the press and not from the template.
  TextState()->DefaultTextStyle().SetFloatVar(kStyleSize, 12.0f);
  const TRef<TznTextBox> fromTemplate = NewToolText(templ.get(), {5, 6});
  EXPECT_EQ(fromTemplate->GetObjKind(), 610);
  EXPECT_EQ(fromTemplate->GetPlacement().DX, 5.0f);
  EXPECT_EQ(fromTemplate->GetPlacement().DY, 6.0f);
  EXPECT_EQ(fromTemplate->GetTextStream()->GetChar(0)->TextStyle()->GetFloatVar(kStyleSize), 12.0f)
      << "the current default look";
  EXPECT_EQ(templ->GetPlacement().DX, 0.0f) << "the template stays";

  // A null template is allowed and gives a text of kind 600, placed at the press and empty but for
  // its mark.
  const TRef<TznTextBox> plain = NewToolText(nullptr, {5, 6});
  EXPECT_EQ(plain->GetObjKind(), 600);
  EXPECT_EQ(plain->GetPlacement().DY, 6.0f);
  EXPECT_EQ(plain->GetTextStream()->GetCharCount(), 1);
}

}  // namespace
}  // namespace zn
