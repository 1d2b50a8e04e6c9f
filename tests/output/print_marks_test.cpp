// The geometry of the printed extras, the drawing set-up built from a job,
// thumbnail captions and the preview's colour tables.
#include <gtest/gtest.h>

#include "foundation/stream/stream.h"
#include "geometry/matrix_obj.h"
#include "output/printing/color_lut33.h"
#include "output/printing/print_draw_flags.h"
#include "output/printing/print_job_info.h"
#include "output/printing/print_marks.h"
#include "output/printing/thumbnail_caption.h"

namespace zn {
namespace {

TEST(PrintGrid, TenVerticalLinesOverNinetyFiveMillimetres) {
  const TRef<IMatrix> m = TMatrixObj::CreateScaleOffset(2, 2, 0, 0);
  const auto strokes = GridStrokes({0, 0, 95, 5}, 10, 10, *m);
  ASSERT_EQ(strokes.size(), 10u) << "lines 0..9; 5 mm high gets no horizontal lines";
  for (size_t i = 0; i < strokes.size(); ++i) {
    const TMarkStroke& s = strokes[i];
    EXPECT_FLOAT_EQ(s.Points[0].X, 20.0f * i);
    EXPECT_FLOAT_EQ(s.Points[1].Y, 10);
    const bool major = i == 0;
    EXPECT_EQ(s.Color, major ? kGridMajorColor : kGridMinorColor) << i;
    EXPECT_FLOAT_EQ(s.Width, major ? 2.0f : 1.0f);
    EXPECT_EQ(s.Dotted, !major);
  }
}

TEST(PrintGrid, LineCountsAndMajorLines) {
  const TRef<IMatrix> m = TMatrixObj::Create();
  struct Case {
    TRect2D source;
    float spacingX, spacingY;
    size_t lines;
    size_t major;
  };
  const Case cases[] = {
      {{0, 0, 19.9f, 19.9f}, 10, 10, 0, 0},      // one interval per axis: none
      {{0, 0, 20, 5}, 10, 10, 3, 1},             // two intervals: three lines
      {{5, 0, 255, 30}, 10, 10, 26 + 4, 3 + 1},  // counted from the left edge
      {{0, 0, 100, 100}, 0, -1, 0, 0},           // no spacing
      {{0, 0, 1e6f, 10}, 1e-3f, 10, 0, 0},       // far too fine a grid
  };
  for (const Case& c : cases) {
    const auto strokes = GridStrokes(c.source, c.spacingX, c.spacingY, *m);
    EXPECT_EQ(strokes.size(), c.lines) << c.source.Right;
    size_t major = 0;
    for (const TMarkStroke& s : strokes) major += s.Color == kGridMajorColor;
    EXPECT_EQ(major, c.major) << c.source.Right;
  }
}

// Sixteen corner strokes are 4 corners * 2 marks * 2 colours. Kind 4 has both frame and corner
// marks, and an unknown kind such as 5 gives nothing.
TEST(RegistrationMarks, KindsTable) {
  const float s = 2;
  const TRect2D r{100, 100, 300, 200};
  struct Case {
    int32_t kind;
    bool frame, dashed;
    size_t corners;
  };
  for (const Case c : {Case{0, false, false, 0}, Case{1, false, false, 16}, Case{2, true, false, 0},
                       Case{3, true, true, 0}, Case{4, true, false, 16}, Case{5, false, false, 0}}) {
    const auto strokes = RegistrationMarkStrokes(r, s, c.kind);
    ASSERT_EQ(strokes.size(), (c.frame ? 1u : 0u) + c.corners) << c.kind;
    if (c.frame) {
      EXPECT_TRUE(strokes[0].Closed);
      EXPECT_FLOAT_EQ(strokes[0].Width, kRegMarkThinWidth * s);
      EXPECT_FLOAT_EQ(strokes[0].Dash, c.dashed ? 5 * kRegMarkThinWidth * s : 0) << c.kind;
    }
  }
}

// Each corner owns four strokes: horizontal white and black, then vertical white and black. White
// comes first so that black is painted over it. At 2 px per mm the gap of 5 mm is 10 px, and the
// outer end at 15 mm is 30 px.
TEST(RegistrationMarks, CornerMarksRunOutwardsWhiteUnderBlack) {
  const float s = 2;
  const auto strokes = RegistrationMarkStrokes({100, 100, 300, 200}, s, kRegMarksCorners);
  ASSERT_EQ(strokes.size(), 16u);
  // Top-left corner, horizontal mark: white thick, then black thin, 10..30 px left.
  EXPECT_EQ(strokes[0].Color, 0xFFFFFFFFu);
  EXPECT_FLOAT_EQ(strokes[0].Width, kRegMarkThickWidth * s);
  EXPECT_EQ(strokes[1].Color, 0xFF000000u);
  EXPECT_FLOAT_EQ(strokes[1].Width, kRegMarkThinWidth * s);
  EXPECT_FLOAT_EQ(strokes[1].Points[0].X, 90);
  EXPECT_FLOAT_EQ(strokes[1].Points[1].X, 70);
  EXPECT_FLOAT_EQ(strokes[1].Points[1].Y, 100);
  // Its vertical mark runs up.
  EXPECT_FLOAT_EQ(strokes[3].Points[0].Y, 90);
  EXPECT_FLOAT_EQ(strokes[3].Points[1].Y, 70);
  // Bottom-right corner marks run right and down.
  EXPECT_FLOAT_EQ(strokes[9].Points[1].X, 330);
  EXPECT_FLOAT_EQ(strokes[11].Points[1].Y, 230);
}

// 0x200 is set in each case; wireframe adds 0x004, printing in black adds 0x030, and the grid
// option changes no flag here.
TEST(PrintDrawFlags, FromJobOptions) {
  auto job = MakeRef<TznPrintJobInfo>();
  struct Case {
    uint16_t options;
    bool forPrint;
    uint16_t flags;
  };
  const Case cases[] = {
      {0, true, 0x200},
      {kPrintWireframe, false, 0x204},
      {kPrintInBlack, true, 0x230},
      {kPrintInBlack | kPrintWireframe | kPrintGrid, true, 0x234},
  };
  for (const Case& c : cases) {
    job->PrintOptions = c.options;
    const TPrintDrawSetup setup = GetDrawFlags(*job, 0xFF00FF00, 0xFF0000FF, c.forPrint);
    EXPECT_EQ(setup.SurfaceFlags, c.flags) << c.options;
    EXPECT_EQ(setup.Render.Mode, c.forPrint ? 3 : 1);
  }
  job->PrintOptions = kPrintGuides | kPrintImages | kPrintCutColor;
  const TPrintDrawSetup setup = GetDrawFlags(*job, 0xFF00FF00, 0xFF0000FF, true);
  const TOutputColorOptions& r = setup.Render;
  EXPECT_EQ(r.Option1, 1);
  EXPECT_EQ(r.Option2, 0);
  EXPECT_EQ(r.Option3, 1);
  EXPECT_EQ(r.ShowContourCut, 1);
  EXPECT_EQ(r.ShowRegistration + r.ShowUnderBase, 0);
  EXPECT_EQ(r.ContourCutColor, 0xFF00FF00u);
  // Colours are passed through even when their switch is off, as registration is here.
  EXPECT_EQ(r.RegistrationColor, 0xFF0000FFu);
  EXPECT_EQ(r.UnderBaseColor, 0xFFFFFFFFu);
}

// The scoped object replaces the shared options as a whole: registration, on before, is off
// inside. The inner braces end its life, which must bring the old colour back before the next
// check.
TEST(PrintDrawFlags, ScopedColoursAreInstalledAndPutBack) {
  TPrintColorOptions before;
  before.PrintRegistration = 1;
  before.RegistrationColor = 0xFF123456;
  SetPrintColorOptions(before);
  auto job = MakeRef<TznPrintJobInfo>();
  job->PrintOptions = kPrintCutColor;
  {
    const TScopedPrintColors colors(GetDrawFlags(*job, 0xFF00FF00, 0xFF0000FF, true).Render);
    const TPrintColorOptions now = GetPrintColorOptions();
    EXPECT_EQ(now.PrintContourCut, 1);
    EXPECT_EQ(now.PrintRegistration, 0);
    EXPECT_EQ(now.ContourCutColor, 0xFF00FF00u);
  }
  EXPECT_EQ(GetPrintColorOptions().RegistrationColor, 0xFF123456u);
  // These options outlive the test, so they are set to defaults for the tests that run after it.
  SetPrintColorOptions({});
}

// An option of 0 in the table marks a kind that is included even with no options set. Kinds 110
// and 111 hang on the same option.
TEST(PrintDrawFlags, IncludeObjectByKindAndOption) {
  auto job = MakeRef<TznPrintJobInfo>();
  struct Case {
    int32_t kind;
    uint16_t option;
  };
  for (const Case c : {Case{112, kPrintGuides}, Case{110, kPrintDimensions}, Case{111, kPrintDimensions},
                       Case{400, kPrintImages}, Case{300, 0}, Case{150, 0}}) {
    job->PrintOptions = 0;
    EXPECT_EQ(IncludeObject(*job, c.kind), c.option == 0) << c.kind;
    job->PrintOptions = c.option;
    EXPECT_TRUE(IncludeObject(*job, c.kind)) << c.kind;
  }
}

// Indices count from 0 and captions from 1. The fourth case combines three parts: * for active, 2
// for index 1, and (1) for the master at index 0.
TEST(ThumbnailCaption, Table) {
  struct Case {
    bool master;
    int32_t index, masterIndex;
    bool active;
    const char* caption;
  };
  const Case cases[] = {
      {false, 0, kNoMasterShown, false, "1"},
      {false, 2, kNoMasterShown, true, "*3"},
      {true, 0, kNoMasterShown, false, "(Master) 1"},
      {false, 1, 0, true, "*2 --> (1)"},
      {true, 4, kNoMasterShown, true, "*(Master) 5"},
  };
  for (const Case& c : cases) EXPECT_EQ(ThumbnailCaption(c.master, c.index, c.masterIndex, c.active), c.caption);
}

// Each axis has 33 nodes, and a value such as 0x7F falls between two of them (127 * 32 / 255 =
// 15.94), so a channel may be off by one. Alpha does not go through the table and must match
// exactly.
TEST(ColorLut, IdentityKeepsColoursAndAlpha) {
  const TColorLut33Obj lut;
  for (TColor32 c : {0xFF000000u, 0xFFFFFFFFu, 0x80FF0000u, 0xFF123456u, 0x00808080u, 0xFF7F8081u}) {
    const TColor32 out = lut.Apply(c);
    EXPECT_EQ(out >> 24, c >> 24);
    for (int shift : {0, 8, 16}) EXPECT_NEAR(int((out >> shift) & 0xFF), int((c >> shift) & 0xFF), 1) << std::hex << c;
  }
}

TEST(ColorLut, LoadsTheTableBodyAndFallsBackOnShortRead) {
  TMemoryStream stream;
  for (int32_t i = 0; i < kLutEntryCount; ++i) WriteLE<uint32_t>(stream, 0x00102030u);
  stream.SetPosition(0);
  TColorLut33Obj lut;
  ASSERT_TRUE(lut.LoadFromStream(stream));
  EXPECT_EQ(lut.Entry(5, 6, 7), 0xFF102030u);
  // Entry reports the colour as opaque although the stored top byte is 0, while Apply keeps the
  // alpha of its input, 0x40.
  EXPECT_EQ(lut.Apply(0x40ABCDEF), 0x40102030u);

  // One byte short of a full table. The load must report failure and replace the table loaded
  // before with the identity, not leave a half-filled one.
  stream.SetSize(kLutBodyBytes - 1);
  stream.SetPosition(0);
  EXPECT_FALSE(lut.LoadFromStream(stream));
  EXPECT_EQ(lut.Entry(32, 0, 32), 0xFFFF00FFu) << "identity after a short read";
  EXPECT_FALSE(lut.LoadFromFile("/nonexistent/cmyk.lut"));
}

}  // namespace
}  // namespace zn
