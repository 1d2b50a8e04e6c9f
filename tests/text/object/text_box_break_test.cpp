/*
 * Checks how a text object is taken apart: BreakApart, its named variants and CopyRangeAsText
 * build new artistic texts from ranges of the source, and MakeBreakTextUndo wraps the result in a
 * step that swaps the source for its pieces. Index 0 of a stream is the leading paragraph mark, so
 * visible characters start at 1. Pieces must keep the position and fill the source showed, which
 * is why the tests compare page coordinates. Word, character and paragraph counts over one text
 * and over a link tree are checked here too.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "geometry/fill/fill_kinds.h"
#include "geometry/fill/base_fill_style.h"
#include "geometry/fill/fill_placement.h"
#include "geometry/transformed_bounds.h"
#include "support/point_near.h"
#include "text/object/text_box.h"
#include "text/object/text_statistics.h"
#include "text_object_support.h"

namespace zn {
namespace {

class TextBreak : public test::TextObjectTest {
 protected:
  // The characters after each piece's leading mark, marks shown as "|".
  static std::vector<std::string> Texts(const std::vector<TRef<TznTextBox>>& pieces) {
    std::vector<std::string> texts;
    for (const auto& piece : pieces) {
      const TZNTextStream& s = *piece->GetTextStream();
      std::string t;
      // Starts at 1 to leave out the leading mark; the cast to char is enough for the ASCII texts
      // used here.
      for (char16_t c : s.GetText(1, s.GetCharCount() - 1)) t += c == kParagraphCode ? '|' : static_cast<char>(c);
      texts.push_back(t);
    }
    return texts;
  }
  using TTexts = std::vector<std::string>;
};

TEST_F(TextBreak, EachBreakTypeCutsItsPieces) {
  // Words end at spaces, tabs and paragraph marks, and a run of them or a trailing one adds no
  // empty piece. Types 2 and 3 cut these unwrapped texts alike, and 7 cuts like 0.
  const struct {
    const char16_t* text;
    int32_t breakType;
    TTexts pieces;
  } cases[] = {
      {u"AB CD", 0, {"A", "B", "C", "D"}},
      {u"AB CD", 1, {"AB", "CD"}},
      {u"AB CD", 2, {"AB CD"}},
      {u"AB CD", 3, {"AB CD"}},
      {u"AB CD", 7, {"A", "B", "C", "D"}},
      {u"AB  ", 1, {"AB"}},
      {u" A\tB\rC", 1, {"A", "B", "C"}},
      {u"AB\rCD", 3, {"AB", "CD"}},
      {u"AB\rCD\r", 3, {"AB", "CD"}},
      {u"AB\rCD", 2, {"AB", "CD"}},
  };
  for (const auto& c : cases) {
    const TRef<TznTextBox> text = MakeText(c.text);
    const std::vector<TRef<TznTextBox>> pieces = text->BreakApart(c.breakType);
    EXPECT_EQ(Texts(pieces), c.pieces) << "break " << c.breakType;
    for (const auto& piece : pieces) EXPECT_EQ(piece->GetObjKind(), 600);
  }
}

TEST_F(TextBreak, TextOfOnlyItsMarkGivesNoPieces) {
  const TRef<TznTextBox> text = MakeText(u"");
  for (int32_t type = 0; type < 4; ++type) EXPECT_TRUE(text->BreakApart(type).empty()) << type;
  EXPECT_TRUE(MakeText(u"  \t")->BreakIntoWords().empty());
  EXPECT_TRUE(MakeRef<TznTextBox>()->BreakIntoChars().empty());  // no stream
}

TEST_F(TextBreak, WrappedLinesLandWhereTheArtisticCopyShowsThem) {
  // Box glyphs are half an em (25) wide: four characters fill each line.
  const TRef<TznTextBox> box = MakeText(u"aaa bbb ccc", tkFrame, 50.0f, 100.0f);
  box->GetTextData().Params.SetOrigin({10, 20});
  const TRef<TznTextBox> artistic = box->ConvertToArtisticText();

  const std::vector<TRef<TznTextBox>> lines = box->BreakIntoLines();
  ASSERT_EQ(Texts(lines), (TTexts{"aaa", "bbb", "ccc"}));
  // Stream positions of the first letter of each line: the mark is 0, aaa takes 1 to 3 and the
  // space 4, so bbb starts at 5 and ccc at 9.
  const int32_t firstChars[] = {1, 5, 9};
  for (int32_t i = 0; i < 3; ++i) {
    const TPoint2D want = PageOrigin(*artistic, firstChars[i]);
    EXPECT_NEAR(lines[i]->GetPlacement().DX, want.X, 1e-3f) << i;
    EXPECT_NEAR(lines[i]->GetPlacement().DY, want.Y, 1e-3f) << i;
  }
  // The paragraph keeps its line breaks as paragraph marks.
  EXPECT_EQ(Texts(box->BreakIntoParagraphs()), (TTexts{"aaa|bbb|ccc"}));
  EXPECT_EQ(Texts(box->BreakIntoWords()), (TTexts{"aaa", "bbb", "ccc"}));
  // Nine letters; the spaces where the lines wrap give no piece.
  EXPECT_EQ(box->BreakIntoChars().size(), 9u);
}

TEST_F(TextBreak, PieceStartsLeftAlignedUnshiftedWithTheSourceParameters) {
  const TRef<TznTextBox> text = MakeText(u"AB");
  TZNTextStream& s = *text->GetTextStream();
  // The source gets settings a piece must drop, namely centring, baseline shift and radius, next
  // to the line spacing it must keep.
  s.SetRangeMode(0, 2, kAlignCentre);
  s.GetChar(2)->TextStyle()->SetFloatVar(kStyleBaselineShift, 0.3f);
  text->GetTextData().Params.SetFloat(kTextLineSpacingSlot, 1.5f);
  text->GetTextData().Params.SetFloat(kTextRadiusSlot, 9.0f);
  text->PackText(false);

  const TRef<TznTextBox> piece = TznTextBox::CopyRangeAsText(text.get(), 2, 2, true);
  ASSERT_NE(piece, nullptr);
  const TTextStyle& mark = *piece->GetTextStream()->GetChar(0)->TextStyle();
  EXPECT_EQ(mark.GetAlignment(), kAlignLeft);
  EXPECT_EQ(mark.GetIntVar(kStyleBaselineShift), 0);
  EXPECT_EQ(mark.GetIntVar(kStyleSpacing), 0);
  const TTextParam& p = piece->GetTextData().Params;
  EXPECT_FLOAT_EQ(p.GetFloat(kTextLineSpacingSlot), 1.5f);
  EXPECT_FLOAT_EQ(p.GetFloat(kTextRadiusSlot), 0.0f);
  EXPECT_EQ(p.GetKind(), tkArtistic);
}

// Where the fill's unit triangle lies on the page.
TTriPoints FillOnPage(IFilledObj& object, bool texture) {
  TFillPosInfo info;
  object.GetFillPosInfo(false, info);
  // The unit triangle goes first into the fill's rectangle, which textures and gradients take from
  // different bounds, and then through the object's matrix. Page points can be compared between
  // objects whose bounds and placement differ, which raw fill matrices cannot.
  const TTriPoints inRect =
      MapPointsToRect(texture ? info.TextureBounds : info.Bounds, FillMatrixToTriPoints(info.FillMatrix));
  return AffineTransformTriPoints(info.ObjectMatrix, inRect);
}

TEST_F(TextBreak, GradientsAndTexturesKeepTheirPlaceOnThePageInEveryPiece) {
  for (const int32_t fill : {kGradientFillRef | 2, kTextureFillRef | 5}) {
    const bool texture = fill == (kTextureFillRef | 5);
    const TRef<TznTextBox> text = MakeText(u"AB CD\rEF");
    TAffineMatrix placement = text->GetTextData().Params.GetFrame();
    placement.DX = 30;
    placement.DY = -12;
    placement.M22 = 1.5f;
    text->GetTextData().Params.SetFrame(placement);
    text->PackText(false);
    // Filled as the fill property fills a whole text: every character
    // takes the fill, the text's first character holds its placement.
    text->GetTextStream()->SetFillSlot(kFillRefSlot, fill, false);
    IFilledObj& source = *text;
    ASSERT_TRUE(source.SetFillMatrix(TAffineMatrix{0.1f, 0.2f, 0.9f, 0.3f, 0.2f, 0.8f}, false));
    // Taken once from the whole text before any break. A piece has smaller bounds than the source,
    // so its own fill matrix has to differ for the same triangle to come out.
    const TTriPoints expected = FillOnPage(source, texture);
    for (int32_t type = 0; type < 4; ++type) {
      const std::vector<TRef<TznTextBox>> pieces = text->BreakApart(type);
      ASSERT_FALSE(pieces.empty()) << type;
      for (const TRef<TznTextBox>& piece : pieces) {
        IFilledObj& filled = *piece;
        EXPECT_EQ(filled.GetFillRef(false), fill) << type;
        const TTriPoints onPage = FillOnPage(filled, texture);
        SCOPED_TRACE(testing::Message() << "break type " << type << ", fill " << std::hex << fill);
        test::ExpectNear(onPage.P0, expected.P0, 1e-3);
        test::ExpectNear(onPage.P1, expected.P1, 1e-3);
        test::ExpectNear(onPage.P2, expected.P2, 1e-3);
      }
    }
  }
}

TEST_F(TextBreak, CopyTakesOnlyTheSelectionUnlessAllIsAsked) {
  const TRef<TznTextBox> text = MakeText(u"ABCDE");
  // Selects B, then D and E; the copy joins them into BDE though C lies between.
  text->GetTextStream()->SelectRange(2, 2);
  text->GetTextStream()->SelectRange(4, 5);
  EXPECT_EQ(Texts({TznTextBox::CopyRangeAsText(text.get(), 0, 99, false)}), (TTexts{"BDE"}));
  // Ranges beyond the text are cut to it: -5 to 3 covers positions 0 to 3, and as 0 is the mark,
  // ABC is left.
  EXPECT_EQ(Texts({TznTextBox::CopyRangeAsText(text.get(), -5, 3, true)}), (TTexts{"ABC"}));
  EXPECT_EQ(TznTextBox::CopyRangeAsText(text.get(), 0, 0, true), nullptr);  // only the line start
  EXPECT_EQ(TznTextBox::CopyRangeAsText(text.get(), 3, 3, false), nullptr);
  EXPECT_EQ(TznTextBox::CopyRangeAsText(nullptr, 0, 3, true), nullptr);
}

TEST_F(TextBreak, StatisticsCountWordsCharactersAndParagraphs) {
  const TRef<TznTextBox> text = MakeText(u"hello world");
  int32_t words = 0, noSpaces = 0, paragraphs = 0, withSpaces = 0;
  text->AddTextStatistics(words, noSpaces, paragraphs, withSpaces);
  EXPECT_EQ(words, 2);
  EXPECT_EQ(noSpaces, 10);
  EXPECT_EQ(paragraphs, 1);
  // The 11 characters plus the leading paragraph mark, which counts here but not among the
  // characters without spaces.
  EXPECT_EQ(withSpaces, 12);
}

TEST_F(TextBreak, DocumentStatisticsWalkTheWholeTree) {
  auto root = MakeRef<TZnLink>();
  auto group = MakeRef<TZnLink>();
  root->AddChild(MakeText(u"hello world").Detach(), -1, false);
  group->AddChild(MakeText(u"ab\rcd").Detach(), -1, false);
  root->AddChild(group.get(), -1, false);
  // AddChild takes over a reference, such as the one Detach hands over above. group is still held
  // by its local TRef, so it needs one more.
  group->_AddRef();
  const TTextStatistics s = CollectTextStatistics(root.get());
  // The second text adds 2 words, 4 letters and 2 paragraphs; with spaces it counts 6, as both its
  // paragraph marks are included: 12 + 6 = 18.
  EXPECT_EQ(FormatTextStatistics(s),
            "Text boxes\t\t2\nWord Count\t\t4\nCharacters (no spaces)\t\t14\n"
            "Characters (with spaces)\t\t18\nParagraphs\t\t3\n");
  EXPECT_EQ(CollectTextStatistics(nullptr).TextBoxes, 0);
  root->ClearChildren();
  group->ClearChildren();
}

TEST_F(TextBreak, BreakStepReplacesTheTextByItsPieces) {
  auto page = MakeRef<TZnLink>();
  TRef<TznTextBox> text = MakeText(u"AB CD");
  EXPECT_EQ(MakeBreakTextUndo(text.get(), 1), nullptr);  // no parent
  page->AddChild(text.get(), -1, false);
  text->_AddRef();
  EXPECT_EQ(MakeBreakTextUndo(MakeText(u" ").get(), 0), nullptr);

  const TRef<TznUndo_LinkChange> step = MakeBreakTextUndo(text.get(), 1);
  ASSERT_NE(step, nullptr);
  EXPECT_EQ(step->GetCaption(), "Break text");
  ASSERT_EQ(step->Changes().Count(), 3);  // the text out, two words in
  EXPECT_EQ(step->Changes()[0]->Link.get(), text.get());
  // No new parent means the text is taken out; it comes first in the list, ahead of the pieces
  // that go to its old parent.
  EXPECT_EQ(step->Changes()[0]->NewParent, nullptr);
  for (int32_t i = 1; i < 3; ++i) EXPECT_EQ(step->Changes()[i]->NewParent.get(), page.get());
  EXPECT_EQ(page->GetChildCount(), 1);  // nothing changes before the step runs

  // From the selection: exactly one text object.
  const TInterfaceList one{TRef<IInterface>(text.get())};
  const TInterfaceList two{TRef<IInterface>(text.get()), TRef<IInterface>(page.get())};
  const TInterfaceList notText{TRef<IInterface>(page.get())};
  // Type 3 leaves AB CD in one piece, and that still makes a step.
  EXPECT_NE(MakeBreakTextUndo(one, 3), nullptr);
  EXPECT_EQ(MakeBreakTextUndo(two, 3), nullptr);
  EXPECT_EQ(MakeBreakTextUndo(notText, 3), nullptr);
  EXPECT_EQ(MakeBreakTextUndo(TInterfaceList{}, 3), nullptr);
  page->ClearChildren();
}

}  // namespace
}  // namespace zn
