/*
 * Checks the conversions of a text between box, artistic, arc, vertical and path form. Each
 * returns a new text with its own stream and kind number and leaves the source alone. The origin
 * changes its meaning on the way, from a box's top corner to the first baseline or an arc's
 * centre, so the tests compare where letters or corners land on the page.
 */
#include <gtest/gtest.h>

#include <bit>

#include "text/object/text_box.h"
#include "text_object_support.h"
#include "support/point_near.h"

namespace zn {
namespace {

using zn::test::ExpectNear;

class TextConvert : public test::TextObjectTest {};

constexpr float kTolerance = 1e-3f;

TEST_F(TextConvert, BoxToArtisticKeepsTheFirstBaselineAndBackRestoresTheCorner) {
  for (float angle : {0.0f, 0.5f}) {
    const TRef<TznTextBox> box = MakeText(u"Sign", tkFrame);
    TTextParam& p = box->GetTextData().Params;
    p.SetFloat(kTextAngleSlot, angle);
    p.SetOrigin({10, 20});
    const TPoint2D firstLetter = PageOrigin(*box, 1);

    const TRef<TznTextBox> artistic = box->ConvertToArtisticText();
    EXPECT_EQ(artistic->GetObjKind(), 600);
    ExpectNear(PageOrigin(*artistic, 1), firstLetter, kTolerance, "the first letter stays");
    float ascent = 0, descent = 0, advance = 0;
    ASSERT_TRUE(box->GetTextStream()->GetChar(0)->GetCellMetrics(ascent, descent, advance));
    // A box hangs from its corner and an artistic text stands on its baseline, so the origin moves
    // by the ascent. The point (0, ascent) goes through the placement because a turned text moves
    // along its own axis, not straight down the page.
    const TPoint2D down = AffineTransformPt(box->GetPlacement(), {0, ascent});
    ExpectNear({artistic->GetPlacement().DX, artistic->GetPlacement().DY}, down, kTolerance, "origin one ascent below the corner");

    const TRef<TznTextBox> back = artistic->ConvertToTextBox();
    EXPECT_EQ(back->GetObjKind(), 640);
    ExpectNear({back->GetPlacement().DX, back->GetPlacement().DY}, {10, 20}, kTolerance, "corner restored");
    TPoint2D extent{};
    // The new box is as large as the measured text, not as the old frame, whose size the artistic
    // text no longer holds.
    artistic->GetTextStream()->MeasureRange(0, artistic->GetTextStream()->GetCharCount() - 1, extent);
    EXPECT_FLOAT_EQ(back->GetTextData().Params.GetFloat(kTextFrameWidthSlot), extent.X);
    EXPECT_FLOAT_EQ(back->GetTextData().Params.GetFloat(kTextFrameHeightSlot), extent.Y);
    EXPECT_GT(extent.X, 0);
  }
}

TEST_F(TextConvert, WrappedBoxLinesBecomeParagraphs) {
  // Box glyphs are half an em (25) wide: four characters fill each line.
  const TRef<TznTextBox> box = MakeText(u"aaa bbb ccc", tkFrame, 50.0f, 100.0f);
  // Wrapping alone adds no paragraph mark, so the box has one paragraph for three lines; the
  // artistic text has no frame to wrap in and needs the marks to keep them.
  ASSERT_EQ(Paragraphs(*box->GetTextStream()), 1);
  const TRef<TznTextBox> artistic = box->ConvertToArtisticText();
  EXPECT_EQ(Paragraphs(*artistic->GetTextStream()), 3);
  for (int32_t slot : {kTextKeptSlot0, kTextKeptSlot1, kTextFrameWidthSlot, kTextFrameHeightSlot})
    EXPECT_EQ(artistic->GetTextData().Params.GetFloat(slot), 0.0f) << slot;
}

TEST_F(TextConvert, ArcTextCentresOnAQuarterOfTheWidth) {
  const TRef<TznTextBox> text = MakeText(u"abcdefgh");  // 8 x 25 = 200 wide
  text->GetTextData().Params.SetOrigin({1000, 500});
  const TRect2D b = text->GetTextStream()->CellBounds();
  ASSERT_FLOAT_EQ(b.Right - b.Left, 200.0f);

  const TRef<TznTextBox> arc = text->ConvertToArcText();
  const TTextParam& p = arc->GetTextData().Params;
  EXPECT_EQ(arc->GetObjKind(), 610);
  // A quarter of the width: 200 / 4 = 50. The centre lies this far below the bottom edge, which
  // puts the top of the circle at that edge.
  EXPECT_FLOAT_EQ(p.GetFloat(kTextRadiusSlot), 50.0f);
  // Compared by bits, so the value must match exactly and not just within a tolerance.
  EXPECT_EQ(std::bit_cast<uint32_t>(p.GetFloat(kTextStartSlot)), 0xBFC90FDBu);
  EXPECT_EQ(p.GetInt(kTextArcModeSlot), 1);
  EXPECT_FALSE(p.IsVertical());
  ExpectNear({arc->GetPlacement().DX, arc->GetPlacement().DY}, {1000 + (b.Left + b.Right) / 2, 500 + b.Bottom + 50}, kTolerance, "centre 50 below the middle of the bottom edge");
  const TZNTextStream& s = *arc->GetTextStream();
  EXPECT_FALSE(s.VerticalLayout);
  for (int32_t i = 0; i < s.GetCharCount(); ++i) EXPECT_EQ(s.GetChar(i)->TextStyle()->GetAlignment(), kAlignCentre) << i;
}

TEST_F(TextConvert, ArcTextOfNoPlacedTextKeepsThePlacement) {
  auto text = MakeRef<TznTextBox>();
  text->SetTextStream(MakeStream());
  text->GetTextData().Params.SetOrigin({7, 8});
  const TRef<TznTextBox> arc = text->ConvertToArcText();
  // With no text placed there is no width to take a quarter of, so the radius falls back to 100
  // and the origin stays.
  EXPECT_FLOAT_EQ(arc->GetTextData().Params.GetFloat(kTextRadiusSlot), 100.0f);
  EXPECT_EQ(arc->GetPlacement(), text->GetPlacement());
}

TEST_F(TextConvert, VerticalAndPathTexts) {
  const TRef<TznTextBox> text = MakeText(u"ab");
  text->GetTextData().Params.SetFloat(kTextScaleYSlot, 2.0f);
  text->GetTextData().Params.SetOrigin({30, 40});

  const TRef<TznTextBox> vertical = text->ConvertToVerticalText();
  EXPECT_EQ(vertical->GetObjKind(), 620);
  EXPECT_TRUE(vertical->GetTextData().Params.IsVertical());
  // Being vertical is held both in the parameters and in the stream, and the two have to change
  // together.
  EXPECT_TRUE(vertical->GetTextStream()->VerticalLayout);

  const TRef<TznTextBox> path = text->ConvertToPathText();
  const TTextParam& p = path->GetTextData().Params;
  EXPECT_EQ(path->GetObjKind(), 630);
  EXPECT_EQ(path->GetPlacement(), TAffineMatrix{});
  EXPECT_EQ(p.GetFloat(kTextStartSlot), 0.0f);
  EXPECT_EQ(p.GetFloat(kTextRadiusSlot), 0.0f);
  // The path text's placement is the default matrix, which carries no scale, so size 50 times 2
  // becomes 100.
  EXPECT_FLOAT_EQ(path->GetTextStream()->GetChar(1)->TextStyle()->GetFloatVar(kStyleSize), 100.0f)
      << "the vertical scale goes into the sizes";
}

TEST_F(TextConvert, SourceStaysAsItWas) {
  const TRef<TznTextBox> text = MakeText(u"one two", tkFrame, 50.0f, 100.0f);
  text->GetTextData().Name.SetText(u"Name");
  const std::vector<uint8_t> before = test::SavedBytes(*text->GetTextStream());
  const TRef<TTextData> state = text->GetTextData().Clone();
  for (const TRef<TznTextBox>& result :
       {text->ConvertToArtisticText(), text->ConvertToArcText(), text->ConvertToVerticalText(),
        text->ConvertToPathText(), text->ConvertToTextBox()}) {
    EXPECT_NE(result.get(), text.get());
    EXPECT_NE(result->GetTextStream(), text->GetTextStream());
    EXPECT_EQ(result->GetTextData().Name.GetText(), u"Name") << "the name goes along";
  }
  EXPECT_EQ(test::SavedBytes(*text->GetTextStream()), before);
  // CreateChanges gives null when the state equals the clone taken before, so the object's data is
  // unchanged as well as the stream's bytes.
  EXPECT_EQ(text->GetTextData().CreateChanges(*state), nullptr);
}

}  // namespace
}  // namespace zn
