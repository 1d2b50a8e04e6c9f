// The Illustrator and EPS reader: what each pass makes of its lines, and
// the model paths, colours and frame the logo builder gives.
#include "import/ai/ai_loader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/stream/zlib_codec.h"
#include "import/ai/ai_colors.h"
#include "import/ai/ai_logo_builder.h"
#include "import_test_util.h"

namespace zn::test {
namespace {

using Pts = std::vector<TPoint2D>;

// The lines of a file; the trailing line keeps the last operator readable
// (the last line of a file has no range).
std::string File(const std::vector<std::string>& lines) {
  std::string text = "%!PS-Adobe-3.0\n";
  for (const std::string& line : lines) text += line + "\n";
  return text + "%%EOF\n";
}

// Only parses: the primitives can be read straight away, while the logo exists only after
// BuildLogo. A pointer taken from the primitive list is owned by the loader, so callers keep the
// reference while they use one.
TRef<TAILoader> Loaded(const std::string& text) {
  auto loader = MakeRef<TAILoader>();
  loader->LoadFromBytes(text);
  return loader;
}

// The logo of the lines, or null.
TRef<TmfpLogo> LogoOf(const std::vector<std::string>& lines) {
  // The loader is local, so the logo needs a reference of its own to outlive this function.
  auto loader = Loaded(File(lines));
  if (!loader->BuildLogo()) return nullptr;
  return TRef<TmfpLogo>(loader->Logo());
}

// The cast is to a reference, so an item of another kind throws std::bad_cast instead of being
// read as a path. The index must be below GetCount().
const TmfpGeoPath& Item(const TmfpLogo& logo, int32_t index) {
  return dynamic_cast<const TmfpGeoPath&>(*logo.GetItem(index));
}

// Descriptions of every primitive, "line: text".
std::vector<std::string> PrimsOf(const std::vector<std::string>& lines) {
  auto loader = Loaded(File(lines));
  const TAIPrimList& prims = loader->FileLoader()->Prims();
  std::vector<std::string> out;
  // LastLine() is inclusive, and a line that gave no primitive has an empty slot, which is
  // skipped. The number printed is therefore the line in the file, not a running count.
  for (int32_t line = prims.FirstLine(); line <= prims.LastLine(); ++line)
    if (const TAIPrim* prim = prims.Get(line)) out.push_back(std::to_string(line) + ": " + prim->GetDescription());
  return out;
}

using Strings = std::vector<std::string>;

// Three corners with no line back to the start: the closing edge has to come from the f operator.
// No colour is set, so the defaults apply.
const std::vector<std::string> kSquare = {"0 0 m", "100 0 l", "100 100 l", "f"};

TEST(AiLoader, AFilledPathTakesTheDefaultFillAndNoOutline) {
  const auto logo = LogoOf(kSquare);
  ASSERT_TRUE(logo);
  ASSERT_EQ(logo->GetCount(), 1);
  const TmfpGeoPath& item = Item(*logo, 0);
  EXPECT_EQ(item.FillColor, kAiDefaultFillColor);
  EXPECT_EQ(item.PenStyle, kMfpPenNone);
  EXPECT_EQ(item.PenColor, 0);
  // The y values are negated, so 100 becomes -100. Closing adds no end point, which is why the
  // first corner isn't repeated.
  EXPECT_EQ(PathEnds(*item.GetPath()), (Pts{{0, 0}, {100, 0}, {100, -100}}));
  EXPECT_TRUE(PathIsClosed(*item.GetPath())) << "f closes the path";
  EXPECT_EQ(item.GetPath()->FillMode(), TPathFillMode::Winding);
}

TEST(AiLoader, ColourOperatorsSetFillAndStroke) {
  struct Case {
    std::vector<std::string> colours;
    int32_t fill, pen;
    float width;
  };
  // Expected colours carry 0x10 in the top byte and red, green, blue below it. For example, 1 0 0
  // 0 k is full cyan, so red is 0 and the other two are 255, giving 0x1000FFFF; 0.5 g is 127.5 a
  // channel, rounded to 0x80. The width stays 0 unless a w operator sets it.
  const Case cases[] = {
      {{"1 0 0 0 k"}, 0x1000FFFF, kAiDefaultStrokeColor, 0},
      {{"0.5 g", "0 G"}, 0x10808080, 0x10000000, 0},
      {{"1 0 0 Xa", "0 0 1 XA", "2 w"}, 0x10FF0000, 0x100000FF, 2},
      {{"0 0 0 1 K", "0 1 0 XX"}, kAiDefaultFillColor, 0x1000FF00, 0},
      {{"0 1 1 0 (Red) 1 x", "1 0 1 (Pink) 0.5 X"}, 0x10FF0000, 0x10FF00FF, 0},
      {{"0 0 0 1 (Black) x"}, 0x10000000, kAiDefaultStrokeColor, 0},  // the operator word is not checked
      // Wrong operand counts or kinds give nothing.
      {{"1 1 g", "(a) G", "1 0 0 k", "1 1 Xa", "1 1 x", "1 2 3 4 5 X", "w"},
       kAiDefaultFillColor, kAiDefaultStrokeColor, 0},
  };
  for (const Case& c : cases) {
    std::vector<std::string> lines = c.colours;
    // The b operator both fills and strokes, so one path shows the fill and the pen colour
    // together. The colour operators have to come before it, since the path takes the state in
    // force when it is painted.
    lines.insert(lines.end(), {"0 0 m", "10 0 l", "10 10 l", "b"});
    const auto logo = LogoOf(lines);
    ASSERT_TRUE(logo) << c.colours[0];
    const TmfpGeoPath& item = Item(*logo, 0);
    EXPECT_EQ(item.FillColor, c.fill) << c.colours[0];
    EXPECT_EQ(item.PenColor, c.pen) << c.colours[0];
    EXPECT_EQ(item.PenWidth, c.width) << c.colours[0];
  }
}

TEST(AiLoader, CustomColoursKeepTheirNames) {
  // The count of numbers before the name picks the colour model: four are CMYK, three are RGB. A
  // tint after the name is optional, and the description leaves the name out.
  EXPECT_EQ(PrimsOf({"0 1 1 0 (Red) 1 x", "0 0 0 1 (Black) X"}), (Strings{"1: Clr: 255,0,0", "2: Clr: 0,0,0 Pen"}));
  auto loader = Loaded(File({"0.2 0.4 0.6 (Sea Blue) 0.3 x"}));
  const auto* color = dynamic_cast<const TAiPrimColor*>(loader->FileLoader()->Prims().Get(1));
  ASSERT_TRUE(color);
  EXPECT_EQ(color->Name, "Sea Blue");
  EXPECT_EQ(color->Color, AiRgbColor(0.2f, 0.4f, 0.6f)) << "the tint is not applied";
}

TEST(AiLoader, PaintingOperatorsDecideFillOutlineAndClosing) {
  struct Case {
    const char* op;
    bool filled, stroked, closed;
  };
  // Letter case alone doesn't tell whether a path is closed: f, s, b and h close it and their
  // capitals don't, but N closes and n doesn't. The last three words, W, clp and &, neither paint
  // nor close, yet still end the path and emit it.
  const Case cases[] = {
      {"n", false, false, false}, {"F", true, false, false},  {"S", false, true, false}, {"B", true, true, false},
      {"H", false, false, false}, {"N", false, false, true},  {"f", true, false, true},  {"s", false, true, true},
      {"b", true, true, true},    {"h", false, false, true},  {"W", false, false, false}, {"clp", false, false, false},
      {"&", false, false, false},
  };
  for (const Case& c : cases) {
    // The width is set to 2 for every operator, so a width of 0 on an unstroked path shows that
    // the pen was dropped and not merely left at its default.
    const auto logo = LogoOf({"2 w", "0 0 m", "10 0 l", "10 10 l", c.op});
    ASSERT_TRUE(logo) << c.op << ": unpainted paths are emitted too";
    const TmfpGeoPath& item = Item(*logo, 0);
    EXPECT_EQ(item.FillColor != kMfpNone, c.filled) << c.op;
    EXPECT_EQ(item.PenStyle == kMfpPenSolid, c.stroked) << c.op;
    EXPECT_EQ(item.PenWidth, c.stroked ? 2.0f : 0.0f) << c.op;
    EXPECT_EQ(PathIsClosed(*item.GetPath()), c.closed) << c.op;
  }
  // A painting word sharing its line with anything else is not one.
  EXPECT_FALSE(LogoOf({"0 0 m", "10 0 l", "10 10 l", "0 f"}));
  // One trailing space is enough to defeat the match, because the line is compared untrimmed. The
  // path is then never ended, so no item is made and LogoOf returns null.
  EXPECT_FALSE(LogoOf({"0 0 m", "10 0 l", "10 10 l", "f "}));
}

TEST(AiLoader, PathConstructionOperators) {
  struct Case {
    std::vector<std::string> lines;
    Pts ends;  // every end point, y negated
    size_t cubics;
  };
  const Case cases[] = {
      {{"0 0 m", "10 0 L", "10 10 l", "10 10 l", "S"}, {{0, 0}, {10, 0}, {10, -10}}, 0},  // zero-length line dropped
      {{"0 0 mo", "5 5 li", "6 6 ln", "S"}, {{0, 0}, {5, -5}, {6, -6}}, 0},
      {{"0 0 m", "1 1 2 2 3 3 c", "4 4 5 5 6 6 C", "7 7 8 8 9 9 cv", "S"}, {{0, 0}, {3, -3}, {6, -6}, {9, -9}}, 3},
      {{"0 0 m", "10 10 20 0 v", "S"}, {{0, 0}, {20, 0}}, 1},
      {{"0 0 m", "10 10 20 0 y", "S"}, {{0, 0}, {20, 0}}, 1},
      {{"0 0 m", "1 1 l", "cp", "5 5 l", "S"}, {{0, 0}, {1, -1}, {1, -1}, {5, -5}}, 0},  // a close starts a new figure
      // Wrong counts, a comment, an unknown word: nothing.
      {{"0 0 m", "1 1 1 l", "0 0 m % comment", "1 2 3 4 5 c", "3 3 zz", "S"}, {}, 0},
  };
  for (const Case& c : cases) {
    const auto logo = LogoOf(c.lines);
    // An empty list of ends stands for no logo at all. In that case only the first move is
    // accepted, and a path holding nothing but a move gives no item when S paints it.
    if (c.ends.empty()) {
      EXPECT_FALSE(logo) << c.lines[1];
      continue;
    }
    ASSERT_TRUE(logo) << c.lines[1];
    const TVectorPath& path = *Item(*logo, 0).GetPath();
    // After cp the next line starts its new figure at the last point reached, not at the start of
    // the closed figure. That is why (1, -1) appears twice: once as the end of the first figure,
    // once as the start of the second.
    EXPECT_EQ(PathEnds(path), c.ends) << c.lines[1];
    size_t cubics = 0;
    // The comparison adds 1 for each cubic, so v and y curves must have been stored as full cubics
    // to be counted.
    for (const TVectorPath::TOp& op : path.Ops()) cubics += op.Kind == TVectorPath::TOpKind::Cubic;
    EXPECT_EQ(cubics, c.cubics) << c.lines[1];
  }
}

TEST(AiLoader, VAndYCurvesRepeatTheirNeighbourPoints) {
  const auto logo = LogoOf({"5 5 m", "10 10 20 0 v", "30 10 40 0 y", "S"});
  ASSERT_TRUE(logo);
  const auto& ops = Item(*logo, 0).GetPath()->Ops();
  // One move and two curves. The current point is (5, 5) for the v curve and (20, 0) for the y
  // curve.
  ASSERT_EQ(ops.size(), 3u);
  EXPECT_EQ(ops[1].P[0], (TPoint2D{5, -5})) << "v: the first control is the current point";
  EXPECT_EQ(ops[1].P[1], (TPoint2D{10, -10}));
  EXPECT_EQ(ops[2].P[0], (TPoint2D{30, -10}));
  EXPECT_EQ(ops[2].P[1], (TPoint2D{40, 0})) << "y: the second control is the end point";
}

TEST(AiLoader, CompoundPathsAreOnePathPaintedByTheirLastOperator) {
  // The first f runs under the default rule and the second after 1 XR. Inside *u and *U neither
  // emits a path of its own: the figures gather until *U, and the last f settles the fill rule. 0
  // XR then restores winding for the separate path that follows.
  const auto logo = LogoOf({"*u", "0 0 m", "100 0 l", "100 100 l", "0 100 l", "f", "1 XR", "25 25 m", "75 25 l",
                            "75 75 l", "25 75 l", "f", "*U", "0 XR", "0 0 m", "5 5 l", "F"});
  ASSERT_TRUE(logo);
  ASSERT_EQ(logo->GetCount(), 2);
  const TVectorPath& compound = *Item(*logo, 0).GetPath();
  EXPECT_EQ(compound.FigureCount(), 2);
  EXPECT_EQ(compound.FillMode(), TPathFillMode::Alternate) << "the even-odd rule of the last f";
  EXPECT_EQ(Item(*logo, 1).GetPath()->FillMode(), TPathFillMode::Winding);
  // The painting operator only marks; a compound without one gives nothing.
  EXPECT_FALSE(LogoOf({"*u", "0 0 m", "100 0 l", "100 100 l", "*U"}));
}

TEST(AiLoader, GroupsClipsAndIgnoredBlocks) {
  // Several spellings share a primitive: u and *w both begin a group, U and *W both end one. The
  // ignore markers are told by their beginnings and endings, so a block may be closed by a marker
  // with another name.
  EXPECT_EQ(PrimsOf({"u", "*w", "U", "*W", "q", "Q", "*u", "*U", "%AI5_BeginPalette", "%AI5_End_NonPrinting--"}),
            (Strings{"1: aigBeginGroup", "2: aigBeginGroup", "3: aigEndGroup", "4: aigEndGroup", "5: aigBeginClip",
                     "6: aigEndClip", "7: aigBeginCompound", "8: aigEndCompound", "9: aigBeginIgnore",
                     "10: aigEndIgnore"}));
  // The palette block sits inside the non-printing one. Its end must only step back one level: a
  // plain on/off flag would be cleared there and let the second path and its cyan fill through.
  std::vector<std::string> lines = {"%AI5_Begin_NonPrinting", "%AI5_BeginPalette", "0 0 m", "9 9 l", "f",
                                    "%AI5_EndPalette", "1 0 0 0 k", "0 0 m", "9 0 l", "f", "%AI5_End_NonPrinting--"};
  EXPECT_FALSE(LogoOf(lines)) << "nested ignored blocks add nothing";
  // These lines follow the outermost end marker, so this is the first path that counts.
  lines.insert(lines.end(), kSquare.begin(), kSquare.end());
  const auto logo = LogoOf(lines);
  ASSERT_TRUE(logo);
  ASSERT_EQ(logo->GetCount(), 1);
  EXPECT_EQ(Item(*logo, 0).FillColor, kAiDefaultFillColor) << "colours inside the block are ignored too";
}

TEST(AiLoader, TheLastLineHasNoOperatorWordButItsWholeTextCounts) {
  // Painting operators and group markers are matched by the whole line.
  EXPECT_TRUE(Loaded("%!PS-Adobe-3.0\n0 0 m\n10 0 l\n10 10 l\nf")->BuildLogo());
  // Here f is no longer last, and the line after it, number 4, gives no primitive because its
  // operator word can't be read.
  EXPECT_FALSE(Loaded("%!PS-Adobe-3.0\n0 0 m\n10 0 l\nf\n10 10 l")->FileLoader()->Prims().Get(4));
  // The same move gives a primitive when File puts a trailer after it, and none in the next check,
  // where it is the last line.
  EXPECT_EQ(PrimsOf({"100 200 m"}).size(), 1u);
  EXPECT_TRUE(Loaded("%!PS-Adobe-3.0\n100 200 m")->FileLoader()->Prims().Get(1) == nullptr);
}

TEST(AiLoader, YIsTurnedDownUnlessTheFileIsFlipped) {
  // Three rules meet here: y is negated by default, a 1 -1 scale line leaves y as written, and if
  // the file has a page setup comment the scale must come after it. Without that comment a scale
  // on any line but the first will do.
  EXPECT_EQ(PrimsOf({"10 20 m"}), (Strings{"1: M: 10.0000 , -20.0000"}));
  EXPECT_EQ(PrimsOf({"%%EndPageSetup", "1 -1 scale", "10 20 m"}), (Strings{"3: M: 10.0000 , 20.0000"}));
  EXPECT_EQ(PrimsOf({"1 -1 scale", "%%EndPageSetup", "10 20 m"}), (Strings{"3: M: 10.0000 , -20.0000"}))
      << "the scale counts only after the page setup";
  EXPECT_EQ(PrimsOf({"1 -1 scale", "10 20 m"}), (Strings{"2: M: 10.0000 , 20.0000"}));
  EXPECT_FALSE(AiIsFlipped(TAIStream("1 -1 scale\n10 20 m\n%%EOF\n"))) << "not on the first line";
}

TEST(AiLoader, TheBodyRunsFromTheSetupToTheTrailer) {
  const std::string square = "0 0 m\n100 0 l\n100 100 l\nf\n";
  struct Case {
    std::string text;
    int32_t first, last;
    bool found;
    int32_t paths;
  };
  const Case cases[] = {
      {"%!\n" + square + "%%EndSetup\n" + square + "%%PageTrailer\n" + square + "%%EOF\n", 5, 10, true, 1},
      {"%!\n%%EndSetup\n" + square + "%%BeginDocument\n" + square + "%%Trailer\n", 1, 6, true, 1},
      {"%!\n" + square + "%%EndSetup\n" + square + "%%EOF\n", 0, kAiLastLine, false, 2},
      {"%!\n" + square + "%%Trailer\n" + square + "%%EOF\n", 0, kAiLastLine, false, 2},
  };
  for (const Case& c : cases) {
    auto loader = Loaded(c.text);
    // Starting from -1 shows that the range is filled in even when the call returns false.
    int32_t first = -1, last = -1;
    EXPECT_EQ(loader->FileLoader()->GetBodyRange(first, last), c.found) << c.text;
    EXPECT_EQ(first, c.first) << c.text;
    EXPECT_EQ(last, c.last) << c.text;
    ASSERT_TRUE(loader->BuildLogo()) << c.text;
    EXPECT_EQ(loader->Logo()->GetCount(), c.paths) << c.text;
  }
}

TEST(AiLoader, BoundingBoxComments) {
  struct Case {
    const char* lines;
    TRect2D bounds;
  };
  // Negating y swaps the edges: 20 to 220 upward becomes a top of -220 and a bottom of -20. The
  // flipped file keeps 20 and 220. A HiRes comment outranks the plain one even when it holds no
  // numbers, so (atend) leaves the bounds at zero instead of falling back.
  const Case cases[] = {
      {"%%BoundingBox: 10 20 110 220\n", {10, -220, 110, -20}},
      {"%%BoundingBox:10 20 110 220\n", {10, -220, 110, -20}},
      {"%%BoundingBox: 0 0 1 1\n%%HiResBoundingBox: 0.5 0 1.5 1\n", {0.5f, -1, 1.5f, 0}},
      {"%%HiResBoundingBox: (atend)\n%%BoundingBox: 0 0 1 1\n", {0, 0, 0, 0}},
      {"%%BoundingBox: (atend)\n", {0, 0, 0, 0}},
      {"%%EndPageSetup\n1 -1 scale\n%%BoundingBox: 10 20 110 220\n", {10, 20, 110, 220}},
  };
  for (const Case& c : cases) {
    // The bounds are copied out, because the temporary loader that owns the list is gone after
    // this statement.
    const TRect2D r = Loaded(std::string("%!PS\n") + c.lines + "%%EOF\n")->FileLoader()->Prims().Bounds;
    EXPECT_EQ(r, c.bounds) << c.lines;
  }
}

TEST(AiLoader, TheLogoFrameTurnsPointsIntoMillimetresFromTheTopLeft) {
  // The stroked line lies inside the first shape's box, so it doesn't widen the bounds.
  const auto logo = LogoOf({"72 72 m", "144 72 l", "144 216 l", "f", "0.5 w", "100 100 m", "100 200 l", "S"});
  ASSERT_TRUE(logo);
  EXPECT_EQ(logo->SourceBounds, (TRect2D{72, -216, 144, -72}));
  // 72 points are one inch, or 25.4 mm. The box is 144 - 72 = 72 points wide and 216 - 72 = 144
  // high, hence 25.4 by 50.8 mm.
  EXPECT_NEAR(logo->Bounds.Right, 25.4f, 1e-4);
  EXPECT_NEAR(logo->Bounds.Bottom, 50.8f, 1e-4);
  // With y turned down, the top edge is the smallest y, -216. The matrix has to move that corner
  // to the origin as well as scale.
  const TPoint2D topLeft = AffineTransformPt(logo->Matrix, {72, -216});
  EXPECT_NEAR(topLeft.X, 0, 1e-4);
  EXPECT_NEAR(topLeft.Y, 0, 1e-4);
  const TPoint2D lowerRight = AffineTransformPt(logo->Matrix, {144, -72});
  EXPECT_NEAR(lowerRight.X, 25.4f, 1e-4);
  EXPECT_NEAR(lowerRight.Y, 50.8f, 1e-4);
  // A single straight stroke still gets the millimetre scale.
  const auto line = LogoOf({"0 0 m", "72 0 l", "S"});
  // The bounds of this line are 72 wide and 0 high, so the scale must not depend on both sides
  // having a size.
  ASSERT_TRUE(line);
  EXPECT_NEAR(AffineTransformPt(line->Matrix, {72, 0}).X, 25.4f, 1e-4);
}

TEST(AiLoader, CoordinatesPastAnySheetAreDropped) {
  const auto logo = LogoOf({"0 0 m", "99999999999999999999 0 l", "0 9 l", "f", "0 0 m", "10 0 l", "10 10 l", "f"});
  ASSERT_TRUE(logo);
  // The first path goes as a whole. Had only the far point been left out, its other two points
  // would still have made a second item.
  ASSERT_EQ(logo->GetCount(), 1);
  EXPECT_EQ(logo->SourceBounds, (TRect2D{0, -10, 10, 0}));
}

TEST(AiLoader, RasterBlocksBecomeImagesThatNeverReachTheLogo) {
  // Begin line r, then XG, Xh, the header (matrix, bounds, sizes and flags),
  // the data comment, XI and the samples.
  auto block = [](const std::string& numbers, const std::string& hex) {
    std::vector<std::string> lines = {"%AI5_BeginRaster", "() 1 XG", "[ 1 0 0 1 5 7 ] 0 0 2 1 Xh",
                                      "[ 1 0 0 1 5 7 ] 0 0 2 1 " + numbers, "%%BeginData: 10", "XI", hex,
                                      "%AI5_EndRaster", "0 0 m", "1 0 l", "1 1 l", "f"};
    return lines;
  };
  struct Case {
    const char* numbers;  // width height bits channels . . binary mask
    const char* hex;
    const char* image;    // description, or empty for none
  };
  // A bitmap needs width x height x channels bytes, two hex digits each: 2 x 1 x 3 is 6 bytes, so
  // 12 digits, and FF0000 supplies only 3 bytes. 9000 x 9000 x 1 is 81,000,000 bytes, over the
  // limit.
  const Case cases[] = {
      {"2 1 8 3 0 0 0 0", "%FF000000FF00", "Image: 2 x 1"},
      {"2 1 8 1 0 0 0 0", "%80FF", "Image: 2 x 1"},
      {"2 1 8 4 0 0 0 1", "%FF000000 00000000", "Image: 2 x 1"},
      {"2 1 8 3 0 0 1 0", "%FF000000FF00", ""},   // binary data
      {"2 1 16 3 0 0 0 0", "%FF000000FF00", ""},  // 16-bit samples
      {"2 1 8 2 0 0 0 0", "%FF00FF00", ""},       // two channels
      {"2 1 8 3 0 0 0 0", "%FF0000", ""},         // too few digits
      {"9000 9000 8 1 0 0 0 0", "%FF", ""},       // more than 75,000,000 bytes
      {"-2 1 8 3 0 0 0 0", "%FF000000FF00", ""},
  };
  for (const Case& c : cases) {
    auto loader = Loaded(File(block(c.numbers, c.hex)));
    const TAIPrim* prim = loader->FileLoader()->Prims().Get(1);
    EXPECT_EQ(prim ? prim->GetDescription() : "", c.image) << c.numbers;
    ASSERT_TRUE(loader->BuildLogo());
    EXPECT_EQ(loader->Logo()->GetCount(), 1) << "only the square";
  }
  // The space between the digits is skipped, so the two pixels still read as red and green.
  auto loader = Loaded(File(block("2 1 8 3 0 0 0 0", "%FF0000 00FF00")));
  const auto* image = dynamic_cast<const TAiPrimImage*>(loader->FileLoader()->Prims().Get(1));
  ASSERT_TRUE(image && image->Bitmap);
  EXPECT_EQ(image->Bitmap->Pixel(0, 0), Color32(255, 0, 0));
  EXPECT_EQ(image->Bitmap->Pixel(1, 0), Color32(0, 255, 0));
  // The file writes the offset last, as 5 7, while the matrix holds it first, with y negated.
  EXPECT_EQ(image->Matrix, (TAffineMatrix{5, -7, 1, 0, 0, 1})) << "placed y-down";
}

TEST(AiLoader, TextBlocksApplyTheirOperatorsInOrder) {
  auto loader = Loaded(File({"0 To", "1 0 0 1 100 200 0 Tp", "TP", "0 Tr", "/_Helvetica 12 Tf", "2 Tc", "10 5 Td",
                             "(Hello) Tx", "TO", "0 To", "/_Times 9 0 0 Tf", "<4869> Tj", "TO"}));
  const TAIPrimList& prims = loader->FileLoader()->Prims();
  const auto* first = dynamic_cast<const TAiPrimText*>(prims.Get(9));
  ASSERT_TRUE(first);
  EXPECT_EQ(first->GetDescription(), "Text: \"Hello\" (_Helvetica) 12.00");
  // The Td offset is added to the Tp position: 100 + 10 is 110, and 200 + 5 is 205, negated.
  EXPECT_EQ(first->Matrix, (TAffineMatrix{110, -205, 1, 0, 0, 1}));
  EXPECT_EQ(first->CharSpace, 2);
  const auto* second = dynamic_cast<const TAiPrimText*>(prims.Get(13));
  ASSERT_TRUE(second);
  // Hex strings are decoded to characters: 48 is H and 69 is i. Tf also accepts further numbers
  // after the size.
  EXPECT_EQ(second->GetDescription(), "Text: \"Hi\" (_Times) 9.00");
  EXPECT_EQ(second->CharSpace, 2) << "the running state carries on";
  EXPECT_EQ(second->Matrix, TAffineMatrix()) << "with the identity matrix";
  EXPECT_FALSE(loader->BuildLogo()) << "text never reaches the logo";
}

TEST(AiLoader, PrivateDataOfPdfBasedFilesIsReadInPlaceOfTheFile) {
  const std::string ai = File(kSquare);
  // Text without the marker comes back unchanged, so plain files can take the same route.
  EXPECT_EQ(AiUnpackPrivateData("plain " + ai), "plain " + ai);
  // Everything up to and including the marker is thrown away and the rest is inflated.
  EXPECT_EQ(AiUnpackPrivateData(std::string("header ") + kAiCompressedDataMarker + *Deflate(ai, 9)), ai);
  EXPECT_FALSE(AiUnpackPrivateData(""));
  // Once the marker is there, data that can't be inflated is a failure and isn't handed back as it
  // stands.
  EXPECT_FALSE(AiUnpackPrivateData(std::string(kAiCompressedDataMarker) + "not zlib"));

  auto loader = MakeRef<TAILoader>();
  std::string seen;
  // The reader gets the untouched bytes of the file. What it returns is still packed behind the
  // marker, so the loader has to unpack it before parsing.
  loader->SetPrivateDataReader([&](std::string_view bytes) -> std::optional<std::string> {
    seen = std::string(bytes);
    return kAiCompressedDataMarker + *Deflate(ai, 9);
  });
  loader->LoadFromBytes("%PDF-1.5 with a page");
  EXPECT_EQ(seen, "%PDF-1.5 with a page");
  // The bytes passed in hold no path operators, so a logo can only come from the reader's data.
  EXPECT_TRUE(loader->BuildLogo());
  loader->SetPrivateDataReader([](std::string_view) { return std::nullopt; });
  loader->LoadFromBytes(ai);
  EXPECT_TRUE(loader->BuildLogo()) << "without private data the file itself is read";
}

TEST(AiPrims, ListSlotsAndDescriptions) {
  TAIPrimList list(2, 4);
  list.Put(1, std::make_unique<TAiPrimClose>());
  list.Put(5, std::make_unique<TAiPrimClose>());
  EXPECT_FALSE(list.Get(1));
  EXPECT_FALSE(list.Get(5));
  list.Put(3, std::make_unique<TAiPrimMove>(1, 2));
  // A second Put on the same line replaces the first primitive.
  list.Put(3, std::make_unique<TAiPrimPath>(aiCloseFillClearPath, true));
  ASSERT_TRUE(list.Get(3));
  EXPECT_EQ(list.Get(3)->GetDescription(), "aiCloseFillClearPath [Alt]");
  EXPECT_EQ(TAiPrimMove(1, 2).GetDescription(), "M: 1.0000 , 2.0000");
  EXPECT_EQ(TAiPrimCurve(1, 2, 3, 4, 5, 6).GetDescription(),
            "C: 1.0000 , 2.0000   3.0000 , 4.0000   5.0000 , 6.0000");
  EXPECT_EQ(TaiPrimPen(0.5f).GetDescription(), "Pen: 0.5");
  TRect2D r = kEmptyImportRect;
  // Control points count as well as the end point, and y is taken as stored: x runs over 1, -3, 5
  // and y over 2, 4, -6, giving -3, -6, 5, 4. The close after it has no points and must leave the
  // rectangle alone.
  TAiPrimCurve(1, 2, -3, 4, 5, -6).IncludeInBounds(r);
  TAiPrimClose().IncludeInBounds(r);
  EXPECT_EQ(r, (TRect2D{-3, -6, 5, 4}));
  EXPECT_TRUE(TAIPrimList(0, -1).Get(0) == nullptr) << "a file without lines";
}

TEST(AiColors, OperatorColoursAndTheInkModel) {
  EXPECT_EQ(AiGrayColor(0.5f), 0x808080u) << "127.5 rounds to the even 128";
  // Black is added to each ink and the sum capped at 1: red is 1 - (0.5 + 0.75), held at 0, while
  // green and blue are 0.25 x 255 = 63.75, rounded to 0x40. Unlike the gray and RGB functions,
  // this one sets the top byte to 0xFF.
  EXPECT_EQ(AiCmykColor(0.5f, 0, 0, 0.75f), 0xFF004040u);
  EXPECT_EQ(AiRgbColor(2, -1, 0.2f), 0xFF0033u) << "clamped";
  EXPECT_EQ(AiCmykToRgb(0, 0, 0, 0), 0xFFFFFFFFu);
  EXPECT_EQ(AiCmykToRgb(1, 1, 1, 1), 0xFF000000u);
  // The ink model gives printed cyan, not the pure 00FFFF that the k operator yields, so the two
  // CMYK conversions can't stand in for each other.
  EXPECT_EQ(AiCmykToRgb(1, 0, 0, 0), 0xFF00ADEFu);
  // Halfway between white and pure yellow.
  EXPECT_EQ(AiCmykToRgb(0, 0, 0.5f, 0), 0xFFFFF880u);
}

TEST(AiColors, RawImagesOfOtherFormsGiveNoBitmap) {
  TAiRawImage raw;
  raw.Width = 1;
  raw.Height = 1;
  raw.BitsPerComponent = 8;
  raw.Channels = 4;
  // One pixel of four channels, a byte each; 255 is full ink, so this is pure cyan.
  raw.Data = {255, 0, 0, 0};
  const auto bitmap = raw.ToBitmap();
  ASSERT_TRUE(bitmap);
  EXPECT_EQ(bitmap->Pixel(0, 0), AiCmykToRgb(1, 0, 0, 0));
  raw.Channels = 2;
  EXPECT_FALSE(raw.ToBitmap());
  // Going back to one channel, a supported count, leaves the 16-bit depth as the only reason for
  // refusal.
  raw.Channels = 1;
  raw.BitsPerComponent = 16;
  EXPECT_FALSE(raw.ToBitmap());
  EXPECT_FALSE(raw.RowData(0));
  // The primitive can still be constructed from such data; its Bitmap is simply empty, so users
  // must test it first.
  EXPECT_FALSE(TAiPrimImage(raw, false).Bitmap);
}

}  // namespace
}  // namespace zn::test
