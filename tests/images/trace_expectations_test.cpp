// Traced results of small pictures drawn here, compared with the curves
// kept in tests/data/trace/<case>.znf (palette plus one curve per traced
// region group). After a deliberate change of the tracer, run the test with
// ZN_UPDATE_TRACE_CASES=1 to rewrite the files, and review their diff.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>

#include "images/trace/curve_palette_text.h"
#include "images/trace/trace_job.h"
#include "images/trace/vectorize_session.h"
#include "resources/list_file_lines.h"
#include "support/test_data_dir.h"

namespace zn::test {
namespace {

// Traces each small picture, writes the result as curve text and compares it with the stored file
// of the same name. TraceToLines goes from pixels through a session and a job to text lines;
// ExpectSameCurves then walks the stored and the new tree side by side. Structure, colours and
// indexes must match exactly, while coordinates and weights may differ by this tolerance.
constexpr float kTolerance = 0.02f;

// Name is also the stored file's base name, and Pixel gives the ARGB colour at each position.
struct TraceCase {
  const char* Name;
  int32_t Width, Height;
  std::function<TColor32(int32_t x, int32_t y)> Pixel;
};

const TraceCase kCases[] = {
    {"l_shape", 16, 16,
     [](int32_t x, int32_t y) {
       // An upright of columns 3 to 6 and a foot of rows 9 to 12, overlapping at the corner, so
       // they form one region.
       const bool l = (x >= 3 && x < 7 && y >= 3 && y < 13) || (x >= 3 && x < 12 && y >= 9 && y < 13);
       return l ? 0xFF000000u : 0xFFFFFFFFu;
     }},
    {"ring_and_dot", 24, 24,
     [](int32_t x, int32_t y) {
       // A 12 x 12 square with a 6 x 6 hole, so this case covers groups that have a hole contour.
       const bool ring = x >= 3 && x < 15 && y >= 3 && y < 15 && !(x >= 6 && x < 12 && y >= 6 && y < 12);
       const bool dot = x >= 17 && x < 21 && y >= 17 && y < 21;
       return ring ? 0xFFCC0000u : dot ? 0xFF0000CCu : 0xFFFFFFFFu;
     }},
};

std::vector<std::string> TraceToLines(const TraceCase& c) {
  auto bitmap = std::make_shared<TBitmap32>(c.Width, c.Height);
  for (int32_t y = 0; y < c.Height; ++y)
    for (int32_t x = 0; x < c.Width; ++x) bitmap->SetPixel(x, y, c.Pixel(x, y));
  TVectorizeSession session(bitmap, TAffineMatrix{});
  TTraceJob job(session);
  job.Wait();
  const std::unique_ptr<TTraceResult> r = job.Take();
  EXPECT_TRUE(r && r->Error.empty());
  TZNFList root;
  auto* pal = static_cast<TZNFList*>(root.Add(std::make_unique<TZNFPalette>()));
  // Starts at entry 0 and includes the last colour, so a line's place in the palette equals its
  // index in the session.
  for (int32_t i = 0; i <= session.ColorCount(); ++i) {
    auto rgb = std::make_unique<TZNFRGB>();
    rgb->Color = session.DisplayColor(i);
    pal->Add(std::move(rgb));
  }
  for (const TRealSegGroup& g : r->Run->Groups()) {
    auto curve = std::make_unique<TZNFCurve>();
    // The outer contour goes first and its holes follow; the comparison goes by position, so this
    // order is part of the stored format.
    curve->ColorIndex = g.Outer->Colors;
    curve->Add(ContourFromSegments(g.Outer->Segments));
    for (const TRealSegFrag* hole : g.Holes) curve->Add(ContourFromSegments(hole->Segments));
    root.Add(std::move(curve));
  }
  std::vector<std::string> lines;
  root.WriteTo(lines);
  return lines;
}

// Same structure; every number within the tolerance.
void ExpectSameCurves(const TZNFList& want, const TZNFList& got, const char* name) {
  // Has to stop here on a mismatch, since the loop fetches items from both lists by the same
  // index.
  ASSERT_EQ(want.GetCount(), got.GetCount()) << name;
  for (int32_t i = 0; i < want.GetCount(); ++i) {
    const TZNFData* a = want.GetItem(i);
    const TZNFData* b = got.GetItem(i);
    // The static casts of b below rely on this: only a is tested for its type.
    ASSERT_EQ(a->Kind, b->Kind) << name << " item " << i;
    if (auto* la = dynamic_cast<const TZNFList*>(a)) {
      if (auto* ca = dynamic_cast<const TZNFCurve*>(a)) {
        EXPECT_EQ(ca->ColorIndex, static_cast<const TZNFCurve*>(b)->ColorIndex) << name;
      }
      // Descends into palettes, curves and contours alike. A failed ASSERT in there ends only that
      // level, and the remaining items are still compared.
      ExpectSameCurves(*la, *static_cast<const TZNFList*>(b), name);
    } else if (auto* pa = dynamic_cast<const TZNFPt*>(a)) {
      auto* pb = static_cast<const TZNFPt*>(b);
      EXPECT_NEAR(pa->X, pb->X, kTolerance) << name;
      EXPECT_NEAR(pa->Y, pb->Y, kTolerance) << name;
    } else if (auto* wa = dynamic_cast<const TZNFPtW*>(a)) {
      auto* wb = static_cast<const TZNFPtW*>(b);
      EXPECT_NEAR(wa->X, wb->X, kTolerance) << name;
      EXPECT_NEAR(wa->Y, wb->Y, kTolerance) << name;
      EXPECT_NEAR(wa->W, wb->W, kTolerance) << name;
    } else if (auto* ra = dynamic_cast<const TZNFRGB*>(a)) {
      EXPECT_EQ(ra->Color, static_cast<const TZNFRGB*>(b)->Color) << name;
    }
  }
}

TEST(TraceExpectations, TracedCurvesMatchTheStoredCases) {
  // Only the variable's presence counts, so even a value of 0 rewrites the files.
  const bool update = std::getenv("ZN_UPDATE_TRACE_CASES") != nullptr;
  for (const TraceCase& c : kCases) {
    const std::string file = zn::test::TestDataDir() + "/trace/" + c.Name + ".znf";
    const std::vector<std::string> got = TraceToLines(c);
    if (update) {
      std::ofstream out(file);
      for (const std::string& line : got) out << line << "\n";
      // In update mode nothing is compared, so such a run says nothing about whether the curves
      // changed.
      continue;
    }
    std::vector<std::string> stored;
    ASSERT_TRUE(ReadListFile(file, stored)) << file;
    ASSERT_FALSE(stored.empty()) << file;
    // The new lines are parsed from text as well, so both sides have gone through the same
    // rounding.
    ExpectSameCurves(*TZNFLoader::Parse(stored), *TZNFLoader::Parse(got), c.Name);
  }
}

}  // namespace
}  // namespace zn::test
