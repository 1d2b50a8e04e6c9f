// The text object laid out: packer choice, frame and columns, wrap, path
// text, bounds, transforms and the glyph curves, on the box font of the
// stream tests (the default style's characters are 25 wide).
#include <gtest/gtest.h>

#include <bit>
#include <cmath>

#include "geometry/fill/fill_kinds.h"
#include "geometry/fill/fill_placement.h"
#include "geometry/matrix_obj.h"
#include "text/font_obj_ttf.h"
#include "text/object/text_box.h"
#include "text/object/text_wrap_utils.h"
#include "text/text_style.h"
#include "text_object_fakes.h"
#include "text_object_support.h"

namespace zn {
namespace {

// Texts are made at size 50, the factor behind expectations such as 0.1f * 50. Letters start at
// stream index 1, so "ab" has 'a' at 1 and 'b' at 2, and the loops over cells skip index 0.
class TextBoxLayout : public test::TextObjectTest {
 protected:
  // Text of Kind in a frame of FrameWidth x FrameHeight (none for 0), laid out.
  TRef<TznTextBox> MakeBox(const std::u16string& text, int32_t kind, float frameWidth = 0, float frameHeight = 0) {
    TRef<TznTextBox> box = MakeText(text, kind, 50, frameWidth);
    // The frame height is written after MakeText has returned, so the layout needs the PackText
    // below to take it into account.
    box->GetTextData().Params.SetFloat(kTextFrameHeightSlot, frameHeight);
    box->PackText(false);
    return box;
  }
  // Both the stream and the cell are dereferenced unchecked, so the box must have a stream and has
  // to be packed before its positions mean anything.
  static const TPackedCell& CellOf(const TznTextBox& box, int32_t index) {
    return *box.GetTextStream()->GetChar(index)->Cell();
  }
};

TEST_F(TextBoxLayout, ColumnsWithTheirGapsFillTheFrame) {
  struct Case {
    int32_t Columns;
    float Share;
    float Width;
    float Gap;
  };
  const Case cases[] = {
      {2, 0.1f, 100 / 1.9f * 0.9f, 100 / 1.9f * 0.1f},  // 47.37 and 5.26
      {2, 1.5f, 100 / 1.01f * 0.01f, 100 / 1.01f * 0.99f},
      {2, -0.5f, 50, 0},
      {3, 0.25f, 100 / 2.75f * 0.75f, 100 / 2.75f * 0.25f},
      {1, 0.1f, 100, 0},
  };
  const auto box = MakeBox(u"ab", tkFrame, 100, 50);
  for (const Case& c : cases) {
    // The metrics are computed from the parameters at each call, so changing the slots needs no
    // PackText here.
    box->GetTextData().Params.SetInt(kTextColumnsSlot, c.Columns);
    box->GetTextData().Params.SetFloat(kTextColumnGapSlot, c.Share);
    float width, gap;
    ASSERT_TRUE(box->GetColumnMetrics(false, width, gap)) << c.Columns << " " << c.Share;
    EXPECT_NEAR(width, c.Width, 1e-4) << c.Columns << " " << c.Share;
    EXPECT_NEAR(gap, c.Gap, 1e-4) << c.Columns << " " << c.Share;
    EXPECT_NEAR(c.Columns * width + (c.Columns - 1) * gap, 100, 1e-3);
  }
  EXPECT_NEAR(100 / 1.9f * 0.9f, 47.37f, 0.005f);
  box->GetTextData().Params.SetInt(kTextColumnsSlot, 0);
  // Starting from 1 shows that a refused call still writes its outputs: with no columns both come
  // back as 0.
  float width = 1, gap = 1;
  EXPECT_FALSE(box->GetColumnMetrics(false, width, gap));
  EXPECT_EQ(width, 0);
  EXPECT_EQ(gap, 0);
  // Only framed text has a frame.
  box->GetTextData().Params.SetInt(kTextColumnsSlot, 2);
  // The column count is valid again, so the refusal can come only from the kind.
  box->GetTextData().Params.SetInt(kTextKindSlot, tkArtistic);
  EXPECT_FALSE(box->GetColumnMetrics(false, width, gap));
}

TEST_F(TextBoxLayout, FrameSizeNeedsBothSides) {
  const auto box = MakeBox(u"ab", tkFrame, 100, 0);
  float w, h;
  EXPECT_FALSE(box->GetFrameSize(false, w, h));
  // The width was there from the start, so supplying the height alone turns the answer to true,
  // again without a pack.
  box->GetTextData().Params.SetFloat(kTextFrameHeightSlot, 40);
  EXPECT_TRUE(box->GetFrameSize(false, w, h));
  EXPECT_EQ(w, 100);
  EXPECT_EQ(h, 40);
}

// With a frame width of 0 the height of 500 has no effect on the layout, and each cell lands where
// the artistic text puts it.
TEST_F(TextBoxLayout, BoxTextWithoutFrameWidthIsSetLikeArtisticText) {
  const auto artistic = MakeBox(u"ab cd ef", tkArtistic);
  const auto unframed = MakeBox(u"ab cd ef", tkFrame, 0, 500);
  for (int32_t i = 1; i < artistic->GetTextStream()->GetCharCount(); ++i) {
    EXPECT_EQ(CellOf(*unframed, i).X, CellOf(*artistic, i).X) << i;
    EXPECT_EQ(CellOf(*unframed, i).Y, CellOf(*artistic, i).Y) << i;
  }
  // A frame 60 wide breaks the line.
  const auto framed = MakeBox(u"ab cd ef", tkFrame, 60, 500);
  // "ab" takes 50 of the 60 units, so 'c' (index 4) no longer fits and moves to the next line. Y
  // grows downwards.
  EXPECT_GT(CellOf(*framed, 4).Y, CellOf(*framed, 1).Y);
}

TEST_F(TextBoxLayout, StreamValuesComeFromTheParameters) {
  const auto box = MakeBox(u"ab", tkArtistic);
  TTextParam& p = box->GetTextData().Params;
  p.SetFloat(kTextLineSpacingSlot, 1.5f);
  p.SetFloat(kTextCharSpacingSlot, 0.1f);
  p.SetFloat(kTextWordSpacingSlot, 2);
  p.SetInt(kTextKerningSlot, 0);
  // The stream has its own copies of these values, and packing is the step that carries the
  // parameters over to it.
  box->PackText(false);
  const TZNTextStream& s = *box->GetTextStream();
  EXPECT_EQ(s.LineSpacing, 1.5f);
  EXPECT_EQ(s.Tracking, 0.1f);
  EXPECT_EQ(s.SpaceFactor, 2);
  EXPECT_EQ(s.KerningMode, 0);
  // Tracking is a share of the character size: 0.1 of 50 adds 5 to the advance of 25, so 'b'
  // starts 30 after 'a'. Kerning is off, which leaves nothing else between the two letters.
  EXPECT_FLOAT_EQ(CellOf(*box, 2).X - CellOf(*box, 1).X, 25 + 0.1f * 50);
}

// The stamp tells users of the geometry whether it changed. A second pack with equal parameters
// must keep it, or unchanged text would look new after each pack, while switching to vertical must
// renew it.
TEST_F(TextBoxLayout, VerticalOptionRemeasuresAndRenewsTheStamp) {
  const auto box = MakeBox(u"ab", tkArtistic);
  const int32_t stamp = box->GetGeoStamp();
  box->PackText(false);
  EXPECT_EQ(box->GetGeoStamp(), stamp) << "nothing changed";
  box->GetTextData().Params.SetVertical(true);
  box->PackText(false);
  EXPECT_TRUE(box->GetTextStream()->VerticalLayout);
  EXPECT_NE(box->GetGeoStamp(), stamp);
}

TEST_F(TextBoxLayout, ArcTextTakesRadiusAndStartAngle) {
  const auto box = MakeBox(u"abc", tkArc);
  box->GetTextData().Params.SetFloat(kTextRadiusSlot, 200);
  box->PackText(false);
  // On the arc each of the three cells has to be turned; an angle of 0 would mean that the
  // character was set on a straight line.
  for (int32_t i = 1; i <= 3; ++i) EXPECT_NE(CellOf(*box, i).Angle, 0) << i;
  EXPECT_EQ(box->GetObjKind(), 610);
}

TEST_F(TextBoxLayout, DisplayNameAndStateIndex) {
  const auto box = MakeBox(u"ab", tkArc);
  const std::string plain = box->GetDisplayName();
  box->GetTextData().Name.SetText(u"Sign");
  EXPECT_EQ(box->GetDisplayName(), plain + " (Sign)");
  EXPECT_EQ(box->GetStateIndex(), 1);
  box->GetTextData().Generic.SetBool(kGenericShown, false);
  EXPECT_EQ(box->GetStateIndex(), 3) << "hidden";
  // Showing the object again before locking it separates the two causes, so the second 3 comes
  // from the lock alone.
  box->GetTextData().Generic.SetBool(kGenericShown, true);
  box->GetTextData().Generic.SetBool(kGenericLocked, true);
  EXPECT_EQ(box->GetStateIndex(), 3) << "locked";
  // The lock is still set here, so 2 proves that selection outranks it in the choice of the index.
  box->ChangeStatus({sfSelected}, true, true);
  EXPECT_EQ(box->GetStateIndex(), 2) << "selection shows first";
}

TEST_F(TextBoxLayout, NothingWithoutAStream) {
  // Created directly instead of through MakeBox, so the object has no stream. SetText does not
  // make one either, and the queries must answer with invalid rectangles, -1 or an empty list
  // instead of failing.
  const auto box = MakeRef<TznTextBox>();
  box->PackText(false);
  box->SetText(u"abc");
  EXPECT_FALSE(box->HasStream());
  EXPECT_FALSE(RectIsValid(box->GetLocalBounds()));
  EXPECT_FALSE(RectIsValid(box->GetBounds(nullptr)));
  EXPECT_FALSE(RectIsValid(box->GetDrawBounds(nullptr, 1)));
  EXPECT_EQ(box->GetCharIndexAt({0, 0}), -1);
  EXPECT_TRUE(box->GetCurves().empty());
}

TEST_F(TextBoxLayout, BoundsFollowThePlacement) {
  const auto box = MakeBox(u"ab", tkFrame, 100, 40);
  TAffineMatrix m;
  AffineSet(m, 10, 20, 2, 0, 0, 1);
  box->GetTextData().Params.SetFrame(m);
  // Local bounds are the bare frame and ignore the placement. GetBounds applies it: x runs from 10
  // + 2 * 0 to 10 + 2 * 100 = 210, and y from 20 to 20 + 40 = 60.
  EXPECT_EQ(box->GetLocalBounds(), (TRect2D{0, 0, 100, 40}));
  const TRect2D b = box->GetBounds(nullptr);
  EXPECT_NEAR(b.Left, 10, 1e-4);
  EXPECT_NEAR(b.Right, 210, 1e-4);
  EXPECT_NEAR(b.Bottom, 60, 1e-4);
  // A mapper follows the placement; draw bounds grow by four pixels.
  const auto mapper = AffineToIMatrix(TAffineMatrix{5, 0, 1, 0, 0, 1});
  EXPECT_NEAR(box->GetBounds(mapper.get()).Left, 15, 1e-4);
  // The second argument is the size of a pixel in page units, so four pixels at 0.5 widen each
  // side by 2.
  const TRect2D d = box->GetDrawBounds(nullptr, 0.5f);
  EXPECT_NEAR(d.Left, b.Left - 2, 1e-4);
  EXPECT_NEAR(d.Bottom, b.Bottom + 2, 1e-4);
}

TEST_F(TextBoxLayout, FramedBoxResizesItsFrameUnlessTextScales) {
  const auto box = MakeBox(u"ab", tkFrame, 100, 40);
  const auto twice = AffineToIMatrix(TAffineMatrix{0, 0, 2, 0, 0, 1});
  const int32_t stamp = box->GetGeoStamp();
  // With flags 0 the scaling goes into the frame: its width becomes 100 * 2 = 200 and the
  // character scale stays 1. The text has a new width to wrap in, hence the new stamp.
  box->ApplyTransform(twice.get(), 0);
  const TTextParam& p = box->GetTextData().Params;
  EXPECT_NEAR(p.GetFloat(kTextFrameWidthSlot), 200, 1e-3);
  EXPECT_NEAR(p.GetFloat(kTextFrameHeightSlot), 40, 1e-3);
  EXPECT_NEAR(p.GetFloat(kTextScaleXSlot), 1, 1e-5) << "characters keep their size";
  EXPECT_NE(box->GetGeoStamp(), stamp);
  EXPECT_EQ(box->GetDataRec()->Block(1), 0);

  // With flag 2 the same matrix goes into the character scale, which rises from 1 to 2, and the
  // frame width keeps the 200 of the first call.
  box->ApplyTransform(twice.get(), 2);
  EXPECT_NEAR(p.GetFloat(kTextFrameWidthSlot), 200, 1e-3);
  EXPECT_NEAR(p.GetFloat(kTextScaleXSlot), 2, 1e-5) << "characters scale";
}

TEST_F(TextBoxLayout, PreviewBoundsFollowThePreviewCopies) {
  const auto box = MakeBox(u"ab", tkArtistic);
  const TRect2D committed = box->GetBounds(nullptr);
  box->BeginPreview();
  const auto twice = AffineToIMatrix(TAffineMatrix{0, 0, 2, 0, 0, 2});
  const int32_t stamp = box->GetGeoStamp();
  // Between BeginPreview and EndPreview a transform works on the preview copies. The committed
  // bounds stay as they were, but the object's one stamp is renewed all the same.
  box->ApplyTransform(twice.get(), 2);
  EXPECT_NE(box->GetGeoStamp(), stamp) << "the characters scale in preview";
  EXPECT_EQ(box->GetBounds(nullptr), committed) << "the committed state stays";
  const TRect2D preview = box->GetPreviewBounds(nullptr);
  EXPECT_NEAR(RectWidth(preview), 2 * RectWidth(committed), 1e-3);
  EXPECT_NEAR(box->GetPreviewDrawBounds(nullptr, 1).Left, preview.Left - 4, 1e-3);

  // A box kind in the preview copy takes its frame as local bounds.
  box->GetPreviewData()->Params.SetInt(kTextKindSlot, tkFrame);
  box->GetPreviewData()->Params.SetFloat(kTextFrameWidthSlot, 70);
  box->GetPreviewData()->Params.SetFloat(kTextFrameHeightSlot, 30);
  EXPECT_EQ(box->GetPreviewLocalBounds(), (TRect2D{0, 0, 70, 30}));
  // Ending the preview gives up the copies with the frame set above, and the preview bounds fall
  // back to the committed ones.
  box->EndPreview();
  EXPECT_EQ(box->GetPreviewBounds(nullptr), committed);
}

TEST_F(TextBoxLayout, TurnedFrameKeepsItsSizeAndTakesTheTurn) {
  const auto box = MakeBox(u"ab", tkFrame, 100, 40);
  const int32_t stamp = box->GetGeoStamp();
  const auto turn = AffineToIMatrix(TAffineMatrix{10, 0, 0, 1, -1, 0});  // a quarter turn, then 10 right
  // A turn has no scale to put into the frame, so the size and the stamp stay and only the
  // placement changes.
  box->ApplyTransform(turn.get(), 0);
  const TTextParam& p = box->GetTextData().Params;
  EXPECT_NEAR(p.GetFloat(kTextFrameWidthSlot), 100, 1e-3);
  EXPECT_NEAR(p.GetFloat(kTextFrameHeightSlot), 40, 1e-3);
  EXPECT_EQ(box->GetGeoStamp(), stamp) << "the frame size did not change";
  const TAffineMatrix placed = box->GetPlacement();
  // The matrix lists its offset first, then the images of the X and Y axes. The X axis maps to (0,
  // 1), so the frame corner (100, 0) lands at (10 + 0, 0 + 100).
  EXPECT_NEAR(AffineTransformPt(placed, {100, 0}).X, 10, 1e-3);
  EXPECT_NEAR(AffineTransformPt(placed, {100, 0}).Y, 100, 1e-3);
}

// The sign of a mirrored axis must stay in the placement and not reach the frame height. After the
// move the lower edge lies at 5 - 40 = -35, still mirrored, while the stored height is 40.
TEST_F(TextBoxLayout, MirroredFrameKeepsAPositiveSize) {
  const auto box = MakeBox(u"ab", tkFrame, 100, 40);
  box->GetTextData().Params.SetFrame(TAffineMatrix{0, 0, 1, 0, 0, -1});
  const auto move = AffineToIMatrix(TAffineMatrix{5, 5, 1, 0, 0, 1});
  box->ApplyTransform(move.get(), 0);
  EXPECT_NEAR(box->GetTextData().Params.GetFloat(kTextFrameHeightSlot), 40, 1e-3);
  const TAffineMatrix placed = box->GetPlacement();
  EXPECT_NEAR(AffineTransformPt(placed, {0, 40}).Y, -35, 1e-3);
}

TEST_F(TextBoxLayout, ScaleStyleToWorldRoundTrips) {
  const auto box = MakeBox(u"ab", tkArtistic);
  TAffineMatrix m;
  AffineBuild(m, 2, 4, 0, 0, 0, 0);
  box->GetTextData().Params.SetFrame(m);
  TTextStyleValues style{};
  // Style values are integer slots, so floats are stored by their bits; a plain conversion would
  // put a different number there.
  style[kStyleSize] = std::bit_cast<int32_t>(10.0f);
  style[kStyleWidthScale] = std::bit_cast<int32_t>(0.5f);
  const TTextStyleValues world = box->ScaleStyleToWorld(style, true);
  EXPECT_FLOAT_EQ(std::bit_cast<float>(world[kStyleSize]), 40);
  // The width scale is kept as a difference from 1, so 0.5 means 1.5 times as wide. The size
  // already takes the vertical scale of 4, which leaves 2 / 4 = 0.5 for the width: 1.5 * 0.5 - 1 =
  // -0.25. Passing false undoes both steps.
  EXPECT_FLOAT_EQ(std::bit_cast<float>(world[kStyleWidthScale]), 1.5f * 0.5f - 1);
  const TTextStyleValues back = box->ScaleStyleToWorld(world, false);
  EXPECT_FLOAT_EQ(std::bit_cast<float>(back[kStyleSize]), 10);
  EXPECT_FLOAT_EQ(std::bit_cast<float>(back[kStyleWidthScale]), 0.5f);
}

TEST_F(TextBoxLayout, BakeVerticalScaleMultipliesSizes) {
  const auto box = MakeBox(u"ab", tkArtistic);
  TAffineMatrix m;
  AffineBuild(m, 1, 3, 0, 0, 0, 0);
  box->GetTextData().Params.SetFrame(m);
  box->BakeVerticalScale();
  // The vertical scale of 3 moves into the character size: 50 * 3 = 150.
  EXPECT_FLOAT_EQ(box->GetTextStream()->GetChar(1)->TextStyle()->GetFloatVar(kStyleSize), 150);
}

// Without columns the answer is a caret position: the middle of 'b' is 37.5, so 30 gives the place
// before it and 45 the one after. With two columns both points give 'b' itself.
TEST_F(TextBoxLayout, CharacterUnderAWorldPoint) {
  // 'b' (index 2) spans x 25..50 of the line; the text is placed at (100, 100).
  struct Case {
    int32_t Kind;
    int32_t Columns;
    float X;
    int32_t Expected;
  };
  const Case cases[] = {
      {tkArtistic, 1, 30, 1},  // the caret before 'b'
      {tkArtistic, 1, 45, 2},  // the caret after 'b'
      {tkFrame, 1, 45, 2},
      {tkFrame, 2, 30, 2},  // columns: the nearest character
      {tkFrame, 2, 45, 2},
  };
  for (const Case& c : cases) {
    const auto box = MakeBox(u"abc", c.Kind, c.Kind == tkFrame ? 300 : 0, 100);
    box->GetTextData().Params.SetInt(kTextColumnsSlot, c.Columns);
    // MakeBox has packed the text before the column count was set, so it has to be packed again.
    // The placement below needs no pack, since the query takes it into account itself.
    box->PackText(false);
    box->GetTextData().Params.SetFrame(TAffineMatrix{100, 100, 1, 0, 0, 1});
    const float baseline = CellOf(*box, 2).Y;
    EXPECT_EQ(box->GetCharIndexAt({100 + c.X, 100 + baseline - 10}), c.Expected)
        << "kind " << c.Kind << " columns " << c.Columns << " x " << c.X;
  }
}
TEST_F(TextBoxLayout, GlyphCurvesOfEveryCharacterAndTheChecksum) {
  const auto box = MakeBox(u"ab", tkArtistic);
  const TGeoCurveList curves = box->GetCurves();
  ASSERT_EQ(curves.size(), 2u) << "the box font gives each letter one outline; the mark has none";
  EXPECT_NEAR(RectWidth(curves[0]->GetBounds()), 0.4f * 50, 0.01);
  EXPECT_EQ(box->GetCurvesIf(2).size(), 2u);
  // The caps of 7 contain the bit 2 but not 8, which matches the full list above and the empty one
  // here.
  EXPECT_TRUE(box->GetCurvesIf(8).empty());
  EXPECT_EQ(box->GetCurveCaps(), 7u);

  // The checksum covers the placement as well, so a mere move changes it. The list fetched before
  // the move keeps its old coordinates, which allows the comparison of the left edges.
  const uint32_t crc = box->GetGeometryCRC();
  box->GetTextData().Params.SetOrigin({10, 0});
  EXPECT_NE(box->GetGeometryCRC(), crc);
  EXPECT_NEAR(curves[0]->GetBounds().Left + 10, box->GetCurves()[0]->GetBounds().Left, 1e-3);

  // Overflow characters of a box are not on the page and give no curves.
  const auto framed = MakeBox(u"ab cd", tkFrame, 60, 50);
  // At size 50 the frame height of 50 holds one line, so 'c' and 'd' on the second are hidden.
  // Checking that first makes sure the count of 2 below comes from overflow.
  ASSERT_TRUE(framed->GetTextStream()->GetChar(4)->GetState(ccHidden));
  EXPECT_EQ(framed->GetCurves().size(), 2u);
}

// A parent with a fill of its own that inheriting characters take.
class TFilledGroup : public TZnLink, public IFilledObj {
 public:
  static constexpr int32_t kRef = 0x01000005;
  int32_t GetFillRef(bool) override { return kRef; }
  TRef<ISharedObj> GetSharedStyle(bool) override { return nullptr; }
  // Supplies what a fill needs to be placed, its reference and the bounds it spans, for characters
  // that have no fill of their own.
  void GetFillPosInfo(bool, TFillPosInfo& info) override {
    info = {};
    info.FillRef = kRef;
    info.FillFlags = 1;
    info.Bounds = {0, 0, 10, 10};
  }
  // Both setters refuse, so the group's reference stays kRef for the whole test.
  bool SetFillMatrix(const TAffineMatrix&, bool) override { return false; }
  bool SetFillRef(int32_t, bool) override { return false; }
};

TEST_F(TextBoxLayout, GlyphCurvesCarryTheCharactersFill) {
  const auto box = MakeBox(u"ab", tkArtistic);
  box->GetTextStream()->SetFillSlot(kFillRefSlot, 0x01000007, false);
  for (const TGeoCurvePtr& curve : box->GetCurves()) {
    EXPECT_EQ(curve->Color, 0x01000007u);
    EXPECT_NE(curve->FillStyle, nullptr);
  }
  // Without the fill only the reference is given.
  EXPECT_EQ(box->GetCharCurves(box->GetTextStream()->GetChar(1), false).front()->FillStyle, nullptr);

  // Characters that inherit take their fill source's reference.
  auto group = MakeRef<TFilledGroup>();
  // The group takes over one reference with AddChild and gives it up in ClearChildren, so the test
  // adds one beforehand to keep its own.
  box->_AddRef();
  group->AddChild(box.get(), -1, true);
  // The default reference marks the fill as inherited and replaces the 0x01000007 set above, so
  // the colour now has to come from the parent.
  box->GetTextStream()->SetFillSlot(kFillRefSlot, kDefaultFillRef, false);
  for (const TGeoCurvePtr& curve : box->GetCurves())
    EXPECT_EQ(curve->Color, static_cast<uint32_t>(TFilledGroup::kRef));
  group->ClearChildren();
}

TEST_F(TextBoxLayout, TrueTypeGlyphsBecomeClosedCurvesWithTheirHoles) {
  const TRef<TZNFontObj> font = TZNFontObjTTF::Create("DejaVu Sans", 0);
  ASSERT_NE(font, nullptr);
  const auto box = MakeBox(u"O", tkArtistic);
  box->GetTextStream()->FontResolver = MakeRef<test::TBoxFontList>(font.get());
  // The cells still have the widths of the box font, so a new resolver calls for measuring first
  // and packing after that.
  box->GetTextStream()->MeasureAll();
  box->PackText(false);
  const TGeoCurveList curves = box->GetCurves();
  ASSERT_EQ(curves.size(), 1u);
  EXPECT_EQ(curves[0]->GetContourCount(), 2) << "the outer ring and the counter";
  const TRect2D r = curves[0]->GetBounds();
  // Capitals of DejaVu Sans stand 0.729 em high on the baseline.
  EXPECT_NEAR(RectHeight(r), 0.75f * 50, 2.0f);
  EXPECT_NEAR(r.Bottom, box->GetTextStream()->GetChar(1)->Cell()->Y, 1.0f);
  for (int32_t i = 0; i < curves[0]->GetContourCount(); ++i) EXPECT_TRUE(curves[0]->GetContour(i)->IsClosed());
}

// A band is tested from 20% to 90% of its height. For 20..70 that is 20 + 10 = 30 to 20 + 45 = 65,
// and for 0..42 it is 8.4 to 37.8, which ends just above the obstacle's grown edge at 39.
TEST_F(TextBoxLayout, WrapSpansAskOnlyTheMiddleOfTheBand) {
  auto page = MakeRef<TZnLink>();
  const auto box = MakeBox(u"ab", tkFrame, 100, 100);
  box->GetTextData().Params.SetWrapsInShape(true);
  box->_AddRef();  // the page and the test both hold it
  page->AddChild(box.get(), -1, true);
  // The obstacle covers y 40..60 (grown by 1: 39..61), full width.
  page->AddChild(new test::TWrapBox({40, 40, 60, 60}, wmBoxAboveBelow, 1), -1, true);
  // MakeBox packed the text before it had a page or an obstacle, so the old wrap shape is dropped
  // and the pack builds one from the present neighbours.
  box->DropWrapShape();
  box->PackText(false);
  ASSERT_NE(box->GetWrapShape(), nullptr);
  // A band 20..70 meets the obstacle only in its middle part 30..65.
  EXPECT_TRUE(box->GetWrapSpans(0, 0, 100, 0, 70, 20).Spans.empty());
  // A band 0..42: from 8.4 to 37.8 it is free.
  EXPECT_EQ(box->GetWrapSpans(0, 0, 100, 0, 42, 0).Spans.size(), 1u);
  // Text under the obstacle starts below it.
  EXPECT_FALSE(box->WrapShapeOutdated());
  page->ClearChildren();
}

}  // namespace
}  // namespace zn
