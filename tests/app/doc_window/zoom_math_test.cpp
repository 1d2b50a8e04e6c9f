// The arithmetic behind a document window's zoom list, page number field
// and stretch preview.
#include "app/doc_window/zoom_math.h"

#include <gtest/gtest.h>

#include "app/doc_window/page_navigation.h"
#include "app/doc_window/stretch_preview.h"

namespace zn::test {
namespace {

// Checks the zoom, page number and preview functions with figures that can be followed by hand. A
// zoom factor is half the view's shorter side divided by the radius, so the radius and the
// percentage can be turned into each other. Input that gives no usable zoom yields an empty text,
// an empty optional or the choice None.
TEST(ZoomMath, HundredPercentShowsTheRealSize) {
  // 480 pixels at 96 per inch are 127 mm; 100 % shows half of that each way.
  const double side = ViewSideMillimetres(640, 480, 96);
  EXPECT_DOUBLE_EQ(side, 127.0);
  EXPECT_DOUBLE_EQ(RadiusForZoom(1.0, side), 63.5);
  EXPECT_EQ(ZoomPercentText(63.5, side), "100 %");
  EXPECT_EQ(ZoomPercentText(127.0, side), "50 %");
  EXPECT_DOUBLE_EQ(ViewSideMillimetres(0, 480, 96), 25.4 / 96) << "the shorter side counts at least one pixel";
  EXPECT_EQ(ZoomPercentText(0, side), "") << "no radius, no percentage";
}

TEST(ZoomMath, PercentagesRoundHalvesToEven) {
  struct Case {
    double percent;
    const char* text;
  };
  // For 12.5 the radius is 100 / 0.25 = 400, and 100 / (2 x 400) gives 12.5 back, which goes to
  // the even 12; 13.5 goes up to 14.
  for (const Case& c : {Case{12.5, "12 %"}, Case{13.5, "14 %"}, Case{99.4, "99 %"}, Case{99.6, "100 %"}}) {
    // S = 100 mm: R = 100 / (2 x percent / 100).
    EXPECT_EQ(ZoomPercentText(100.0 / (2 * c.percent / 100), 100.0), c.text) << c.percent;
  }
}

TEST(ZoomMath, ListRowsAndTypedText) {
  EXPECT_EQ(kZoomListRows.size(), 16u);
  struct Row {
    std::string_view text;
    TZoomChoice choice;
    double factor;
  };
  // Rows that fit something carry the factor 0, because their zoom depends on the page and the
  // view.
  const Row rows[] = {{"10 %", TZoomChoice::Factor, 0.1},    {"800 %", TZoomChoice::Factor, 8},
                      {"", TZoomChoice::None, 0},            {"Actual", TZoomChoice::Actual, 1},
                      {"Page", TZoomChoice::Page, 0},        {"Width", TZoomChoice::Width, 0},
                      {"Height", TZoomChoice::Height, 0},    {"Visible", TZoomChoice::Visible, 0},
                      {"Fit All", TZoomChoice::FitAll, 0},   {"x %", TZoomChoice::None, 0}};
  for (const Row& r : rows) {
    const TZoomRow row = ZoomListRow(r.text);
    EXPECT_EQ(row.Choice, r.choice) << r.text;
    EXPECT_DOUBLE_EQ(row.Factor, r.factor) << r.text;
  }
  struct Typed {
    const char* text;
    std::optional<double> factor;
  };
  // Typed zooms run from 1 to 1000 percent, both included: "1" gives 0.01 and "0.5" nothing.
  // Blanks and the sign are optional, and a decimal comma is refused.
  const Typed typed[] = {{"150", 1.5},       {"150 %", 1.5},        {" 1000% ", 10.0}, {"1", 0.01},
                         {"2000", {}},       {"0.5", {}},           {"abc", {}},       {"", {}},
                         {"%", {}},          {"12,5", {}},          {"1e2", 1.0},      {"nan", {}}};
  for (const Typed& t : typed) EXPECT_EQ(TypedZoomFactor(t.text), t.factor) << t.text;
}

TEST(ZoomMath, FitRectangles) {
  const TRect2D page{0, 0, 210, 297};
  EXPECT_EQ(PageWidthBand(page, 50), (TRect2D{0, 49, 210, 51}));
  EXPECT_EQ(PageHeightBand(page, 70), (TRect2D{69, 0, 71, 297}));
  // The height follows the view's proportions: 210 x 200 / 400 = 105. For the height fit below,
  // 297 x 400 / 200 = 594.
  EXPECT_EQ(FitPageWidthRect(210, 400, 200), (TRect2D{0, 0, 210, 105}));
  EXPECT_EQ(FitPageHeightRect(297, 400, 200), (TRect2D{0, 0, 594, 297}));
  EXPECT_EQ(FitPageWidthRect(210, 0, 200).Bottom, 42000) << "a view without width counts one pixel";
  // The inset is a twelfth of the side: 480 gives 40, and 18 gives 1.5, rounded to 2.
  EXPECT_EQ(StretchInset(480), 40);
  EXPECT_EQ(StretchInset(6), 0) << "half of one pixel rounds to even";
  EXPECT_EQ(StretchInset(18), 2);
}

TEST(StretchPreviewTest, ZoomInStretchesTheCentreAndZoomOutShrinksOnWhite) {
  QImage picture(24, 24, QImage::Format_ARGB32);
  picture.fill(0xFF0000FF);
  for (int y = 2; y < 22; ++y)
    for (int x = 2; x < 22; ++x) picture.setPixel(x, y, 0xFFFF0000);
  // A side of 24 has an inset of 2, so zooming in enlarges the inner 20 pixels, all red.
  const QImage in = StretchPreview(picture, true);
  ASSERT_EQ(in.size(), picture.size());
  EXPECT_EQ(in.pixel(0, 0), 0xFFFF0000u) << "the blue border of width 2 is cut off";
  const QImage out = StretchPreview(picture, false);
  EXPECT_EQ(out.pixel(0, 0), 0xFFFFFFFFu);
  EXPECT_EQ(out.pixel(2, 2), 0xFF0000FFu) << "the shrunk picture starts at the inset";
  EXPECT_EQ(out.pixel(12, 12), 0xFFFF0000u);
  EXPECT_TRUE(StretchPreview(QImage(), true).isNull());
}

TEST(PageNumbers, FormatsAndTypedNumbers) {
  EXPECT_EQ(PageNumberFormat(1), "0");
  EXPECT_EQ(PageNumberFormat(0), "0");
  EXPECT_EQ(PageNumberFormat(3), "0 of '3'");
  // The number passed in counts from one and replaces the 0 outside the quotes.
  EXPECT_EQ(FormatPageNumber("0 of '3'", 2), "2 of 3");
  EXPECT_EQ(FormatPageNumber("0", 1), "1");
  EXPECT_EQ(FormatPageNumber("0 of '10'", 7), "7 of 10") << "a 0 inside the quotes is text";
}

}  // namespace
}  // namespace zn::test
