/*
 * Checks gradients as data, in their two saved forms and as brushes. Stops are kept in order of
 * position within 0 to 1, and the editing tests follow how indices and end positions change with
 * them. The binary and text forms are written and read back, and fed damaged or odd input. The
 * brush tests place a gradient in a box through a three-point frame, paint it and compare pixels
 * with values worked out from the pixel's place in the frame.
 */
#include "resources/gradient/grad_range.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <limits>
#include <memory>
#include <tuple>

#include "foundation/assertion.h"
#include "foundation/stream/data_stream.h"
#include "foundation/stream/stream.h"
#include "resources/gradient/grad_brush.h"

namespace zn {
namespace {

std::vector<float> Positions(const TGradRange& g) { return g.GetPositions(); }

// Gives black at 0, grey at 0.4 and white at 1. The uneven middle position makes it visible when
// deleting a stop moves another one.
TRef<TGradRange> ThreeStops() {
  auto g = MakeRef<TGradRange>();
  g->SetTwoColors(0xFF000000, 0xFFFFFFFF);
  g->AddStop(0xFF808080, 0.4f);
  return g;
}

TEST(GradRange, ColorAtHalfwayRoundsTiesToEven) {
  auto gRef = MakeRef<TGradRange>();
  TGradRange& g = *gRef;
  g.SetTwoColors(0xFFFF0000, 0x000000FF);
  // Every channel lies halfway between 0 and 255, at 127.5, and rounds to the even 128, or 0x80.
  // Alpha is blended in the same way as the colours.
  EXPECT_EQ(g.GetColorAt(0.5f), 0x80800080u);
  EXPECT_EQ(g.GetColorAt(0), 0xFFFF0000u);
  // A position beyond the last stop gives the last colour.
  EXPECT_EQ(g.GetColorAt(2), 0x000000FFu);
}

TEST(GradRange, ColorBeforeFirstStopIsFirstColour) {
  auto gRef = MakeRef<TGradRange>();
  TGradRange& g = *gRef;
  // A gradient without stops gives 0, which is transparent black.
  EXPECT_EQ(g.GetColorAt(0.5f), 0u);
  g.AddStop(0xFF112233, 0.2f);
  g.AddStop(0xFF445566, 1);
  EXPECT_EQ(g.GetColorAt(0.1f), 0xFF112233u);
  EXPECT_EQ(g.GetColorAt(1), 0xFF445566u);
}

TEST(GradRange, AddStopClampsAndKeepsOrder) {
  auto gRef = MakeRef<TGradRange>();
  TGradRange& g = *gRef;
  g.SetTwoColors(1, 2);
  // The result is the index of the new stop. A stop goes after those at the same position, so the
  // order of insertion decides between equals.
  EXPECT_EQ(g.AddStop(3, 0.5f), 1);
  EXPECT_EQ(g.AddStop(4, 0.5f), 2);  // after the equal one
  EXPECT_EQ(g.AddStop(5, -3), 1);    // clamped to 0, after the stop at 0
  // 7 is clamped to 1, and the stop goes after the one already there. Five stops came before it,
  // so its index is 5.
  EXPECT_EQ(g.AddStop(6, 7), 5);
  EXPECT_EQ(Positions(g), (std::vector<float>{0, 0, 0.5f, 0.5f, 1, 1}));
}

TEST(GradRange, DeleteStopKeepsSpan) {
  auto g = ThreeStops();
  // Removing an end stop moves its neighbour out to that end: the grey stop goes from 0.4 to 0, so
  // the gradient still spans 0 to 1.
  g->DeleteStop(0);
  EXPECT_EQ(Positions(*g), (std::vector<float>{0, 1}));
  EXPECT_EQ(g->GetFirstColor(), 0xFF808080u);

  // A gradient keeps at least two stops here, so the deleted one stays and takes the colour of the
  // other, white.
  g->DeleteStop(0);  // two stops: the first is repainted
  EXPECT_EQ(g->GetStopCount(), 2);
  EXPECT_EQ(g->GetFirstColor(), 0xFFFFFFFFu);

  auto h = ThreeStops();
  h->DeleteStop(2);
  ASSERT_EQ(h->GetStopCount(), 2);
  EXPECT_FLOAT_EQ(h->GetStop(1)->Position, 1);
  // The same rule at the other end: the last stop takes the colour of the first.
  h->DeleteStop(1);
  EXPECT_EQ(h->GetLastColor(), h->GetFirstColor());
  h->DeleteStop(5);  // out of range: nothing
  EXPECT_EQ(h->GetStopCount(), 2);
}

TEST(GradRange, MoveStopAndFindStopNear) {
  auto g = ThreeStops();
  // A negative index is refused with -1.
  EXPECT_EQ(g->MoveStop(-1, 0.5f), -1);
  EXPECT_EQ(g->MoveStop(1, 0.6f), 1);
  EXPECT_FLOAT_EQ(g->GetStop(1)->Position, 0.6f);
  // Beyond the count: a new stop of the gradient's colour at that place.
  const uint32_t expected = g->GetColorAt(0.8f);
  EXPECT_EQ(g->MoveStop(9, 0.8f), 2);
  EXPECT_EQ(g->GetStop(2)->Color, expected);
  // A new stop is not clamped: a position outside 0 to 1 adds nothing and returns -1.
  EXPECT_EQ(g->MoveStop(9, 1.5f), -1);
  // Moving an existing stop outside 0 to 1 deletes it, and the result is still its old index. The
  // count returns to three.
  EXPECT_EQ(g->MoveStop(2, -1), 2);  // deleted
  EXPECT_EQ(g->GetStopCount(), 3);

  EXPECT_EQ(g->FindStopNear(0.62f, 0.01f), 1);
  EXPECT_EQ(g->FindStopNear(0.3f, 0.01f), -1);
  auto tieRef = MakeRef<TGradRange>();
  TGradRange& tie = *tieRef;
  tie.SetTwoColors(1, 2);
  EXPECT_EQ(tie.FindStopNear(0.5f, 0.1f), 1);  // equal distances: the later
}

TEST(GradRange, TransparencyAndBlending) {
  // The second argument is transparency and not opacity: 255 clears the alpha and 0 leaves it as
  // it is. The colour channels stay untouched.
  EXPECT_EQ(ApplyTransparency(0xFF123456, 255), 0x00123456u);
  EXPECT_EQ(ApplyTransparency(0xFF123456, 0), 0xFF123456u);
  // Exact scaling would give 255 · 127 / 255 = 127; the expected value is one lower.
  EXPECT_EQ(ApplyTransparency(0xFF123456, 128) >> 24, 126u);
  // Blue is 255 · 0.25 = 63.75, which rounds to 64, or 0x40.
  EXPECT_EQ(BlendColors(0xFF000000, 0xFF0000FF, 0.25f), 0xFF000040u);
  std::vector<uint32_t> colors{0xFF000000, 0x80000000};
  ApplyTransparencyAll(255, colors);
  EXPECT_EQ(colors, (std::vector<uint32_t>{0, 0}));
}

TEST(GradRange, CloneDropsNameAndEquals) {
  auto g = ThreeStops();
  g->Name = "Sunset";
  g->Kind = kGradConical;
  g->FullCircle = true;
  g->Angle = 0.5f;
  auto c = g->Clone();
  // The name is left out of the clone, and the next check shows that Equals does not compare
  // names.
  EXPECT_TRUE(c->Name.empty());
  EXPECT_TRUE(c->Equals(*g));
  c->Pad = 1;
  EXPECT_FALSE(c->Equals(*g));
}

TEST(GradRange, ColourGatherersNoteAlpha) {
  auto gRef = MakeRef<TGradRange>();
  TGradRange& g = *gRef;
  g.SetTwoColors(0xFF000000, 0xFFFFFFFF);
  // HasAlpha is brought up to date by the call that gathers the colours, so that call has to come
  // before the flag is read.
  g.GetColors();
  EXPECT_FALSE(g.HasAlpha);
  g.AddStop(0x80FFFFFF, 0.5f);
  // Path colours run from the last stop back to the first, with the last colour repeated in front:
  // the stops black, half-transparent white and white come out reversed behind an extra white.
  EXPECT_EQ(g.GetPathColors(), (std::vector<uint32_t>{0xFFFFFFFF, 0xFFFFFFFF, 0x80FFFFFF, 0xFF000000}));
  EXPECT_TRUE(g.HasAlpha);
  // With scale 2 a stop at p goes to 1 - p / 2, so 1, 0.5 and 0 become 0.5, 0.75 and 1. The 0 in
  // front belongs to the repeated colour, and the two lists stay the same length.
  EXPECT_EQ(g.GetPathPositions(2), (std::vector<float>{0, 0.5f, 0.75f, 1}));
  // The stops are placed within the wider span from -0.5 to 1.5, as (p + 0.5) / 2: 0, 0.5 and 1
  // become 0.25, 0.5 and 0.75. The ends of the span add the 0 and the 1.
  EXPECT_EQ(g.GetExtendedPositions(1.5f, -0.5f), (std::vector<float>{0, 0.25f, 0.5f, 0.75f, 1}));
  // A span of no length still gives the three stops and two ends, so the list keeps the same size.
  EXPECT_EQ(g.GetExtendedPositions(1, 1).size(), 5u);
}

// ---- Stream form -----------------------------------------------------------

struct StreamPair {
  std::unique_ptr<TDataStream> data = std::make_unique<TDataStream>(std::make_unique<TMemoryStream>());
  void Rewind() { data->SetPosition(0); }
};

TEST(GradRangeStream, RoundTripKeepsEverything) {
  auto g = ThreeStops();
  g->Name = "Chrome";
  g->Gamma = true;
  g->FullCircle = true;
  g->Kind = kGradSquare;
  g->Angle = 1.25f;
  g->Pad = 0.5f;
  StreamPair s;
  g->SaveToStream(*s.data);
  s.Rewind();
  auto backRef = MakeRef<TGradRange>();
  TGradRange& back = *backRef;
  ASSERT_TRUE(back.LoadFromStream(*s.data));
  EXPECT_TRUE(back.Equals(*g));
  EXPECT_EQ(back.Name, "Chrome");
}

// Writes the fixed fields, then Count stops (the last at LastPosition) and
// the end mark.
void WriteRaw(TDataStream& d, int32_t count, int32_t stopsWritten, int32_t endMark, float angle = 0, float pad = 0,
              float lastPosition = 1) {
  d.WriteBoolean(false);
  d.WriteBoolean(false);
  d.WriteSingle(angle);
  d.WriteSingle(pad);
  // 0x101 has a second byte set, so a reader that takes the low byte gets kind 1, as the tests
  // check.
  d.WriteInteger(0x101);  // Kind takes the low byte
  d.WriteAnsiString("");
  d.WriteInteger(count);
  // The number of stops written is separate from the count stored above, so a stream can promise
  // more than it holds. The first stop is at 0 and later ones at the given last position.
  for (int32_t i = 0; i < stopsWritten; ++i) {
    d.WriteCardinal(0xFF000000u + i);
    d.WriteSingle(i == 0 ? 0.0f : lastPosition);
  }
  d.WriteInteger(endMark);
}

TEST(GradRangeStream, BadCountsAndEndMarks) {
  struct Case {
    int32_t count, written, endMark;
    bool ok;
    int32_t stopsAfter;
  };
  // The counts 10000, 0 and -1 come with no stop data and return false without a failed read, so
  // they are refused before any stop is read. With a wrong end mark the result is also false, but
  // the two stops already read remain in the gradient. A single stop is accepted.
  for (const Case& c : {Case{2, 2, 1, true, 2}, Case{10000, 0, 1, false, 0}, Case{0, 0, 1, false, 0},
                        Case{-1, 0, 1, false, 0}, Case{2, 2, 2, false, 2}, Case{1, 1, 1, true, 1}}) {
    StreamPair s;
    WriteRaw(*s.data, c.count, c.written, c.endMark);
    s.Rewind();
    auto gRef = MakeRef<TGradRange>();
    TGradRange& g = *gRef;
    EXPECT_EQ(g.LoadFromStream(*s.data), c.ok) << c.count << " " << c.endMark;
    EXPECT_EQ(g.GetStopCount(), c.stopsAfter);
    // The kind is stored ahead of the count, so it is already set when the count is refused.
    EXPECT_EQ(g.Kind, 1);
  }
}

TEST(GradRangeStream, NumbersThatAreNotNumbersAreRefused) {
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  // Angle, pad and stop position each take a turn at being NaN or infinite while the other values
  // are good.
  for (const auto& [angle, pad, position] : {std::tuple{nan, 0.f, 1.f}, {0.f, nan, 1.f}, {0.f, -inf, 1.f},
                                             {0.f, 0.f, nan}, {inf, 0.f, 1.f}}) {
    StreamPair s;
    WriteRaw(*s.data, 2, 2, 1, angle, pad, position);
    s.Rewind();
    auto g = MakeRef<TGradRange>();
    EXPECT_FALSE(g->LoadFromStream(*s.data)) << angle << " " << pad << " " << position;
  }
}

TEST(GradRangeStream, EarlyEndFailsTheReadAssertion) {
  StreamPair s;
  WriteRaw(*s.data, 3, 1, 1);  // promises three stops, holds one
  s.Rewind();
  auto gRef = MakeRef<TGradRange>();
  TGradRange& g = *gRef;
  // After the first stop four bytes are left, those of the end mark. They pass for the colour of
  // the second stop, and the read of its position finds nothing. This ends in an exception and not
  // in a false result.
  EXPECT_THROW(g.LoadFromStream(*s.data), EAssertionFailed);
}

// ---- Text form -------------------------------------------------------------

TEST(GradRangeText, WritesTheLines) {
  auto gRef = MakeRef<TGradRange>();
  TGradRange& g = *gRef;
  g.SetTwoColors(0xFF0000FF, 0x80FFFFFF);
  g.Gamma = true;
  g.Angle = 0.5f;
  g.Kind = 2;
  // True is written as -1. Colours are eight hex digits with alpha first, and positions have five
  // decimals, whereas the angle has as many as it needs. #CNO holds the number of stops.
  EXPECT_EQ(g.ToStrings(), (std::vector<std::string>{"#GAM=-1", "#ANG=0.5", "#PAD=0", "#TYP=2", "#CNO=2",
                                                     "$FF0000FF_0.00000", "$80FFFFFF_1.00000", "#END"}));
}

TEST(GradRangeText, RoundTripKeepsStopsAndSettingsNotNameOrFullCircle) {
  auto g = ThreeStops();
  // Seven decimals are more than the text form keeps, so the position comes back as 0.12346. The
  // stop lands at index 1, ahead of the one at 0.4.
  g->AddStop(0x12345678, 0.1234567f);
  g->Gamma = true;
  g->Angle = -2.75f;
  g->Pad = 0.3f;
  g->Kind = kGradConical;
  g->Name = "N";
  g->FullCircle = true;
  auto backRef = MakeRef<TGradRange>();
  TGradRange& back = *backRef;
  ASSERT_TRUE(back.FromStrings(g->ToStrings()));
  EXPECT_EQ(back.Gamma, true);
  EXPECT_EQ(back.Angle, -2.75f);
  EXPECT_EQ(back.Pad, 0.3f);
  EXPECT_EQ(back.Kind, kGradConical);
  // The text has no line for the name or the full-circle flag, so the loaded gradient is left with
  // its defaults.
  EXPECT_TRUE(back.Name.empty());
  EXPECT_FALSE(back.FullCircle);
  ASSERT_EQ(back.GetStopCount(), 4);
  EXPECT_EQ(back.GetStop(1)->Color, 0x12345678u);
  EXPECT_FLOAT_EQ(back.GetStop(1)->Position, 0.12346f);
}

TEST(GradRangeText, ReadingRules) {
  auto gRef = MakeRef<TGradRange>();
  TGradRange& g = *gRef;
  g.Kind = 2;
  g.Angle = 1;
  // Two of the stop lines count: the one at 0 and the one that writes its position with a comma.
  // The others have nine digits before the underscore, a character before the dollar sign, or a
  // place after the end line. #GAM accepts TRUE as well as the -1 that is written, and #END ends
  // the list even with a value behind it.
  EXPECT_TRUE(g.FromStrings({"#TYP=", "#ANG=abc", "#GAM=TRUE", "$FF000000_0", "$FF0000001_0.5",
                             "x$FF000000_0.5", "$FFFFFFFF_1,0", "#END=1", "$FF00FF00_0.5"}));
  EXPECT_EQ(g.Kind, 2);      // empty value: kept
  EXPECT_EQ(g.Angle, 1.0f);  // not a number: kept
  EXPECT_TRUE(g.Gamma);
  EXPECT_EQ(g.GetStopCount(), 2);  // "_" elsewhere, other lines and lines after END ignored
  // This list has one stop and is refused, although the binary form accepts a single stop.
  EXPECT_FALSE(g.FromStrings({"$FF000000_0.5"}));
}

// ---- Brushes ---------------------------------------------------------------

QImage Paint(const TRect2D& box, TGradBrush& brush) {
  QImage image(100, 100, QImage::Format_ARGB32);
  image.fill(0xFF00FF00);
  QPainter p(&image);
  p.fillRect(QRectF(box.Left, box.Top, box.Right - box.Left, box.Bottom - box.Top), brush.Brush);
  return image;
}

TEST(GradBrush, LinearBlackToWhiteIsMidGreyHalfway) {
  auto gRef = MakeRef<TGradRange>();
  TGradRange& g = *gRef;
  g.SetTwoColors(0xFF000000, 0xFFFFFFFF);
  const TRect2D box{0, 0, 100, 100};
  TGradBrush brush;
  ASSERT_TRUE(CreateGradBrush(g, box, g.GetDefaultTransform(), TAffineMatrix{}, box, 0, brush));
  const QImage image = Paint(box, brush);
  // Default frame: black at the bottom edge, white at the top.
  EXPECT_NEAR(qRed(image.pixel(50, 50)), 128, 2);
  // The pixel centre is 1.5 above the bottom edge, so the grey is about 255 · 0.015 = 4.
  EXPECT_LT(qRed(image.pixel(50, 98)), 10);
  EXPECT_GT(qRed(image.pixel(50, 1)), 245);
}

TEST(GradBrush, RenderedKindsFollowTheirRadius) {
  auto gRef = MakeRef<TGradRange>();
  TGradRange& g = *gRef;
  g.SetTwoColors(0xFF000000, 0xFFFFFFFF);
  const TRect2D box{0, 0, 100, 100};
  struct Case {
    uint8_t kind;
    int x, y, expectedRed;
  };
  // Radial and square frames: centre black, edge of the box (radius 1) white.
  for (const Case& c : {Case{kGradRadial, 50, 50, 0}, Case{kGradRadial, 75, 50, 128}, Case{kGradRadial, 99, 99, 255},
                        Case{kGradSquare, 75, 75, 128}, Case{kGradSquare, 99, 60, 250},
                        Case{kGradConical, 99, 50, 0}, Case{kGradConical, 1, 50, 255},
                        Case{kGradConical, 50, 99, 128}}) {
    g.Kind = c.kind;
    TGradBrush brush;
    ASSERT_TRUE(CreateGradBrush(g, box, g.GetDefaultTransform(), TAffineMatrix{}, box, 0, brush));
    // These kinds are painted from a rendered bitmap, so the brush must hold one.
    EXPECT_FALSE(brush.Bitmap.isNull());
    const QImage image = Paint(box, brush);
    EXPECT_NEAR(qRed(image.pixel(c.x, c.y)), c.expectedRed, 3) << int(c.kind) << " " << c.x << "," << c.y;
  }
}

TEST(GradBrush, GammaBlendsInLinearLightInEveryKind) {
  // Halfway between black and white in linear light: 255 * 0.5^(1/2.2).
  EXPECT_EQ(BlendColorsGamma(0xFF000000, 0xFFFFFFFF, 0.5f), 0xFFBABABAu);
  EXPECT_EQ(BlendColorsGamma(0x00FF0000, 0xFF00FF00, 0.5f), 0x80BABA00u) << "alpha blends as is";
  // At 0 and 1 the end colours must come back exactly, with no rounding loss from the conversion
  // to linear light and back.
  EXPECT_EQ(BlendColorsGamma(0xFF123456, 0xFF654321, 0), 0xFF123456u);
  EXPECT_EQ(BlendColorsGamma(0xFF123456, 0xFF654321, 1), 0xFF654321u);

  auto gRef = MakeRef<TGradRange>();
  TGradRange& g = *gRef;
  g.SetTwoColors(0xFF000000, 0xFFFFFFFF);
  g.Gamma = true;
  EXPECT_EQ(g.GetColorAt(0.5f), 0xFF808080u) << "the stop colour an editor inserts stays the plain blend";
  EXPECT_EQ(g.GetPaintColorAt(0.5f), 0xFFBABABAu);
  const TRect2D box{0, 0, 100, 100};
  struct Case {
    uint8_t kind;
    int x, y;
  };
  // The sample points lie halfway along the gradient in each kind. The values 186 and 128 are far
  // enough apart for a tolerance of 3 to show that gamma was applied.
  for (const Case& c : {Case{kGradLinear, 50, 50}, Case{kGradRadial, 75, 50}, Case{kGradSquare, 75, 75},
                        Case{kGradConical, 50, 99}}) {
    g.Kind = c.kind;
    TGradBrush brush;
    ASSERT_TRUE(CreateGradBrush(g, box, g.GetDefaultTransform(), TAffineMatrix{}, box, 0, brush));
    const QImage image = Paint(box, brush);
    EXPECT_NEAR(qRed(image.pixel(c.x, c.y)), 186, 3) << int(c.kind);
  }
}

TEST(GradBrush, LinearBeyondItsFrameKeepsTheEndColours) {
  auto gRef = MakeRef<TGradRange>();
  TGradRange& g = *gRef;
  g.SetTwoColors(0xFF000000, 0xFFFFFFFF);
  const TRect2D box{0, 0, 100, 100};
  // A frame covering only y = 75 (black) .. 25 (white) of the box.
  const TTriPoints frame{{0.5f, 0.75f}, {0.5f, 0.25f}, {1, 0.75f}};
  TGradBrush brush;
  ASSERT_TRUE(CreateGradBrush(g, box, frame, TAffineMatrix{}, box, 0, brush));
  const QImage image = Paint(box, brush);
  // This pixel is below the frame, where the gradient has not started yet, and must show the first
  // colour rather than a repeated or mirrored gradient.
  EXPECT_LT(qRed(image.pixel(50, 95)), 3);
  EXPECT_GT(qRed(image.pixel(50, 4)), 252);
  // At the pixel centre the fraction is (75 - 50.5) / 50 = 0.49, so the value is about 125. The
  // short frame makes the steps between pixels larger, which is why the tolerance is 4.
  EXPECT_NEAR(qRed(image.pixel(50, 50)), 128, 4);  // sampled at the pixel centre 50.5
}

TEST(GradBrush, AngleTurnsTheFrame) {
  auto gRef = MakeRef<TGradRange>();
  TGradRange& g = *gRef;
  g.SetTwoColors(0xFF000000, 0xFFFFFFFF);
  g.Angle = 1.5707963f;
  const TRect2D box{0, 0, 100, 100};
  TGradBrush brush;
  ASSERT_TRUE(CreateGradBrush(g, box, g.GetDefaultTransform(), TAffineMatrix{}, box, 0, brush));
  const QImage image = Paint(box, brush);
  // A quarter turn makes the vertical gradient run across.
  EXPECT_GT(std::abs(qRed(image.pixel(3, 50)) - qRed(image.pixel(96, 50))), 230);
  // Across the gradient, along a column, the colour no longer changes.
  EXPECT_NEAR(qRed(image.pixel(50, 10)), qRed(image.pixel(50, 90)), 2);
}

TEST(GradBrush, FullCircleConeRunsOnceAround) {
  auto gRef = MakeRef<TGradRange>();
  TGradRange& g = *gRef;
  g.SetTwoColors(0xFF000000, 0xFFFFFFFF);
  g.Kind = kGradConical;
  g.FullCircle = true;
  const TRect2D box{0, 0, 100, 100};
  TGradBrush brush;
  ASSERT_TRUE(CreateGradBrush(g, box, g.GetDefaultTransform(), TAffineMatrix{}, box, 0, brush));
  // Opposite P2 is the start (black just past it), P2's direction the middle.
  EXPECT_NEAR(qRed(brush.Bitmap.pixel(99, 50)), 128, 2);
  // The pixels at 49 and 51 lie on either side of the seam on the left, where the last colour
  // meets the first.
  EXPECT_LT(qRed(brush.Bitmap.pixel(0, 49)), 10);
  EXPECT_GT(qRed(brush.Bitmap.pixel(0, 51)), 245);
}

TEST(GradRange, DefaultFramePerKind) {
  auto gRef = MakeRef<TGradRange>();
  TGradRange& g = *gRef;
  // The points are in units of the box: an origin and the ends of two axes. The linear kind runs
  // up from the middle of the bottom edge, the radial and conical kinds start at the centre, and
  // an unknown kind such as 9 gets the plain unit frame.
  const struct {
    uint8_t kind;
    TTriPoints points;
  } cases[] = {{kGradLinear, {{0.5f, 1}, {0.5f, 0}, {1, 1}}},
               {kGradRadial, {{0.5f, 0.5f}, {1, 0.5f}, {0.5f, 1}}},
               {kGradConical, {{0.5f, 0.5f}, {1, 0.5f}, {0.5f, 1}}},
               {9, {{0, 0}, {1, 0}, {0, 1}}}};
  for (const auto& c : cases) {
    g.Kind = c.kind;
    EXPECT_EQ(g.GetDefaultTransform(), c.points) << int(c.kind);
  }
}

TEST(GradBrush, ConicalOutsideTheClipIsNotMade) {
  auto gRef = MakeRef<TGradRange>();
  TGradRange& g = *gRef;
  g.SetTwoColors(0xFF000000, 0xFFFFFFFF);
  g.Kind = kGradConical;
  TGradBrush brush;
  // The box and the clip do not overlap, so there is nothing to render; the call returns false and
  // leaves the bitmap null.
  EXPECT_FALSE(CreateGradBrush(g, {0, 0, 10, 10}, g.GetDefaultTransform(), TAffineMatrix{}, {20, 20, 30, 30}, 0,
                               brush));
  EXPECT_TRUE(brush.Bitmap.isNull());
}

TEST(GradBrush, TransparencyScalesAlpha) {
  auto gRef = MakeRef<TGradRange>();
  TGradRange& g = *gRef;
  g.SetTwoColors(0xFF000000, 0xFF000000);
  g.Kind = kGradRadial;
  const TRect2D box{0, 0, 10, 10};
  TGradBrush brush;
  ASSERT_TRUE(CreateGradBrush(g, box, g.GetDefaultTransform(), TAffineMatrix{}, box, 255, brush));
  // Both stops are opaque, so the alpha of 0 comes from the transparency argument of 255 alone.
  EXPECT_EQ(qAlpha(brush.Bitmap.pixel(5, 5)), 0);
}

}  // namespace
}  // namespace zn
