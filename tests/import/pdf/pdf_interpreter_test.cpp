// The content interpreter: paths, painting, clipping, the graphics state,
// colours and text blocks of one page.
#include <gtest/gtest.h>

#include "import/pdf/pdf_interpreter.h"
#include "import/import_test_util.h"
#include "pdf_fixture.h"

namespace zn::test {
namespace {

// Feeds short content streams to the page converter and checks the page objects that come back.
// RunPage wraps the content in a one-page file, converts it, strips the leading page object and
// returns the remaining objects with the resource list. As then fetches one object by index as the
// kind a test expects. Shapes refer to colours and stroke styles by index, so the objects only
// make sense beside the resource list of the same run.
struct TPageRun {
  TPmfList Objects;  // after the media box
  TPmfReslist Res;
};

// The expectations here are non-fatal because gtest's ASSERT macros need a function that returns
// void. Both font names lead to object 9, so tests can tell fonts apart only by their resource
// name.
TPageRun RunPage(const std::string& content) {
  TPDF_File file(OnePagePdf(content, "0 0 100 100", "/Font << /F1 9 0 R /F2 9 0 R >>"));
  EXPECT_TRUE(file.Open());
  TPDF_Page_Convertor converter(file);
  TPageRun run;
  run.Objects = converter.ConvertPage(3);
  // An empty content stream has no data: an empty page.
  EXPECT_EQ(run.Objects.empty(), content.empty());
  if (!run.Objects.empty()) {
    EXPECT_NE(dynamic_cast<TPmfPageObj*>(run.Objects.front().get()), nullptr);
    // With the page object gone, index 0 is the first thing the content itself drew.
    run.Objects.erase(run.Objects.begin());
  }
  // Taken after the conversion, which fills the list, and before the local converter goes out of
  // scope.
  run.Res = converter.ReleaseResList();
  return run;
}

// Throws where a test would assert, since a reference must be returned; gtest reports the
// exception as a failure of that test. An index past the end and an object of another kind end the
// same way. The reference points into the run, so the run has to outlive it.
template <class T>
const T& As(const TPageRun& run, size_t index) {
  const T* object = index < run.Objects.size() ? dynamic_cast<const T*>(run.Objects[index].get()) : nullptr;
  if (!object) throw std::runtime_error("object " + std::to_string(index) + " is not of the expected kind");
  return *object;
}

TEST(PdfInterpreter, FilledTriangleIsClosed) {
  const TPageRun run = RunPage("0 0 m 10 0 l 10 10 l f");
  ASSERT_EQ(run.Objects.size(), 1u);
  const auto& shape = As<TPmfShapeObj>(run, 0);
  EXPECT_EQ(shape.FillIndex, 0);
  // An index of -1 means the shape has no stroke.
  EXPECT_EQ(shape.StrokeIndex, -1);
  EXPECT_TRUE(PathIsClosed(shape.Path));
  EXPECT_EQ(PathEnds(shape.Path), (std::vector<TPoint2D>{{0, 0}, {10, 0}, {10, 10}}));
  EXPECT_EQ(shape.Path.FillMode(), TPathFillMode::Winding);
  // No colour was set, so the fill uses the initial one, opaque black with alpha in the top byte.
  EXPECT_EQ(run.Res.Colors(), std::vector<uint32_t>{0xFF000000u});
}

// Each row paints the same unclosed triangle, so closing, filling, stroking and fill mode depend
// on the operator alone. Filling by itself closes the path, while "B" and "B*" leave it open.
TEST(PdfInterpreter, PaintingOperatorsCloseFillAndStrokeAsNamed) {
  const struct {
    const char* op;
    bool closed, filled, stroked;
    TPathFillMode mode;
  } cases[] = {
      {"f", true, true, false, TPathFillMode::Winding},   {"F", true, true, false, TPathFillMode::Winding},
      {"f*", true, true, false, TPathFillMode::Alternate}, {"S", false, false, true, TPathFillMode::Winding},
      {"s", true, false, true, TPathFillMode::Winding},   {"B", false, true, true, TPathFillMode::Winding},
      {"B*", false, true, true, TPathFillMode::Alternate}, {"b", true, true, true, TPathFillMode::Winding},
      {"b*", true, true, true, TPathFillMode::Alternate},
  };
  for (const auto& c : cases) {
    // The extra "S" would add a second shape if the first operator left its path behind.
    const TPageRun run = RunPage(std::string("0 0 m 10 0 l 10 10 l ") + c.op + " S");
    ASSERT_EQ(run.Objects.size(), 1u) << c.op;  // the path is gone after painting
    const auto& shape = As<TPmfShapeObj>(run, 0);
    EXPECT_EQ(PathIsClosed(shape.Path), c.closed) << c.op;
    EXPECT_EQ(shape.FillIndex >= 0, c.filled) << c.op;
    EXPECT_EQ(shape.StrokeIndex >= 0, c.stroked) << c.op;
    EXPECT_EQ(shape.Path.FillMode(), c.mode) << c.op;
  }
}

TEST(PdfInterpreter, CurvesAndRectangles) {
  const TPageRun run = RunPage("1 1 m 2 2 3 3 4 4 c 5 5 6 6 v 7 7 8 8 y h 10 10 -4 -2 re S");
  const auto& shape = As<TPmfShapeObj>(run, 0);
  const auto& ops = shape.Path.Ops();
  // Five operations come from m, c, v, y and h, and "re" adds five more, starting at index 5.
  ASSERT_EQ(ops.size(), 10u);
  EXPECT_EQ(ops[1].Kind, TVectorPath::TOpKind::Cubic);
  EXPECT_EQ(ops[2].P[0], (TPoint2D{4, 4}));  // "v": the current point is the first control
  EXPECT_EQ(ops[3].P[1], (TPoint2D{8, 8}));  // "y": the end is the second control
  EXPECT_EQ(ops[4].Kind, TVectorPath::TOpKind::Close);
  // 10 - 4 = 6 and 10 - 2 = 8, so the rectangle starts at its lower-left corner, and the given
  // point (10, 10) becomes the corner opposite.
  EXPECT_EQ(ops[5].P[0], (TPoint2D{6, 8}));  // negative sizes move the origin
  EXPECT_EQ(ops[7].P[0], (TPoint2D{10, 10}));
}

// "n" ends the path and its figure: a curve after it starts a new path at
// the current point (it drew into the discarded path's freed storage).
TEST(PdfInterpreter, DrawingAfterAnEndedPathStartsANewOne) {
  const TPageRun run = RunPage("110 10 l n 70 80 90 100 v S");
  ASSERT_EQ(run.Objects.size(), 1u);
  const auto& ops = As<TPmfShapeObj>(run, 0).Path.Ops();
  ASSERT_EQ(ops.size(), 2u);
  // The current point outlives "n", so the new path opens with a move to (110, 10) before the
  // curve.
  EXPECT_EQ(ops[0].P[0], (TPoint2D{110, 10}));
  EXPECT_EQ(ops[1].Kind, TVectorPath::TOpKind::Cubic);
}

TEST(PdfInterpreter, SaveRestoreAndConcat) {
  const TPageRun run = RunPage("q 2 0 0 2 0 0 cm Q 1 0 0 1 5 5 cm 0 0 10 10 re S q 2 0 0 2 0 0 cm 0 0 1 1 re f");
  ASSERT_EQ(run.Objects.size(), 2u);
  const auto& first = As<TPmfShapeObj>(run, 0);
  // The doubling between q and Q has been undone; only the shift by 5 is left.
  EXPECT_EQ(first.Matrix, PdfMatrix(1, 0, 0, 1, 5, 5));
  EXPECT_EQ(first.SaveDepth, 0);
  const auto& second = As<TPmfShapeObj>(run, 1);
  // The scale is applied before the existing shift, so the offset stays 5. Multiplied the other
  // way round it would be 10.
  EXPECT_EQ(second.Matrix, PdfMatrix(2, 0, 0, 2, 5, 5));  // operand x CTM
  EXPECT_EQ(second.SaveDepth, 1);
  // Values are clamped; an unbalanced Q only lowers the depth.
  const TPageRun big = RunPage("10000000000000 0 0 1 0 0 cm Q 0 0 1 1 re f");
  // The operand 1e13 is cut to 1e10. The Q has no saved state to return to, so the matrix stays in
  // force while the depth drops from 0 to -1.
  EXPECT_EQ(As<TPmfShapeObj>(big, 0).Matrix.M11, 1e10f);
  EXPECT_EQ(As<TPmfShapeObj>(big, 0).SaveDepth, -1);
}

TEST(PdfInterpreter, ClipTakesThePath) {
  const TPageRun run = RunPage("0 0 10 10 re W n 0 0 5 5 re f 0 0 m 4 4 l W* n");
  // Clips are objects in drawing order, here clip, shape, clip; the "n" after each W adds nothing.
  ASSERT_EQ(run.Objects.size(), 3u);
  EXPECT_EQ(As<TPmfClippingPath>(run, 0).Path.FillMode(), TPathFillMode::Winding);
  // The call is itself the check: it throws if the object is not a shape.
  As<TPmfShapeObj>(run, 1);
  const auto& open = As<TPmfClippingPath>(run, 2);
  EXPECT_TRUE(PathIsClosed(open.Path));
  EXPECT_EQ(open.Path.FillMode(), TPathFillMode::Alternate);
}

TEST(PdfInterpreter, ColoursAndStrokeStyles) {
  const TPageRun run = RunPage("1 0 0 RG 0.5 g 2 w 0 0 1 1 re B 0 0 0 1 k 0 0 1 1 re f 0.5 G 0 0 1 1 re S");
  ASSERT_EQ(run.Objects.size(), 3u);
  const auto& colors = run.Res.Colors();
  // An index of -1 turns into a huge size_t, so at() throws instead of reading outside the list.
  const auto color = [&](int32_t index) { return colors.at(static_cast<size_t>(index)); };
  const auto& first = As<TPmfShapeObj>(run, 0);
  // Half grey is 127.5 of 255, which rounds up to 0x80.
  EXPECT_EQ(color(first.FillIndex), 0xFF808080u);
  EXPECT_EQ(run.Res.Strokes().at(first.StrokeIndex).Width, 2.0f);
  EXPECT_EQ(color(run.Res.Strokes().at(first.StrokeIndex).ColorIndex), 0xFFFF0000u);
  EXPECT_EQ(color(As<TPmfShapeObj>(run, 1).FillIndex), 0xFF231F20u);  // CMYK black
  EXPECT_NE(As<TPmfShapeObj>(run, 2).StrokeIndex, first.StrokeIndex);  // each stroke a style of its own
}

TEST(PdfInterpreter, BadOperandsAndUnknownOperatorsDoNothing) {
  // Only "0 0 m" and "4 4 l" have usable operands. The others have too few, the wrong kind or an
  // unknown operator, and leave the path alone.
  const TPageRun run = RunPage("0 0 m 5 l 3 3 sh 1 1 zz /X 2 l 4 4 l (s) g S");
  const auto& shape = As<TPmfShapeObj>(run, 0);
  EXPECT_EQ(PathEnds(shape.Path), (std::vector<TPoint2D>{{0, 0}, {4, 4}}));
  EXPECT_TRUE(RunPage("").Objects.empty());
}

TEST(PdfInterpreter, InlineImageDataDoesNotStopThePage) {
  // The explicit length 4 keeps the leading zero byte in the string. Those are the four one-byte
  // samples of a 4 x 1 grey image, and the brackets among them must not be read as tokens.
  const TPageRun run = RunPage(std::string("BI /W 4 /H 1 /BPC 8 /CS /G ID ") + std::string("\0)]>", 4) +
                               " EI 0 0 1 1 re f");
  ASSERT_EQ(run.Objects.size(), 1u);
  As<TPmfShapeObj>(run, 0);
}

TEST(PdfInterpreter, TextBlocksHoldStylesAndStrings) {
  const TPageRun run = RunPage("BT /F2 12 Tf 3 4 Td (A) Tj (B) Tj ET (C) Tj");
  ASSERT_EQ(run.Objects.size(), 1u);
  const auto& block = As<TPmfTextBlock>(run, 0);
  // Two styles, one from BT and one from Tf, then two strings. Td adds no item, and the string
  // after ET is dropped.
  ASSERT_EQ(block.Items.size(), 4u);
  const auto* atBT = dynamic_cast<const TPmfFontStyle*>(block.Items[0].get());
  const auto* afterTf = dynamic_cast<const TPmfFontStyle*>(block.Items[1].get());
  ASSERT_TRUE(atBT && afterTf);
  EXPECT_EQ(atBT->FontIndex, 0);
  EXPECT_EQ(afterTf->FontIndex, 1);
  EXPECT_EQ(afterTf->FontSize, 12);
  for (size_t i : {2u, 3u}) {
    const auto* text = dynamic_cast<const TPmfTextString*>(block.Items[i].get());
    ASSERT_NE(text, nullptr);
    // Both strings keep the position set by Td; the second is not moved on by the width of the
    // first.
    EXPECT_EQ(text->X, 3);
    EXPECT_EQ(text->Y, 4);
  }
  EXPECT_TRUE(RunPage("BT (A) Tj").Objects.empty());  // a block never ended is lost
  // A font name that is not in the resources gives index -1, but the block is still made.
  EXPECT_EQ(As<TPmfTextBlock>(RunPage("BT /Nope 5 Tf (A) Tj ET"), 0).CurrentStyle->FontIndex, -1);
}

TEST(PdfInterpreter, ShowArrayAdjustmentsAndLineMoves) {
  auto strings = [](const TPageRun& run) {
    std::vector<std::pair<std::string, float>> out;
    for (const auto& item : As<TPmfTextBlock>(run, 0).Items)
      if (const auto* text = dynamic_cast<const TPmfTextString*>(item.get())) out.push_back({text->Bytes, text->Adjustment});
    return out;
  };
  using S = std::vector<std::pair<std::string, float>>;
  // A number in the array is stored with the string that follows it.
  EXPECT_EQ(strings(RunPage("BT [(A) -20 (B)] TJ ET")), (S{{"A", 0}, {"B", -20}}));
  EXPECT_EQ(strings(RunPage("BT [-250 (A)] TJ ET")), (S{{"A", -250}}));
  // A written 0 is stored as 0.0001, which differs from the plain 0 of a string with no number
  // before it.
  EXPECT_EQ(strings(RunPage("BT [(A) 0 (B)] TJ ET")), (S{{"A", 0}, {"B", 0.0001f}}));

  const TPageRun moved = RunPage("BT 2 0 0 2 10 10 Tm 14 TL (a) ' 1 -3 TD T* 1 2 (b) \" ET");
  const auto& items = As<TPmfTextBlock>(moved, 0).Items;
  EXPECT_NE(dynamic_cast<const TPmfTextMatrix*>(items[1].get()), nullptr);
  const auto* a = dynamic_cast<const TPmfTextString*>(items[2].get());
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->Y, 10 - 28);  // T*: leading 14 in text space, scaled by 2
  const auto* b = dynamic_cast<const TPmfTextString*>(items.back().get());
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->X, 12);
  // Starting at 10, the quote operator moves down 14 x 2 = 28. TD, T* and the double quote each
  // move 3 x 2 = 6 more, which ends at -36.
  EXPECT_EQ(b->Y, 10 - 28 - 6 - 6 - 6);  // TD sets the leading to 3
  // The double quote operator puts a style with its two spacings directly before its string.
  const auto* style = dynamic_cast<const TPmfFontStyle*>(items[items.size() - 2].get());
  ASSERT_NE(style, nullptr);
  EXPECT_EQ(style->WordSpacing, 1);
  EXPECT_EQ(style->CharSpacing, 2);
}

}  // namespace
}  // namespace zn::test
