/*
 * Checks line-end caps from their text form to the pixels they leave. A cap line holds an outline
 * as hexadecimal digits between markers; the parser turns it into a path, the server keeps one
 * item for each line that parses, and drawing scales and turns that path to fit the end of a line.
 * Item 0 stands for no cap, so the first line of a list becomes choice 1. The fixtures build on
 * each other: one installs a server, the next loads a triangle into it and adds an image to draw
 * on.
 */
#include "resources/end_cap_server.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <bit>
#include <cmath>
#include <cstring>
#include <optional>

#include "foundation/stream/byte_order.h"
#include "geometry/matrix_obj.h"
#include "resources/dash_cap_server.h"
#include "resources/end_cap_line.h"

namespace zn {
namespace {

// A cap line of these point types and points; Count, when given, is stored
// as the number of points.
std::string CapLine(const std::vector<uint8_t>& types, const std::vector<TPoint2D>& points,
                    std::optional<int32_t> count = std::nullopt) {
  // The bytes are a 32-bit count, one type byte for each point, then X and Y of each point as
  // 32-bit floats, numbers being little-endian. Three points take 4 + 3 + 24 = 31 bytes, or 62
  // digits.
  std::vector<uint8_t> bytes(4);
  // The stored count can differ from the number of types, which is how the tests make lines whose
  // count contradicts their data.
  StoreLE32(bytes.data(), static_cast<uint32_t>(count.value_or(static_cast<int32_t>(types.size()))));
  bytes.insert(bytes.end(), types.begin(), types.end());
  for (const TPoint2D& p : points)
    for (float v : {p.X, p.Y}) {
      uint8_t word[4];
      StoreLE32(word, std::bit_cast<uint32_t>(v));
      bytes.insert(bytes.end(), word, word + 4);
    }
  static const char kDigits[] = "0123456789ABCDEF";
  std::string line = "<$";
  for (uint8_t b : bytes) {
    line += kDigits[b >> 4];
    line += kDigits[b & 15];
  }
  return line + "$>";
}

// The tip lies at (2, 0) and the base on x = 0. The drawing tests measure these units in half
// widths of the line.
const std::vector<TPoint2D> kTriangle = {{0, -1}, {2, 0}, {0, 1}};
const std::vector<uint8_t> kTriangleTypes = {kPathPointStart, kPathPointLine, kPathPointLine | kPathPointClose};

TEST(EndCapLine, TheBuiltInCapIsAnArrowhead) {
  const std::unique_ptr<TCapPath> path = ParseCapPath(kBuiltInCapLine);
  ASSERT_TRUE(path);
  // The values are a start, a line, and a line with the close flag 0x80 added.
  EXPECT_EQ(path->Types(), (std::vector<uint8_t>{0, 1, 0x81}));
  const TPoint2D expected[] = {{-0.025f, -5.238f}, {9.499f, 0.002f}, {-0.025f, 5.238f}};
  ASSERT_EQ(path->Points().size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_NEAR(path->Points()[i].X, expected[i].X, 1e-3) << i;
    EXPECT_NEAR(path->Points()[i].Y, expected[i].Y, 1e-3) << i;
  }
  EXPECT_NEAR(path->GetPathBounds().Right, 9.499, 1e-3);
}

TEST(EndCapLine, LinesThatDoNotParseGiveNoCap) {
  const std::string good = CapLine(kTriangleTypes, kTriangle);
  // Takes two characters off either end, leaving the digits without their markers.
  const std::string body = good.substr(2, good.size() - 4);
  // The cases cover counts of zero, above the limit, negative and larger than the data allows,
  // then missing or misplaced markers, a character that is no hex digit, and coordinates that are
  // not finite. With a count of 4 the line would need 4 + 4 + 32 = 40 bytes but has 31.
  const std::string cases[] = {
      CapLine({}, {}, 0),
      CapLine(kTriangleTypes, kTriangle, kMaxCapPoints + 1),
      CapLine(kTriangleTypes, kTriangle, -1 - 0x7FFFFFFF),
      CapLine(kTriangleTypes, kTriangle, 4),  // bytes run short of four points
      "<$0300000$>",                          // 7 digits: three bytes
      "<$$>",
      "<$0$>",
      body,
      "<$" + body,
      body + "$>",
      "$><$" + body,
      "<$" + body.substr(0, 10) + "G" + body.substr(11) + "$>",
      "<$" + body.substr(0, 10) + " " + body.substr(11) + "$>",
      CapLine(kTriangleTypes, {{0, -1}, {std::nanf(""), 0}, {0, 1}}),
      CapLine(kTriangleTypes, {{0, -1}, {INFINITY, 0}, {0, 1}}),
  };
  for (const std::string& line : cases) EXPECT_EQ(ParseCapPath(line), nullptr) << line;
}

TEST(EndCapLine, MarkersDigitsAndExtraBytes) {
  const std::string good = CapLine(kTriangleTypes, kTriangle);
  const std::string body = good.substr(2, good.size() - 4);
  std::string lower = body;
  for (char& c : lower) c = static_cast<char>(std::tolower(c));
  // Text outside the markers is ignored, and the first closing marker after the opening one ends
  // the digits. Lower-case digits are accepted too.
  const std::string cases[] = {
      good,
      "arrow " + good + " trailing $> <$",
      "<$" + lower + "$>",
      "<$" + body + "7$>",    // an odd last digit is dropped
      "<$" + body + "FFFF$>",  // bytes after the points are ignored
  };
  for (const std::string& line : cases) {
    const std::unique_ptr<TCapPath> path = ParseCapPath(line);
    ASSERT_TRUE(path) << line;
    EXPECT_EQ(path->Points().size(), 3u);
    EXPECT_EQ(path->Points()[1].X, 2.0f);
  }
}

// The end-cap server installed as the process-wide one.
class EndCapServer : public ::testing::Test {
 protected:
  void SetUp() override { server = MakeRef<TGlobalEndCapServer>(); }
  void TearDown() override { server.Reset(); }

  TRef<TGlobalEndCapServer> server;
};

TEST_F(EndCapServer, InstallsItselfWhileItLives) {
  EXPECT_EQ(GlobalEndCapServer(), server.get());
  EXPECT_EQ(TheEndCapServer(), server.get());
  EXPECT_EQ(server->GetServerID(), kEndCapServerID);
  EXPECT_EQ(server->GetServer(), static_cast<IServerAccess*>(server.get()));
  EXPECT_EQ(server->CreateLocalServer(), nullptr);
  server.Reset();
  EXPECT_EQ(GlobalEndCapServer(), nullptr);
  EXPECT_EQ(TheEndCapServer(), nullptr);
}

TEST_F(EndCapServer, CapsKeepTheirLineNumberInTheirID) {
  // The middle line has two bytes, too few even for the count, so it gives no item.
  const std::vector<std::string> lines = {CapLine(kTriangleTypes, kTriangle), "<$0300$>", kBuiltInCapLine};
  server->LoadCaps(&lines);
  ASSERT_EQ(server->GetChoiceCount(), 3);
  EXPECT_EQ(server->GetChoiceItem(0)->GetID(), 0x1000000);
  EXPECT_EQ(server->GetChoiceItem(1)->GetID(), 0x1000001);
  // The ID follows the line number and not the place in the catalogue. The third line is choice 2
  // but has 0x1000000 + 3, so a line that fails to parse does not shift the IDs of later ones.
  EXPECT_EQ(server->GetChoiceItem(2)->GetID(), 0x1000003);
  EXPECT_EQ(server->GetChoiceName(2), "EndCap 16777219");
  EXPECT_EQ(server->GetCapPath(0), nullptr);  // the no-cap item
  EXPECT_EQ(server->GetCapPath(3), nullptr);
  EXPECT_EQ(server->GetCapPath(-1), nullptr);
  EXPECT_NEAR(server->GetCapPath(2)->GetPathBounds().Right, 9.499, 1e-3);
  // Loading again replaces the catalogue; no lines change nothing.
  server->LoadCaps(&lines);
  EXPECT_EQ(server->GetChoiceCount(), 3);
  // A null list leaves the loaded catalogue as it is.
  server->LoadCaps(nullptr);
  EXPECT_EQ(server->GetChoiceCount(), 3);
}

TEST_F(EndCapServer, CapCurvesAreNewIdentityCurvesOfTheOutline) {
  const std::vector<std::string> lines = {kBuiltInCapLine};
  server->LoadCaps(&lines);
  const TGeoCurvePtr cap = server->GetCapCurve(1);
  ASSERT_TRUE(cap);
  EXPECT_EQ(cap->GetMatrix(), TAffineMatrix{});
  ASSERT_EQ(cap->GetContourCount(), 1);
  EXPECT_TRUE(cap->GetContour(0)->IsClosed());
  EXPECT_EQ(cap->GetPointCount(), 3);
  const TRect2D bounds = cap->GetBounds();
  EXPECT_NEAR(bounds.Left, -0.025, 1e-3);
  EXPECT_NEAR(bounds.Right, 9.499, 1e-3);
  EXPECT_NEAR(bounds.Top, -5.238, 1e-3);
  // Each call builds a new curve, so a caller that changes its curve does not change the one
  // another caller receives.
  EXPECT_NE(server->GetCapCurve(1).get(), cap.get());
  // Neither the no-cap item nor an index past the end has an outline, and both give null.
  EXPECT_EQ(server->GetCapCurve(0), nullptr);
  EXPECT_EQ(server->GetCapCurve(2), nullptr);
}

TEST_F(EndCapServer, BezierPointsMakeCurvedCaps) {
  // A half-round cap: one cubic from (0, -1) round to (2, 0), a line back.
  const std::vector<std::string> lines = {
      CapLine({kPathPointStart, kPathPointBezier, kPathPointBezier, kPathPointBezier | kPathPointClose},
              {{0, -1}, {1, -1}, {2, -0.5f}, {2, 0}})};
  server->LoadCaps(&lines);
  const TGeoCurvePtr cap = server->GetCapCurve(1);
  ASSERT_TRUE(cap);
  EXPECT_NEAR(cap->GetBounds().Right, 2, 1e-4);
  // The area between the cubic and its chord is 0.525.
  EXPECT_NEAR(std::abs(cap->GetArea()), 0.525, 0.005);
}

TEST_F(EndCapServer, ItemsAreEqualByKindAndID) {
  auto cap = MakeRef<TStoredEndCap>(ParseCapPath(kBuiltInCapLine));
  auto other = MakeRef<TStoredEndCap>(nullptr);
  auto dash = MakeRef<TStoredDashCap>(TDashPattern{});
  // All three items get the same ID, so the comparisons below depend on their kind alone.
  for (TStorageItem* item : {static_cast<TStorageItem*>(cap.get()), static_cast<TStorageItem*>(other.get()),
                             static_cast<TStorageItem*>(dash.get())})
    item->SetID(0x1000005);
  // One item has an outline and the other has none, yet they are equal because outlines take no
  // part in the comparison.
  EXPECT_TRUE(cap->Equals(*other));
  EXPECT_FALSE(cap->Equals(*dash));
  EXPECT_FALSE(dash->Equals(*cap));
  other->SetID(0x1000006);
  EXPECT_FALSE(cap->Equals(*other));
  cap->UsageCount = 4;
  const TRef<TStorageItem> copy = cap->MakeCopy();
  // ID and usage count start again at 0 in a copy.
  EXPECT_EQ(copy->GetID(), 0);
  EXPECT_EQ(copy->UsageCount, 0);
  const auto& copied = dynamic_cast<const TStoredEndCap&>(*copy);
  ASSERT_TRUE(copied.GetPath());
  // The copy owns an outline of its own with the same points, and an item without one copies to an
  // item without one.
  EXPECT_NE(copied.GetPath(), cap->GetPath());
  EXPECT_EQ(copied.GetPath()->Points().size(), 3u);
  EXPECT_EQ(dynamic_cast<const TStoredEndCap&>(*other->MakeCopy()).GetPath(), nullptr);
}

class EndCapDrawing : public EndCapServer {
 protected:
  // The base fixture must run first, because it creates the server that the caps are loaded into.
  void SetUp() override {
    EndCapServer::SetUp();
    const std::vector<std::string> lines = {CapLine(kTriangleTypes, kTriangle)};
    server->LoadCaps(&lines);
    image = QImage(100, 100, QImage::Format_ARGB32);
    image.fill(Qt::white);
  }

  // Counts pixels of exactly the cap's colour; edge pixels blended with the background are not
  // included.
  int RedPixels() const {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if (image.pixel(x, y) == qRgb(255, 0, 0)) ++count;
    return count;
  }

  QImage image;
};

TEST_F(EndCapDrawing, CapsSitOnTheLineEndPointingAlongTheLine) {
  const TRef<TMatrixObj> matrix = TMatrixObj::CreateScaleOffset(2, 2, 0, 0);
  QPainter painter(&image);
  // A line from (10, 25) to (40, 25): device (20, 50) to (80, 50), half
  // width 5 device pixels; the cap reaches back 2 half widths from the tip.
  const float fraction = server->DrawCap(painter, *matrix, 1, 0xFFFF0000, {10, 25}, {40, 25}, 2.5f);
  painter.end();
  // The result is the half width over the line's length, both in device pixels: 2.5 · 2 = 5 over
  // 80 - 20 = 60.
  EXPECT_FLOAT_EQ(fraction, 5.0f / 60);
  EXPECT_EQ(image.pixel(75, 50), qRgb(255, 0, 0));
  // The cap runs from its base at x = 70 to its tip at x = 80. At the pixel centre 72.5 it is
  // still 3.75 high on either side of the line, so a point 2.5 away is inside. At 78.5 it is down
  // to 0.75, which leaves (78, 44) white.
  EXPECT_EQ(image.pixel(72, 47), qRgb(255, 0, 0));
  EXPECT_EQ(image.pixel(85, 50), qRgb(255, 255, 255));  // nothing beyond the tip
  EXPECT_EQ(image.pixel(65, 50), qRgb(255, 255, 255));  // nor behind the base
  EXPECT_EQ(image.pixel(78, 44), qRgb(255, 255, 255));  // the point narrows
}

TEST_F(EndCapDrawing, CapsTurnWithTheLine) {
  const TRef<TMatrixObj> matrix = TMatrixObj::Create();
  QPainter painter(&image);
  // Pointing up: from (50, 90) to (50, 20), half width 10.
  server->DrawCap(painter, *matrix, 1, 0xFFFF0000, {50, 90}, {50, 20}, 10);
  painter.end();
  EXPECT_EQ(image.pixel(50, 25), qRgb(255, 0, 0));
  // The tip is at y = 20 and the base at y = 40, from x = 40 to 60. At y = 38.5 the cap reaches
  // 9.25 to either side, and this pixel centre is 7.5 from the axis.
  EXPECT_EQ(image.pixel(42, 38), qRgb(255, 0, 0));
  EXPECT_EQ(image.pixel(50, 15), qRgb(255, 255, 255));
  EXPECT_EQ(image.pixel(50, 45), qRgb(255, 255, 255));
}

TEST_F(EndCapDrawing, PointsLessThanAPixelApartDrawNothing) {
  const TRef<TMatrixObj> matrix = TMatrixObj::CreateScaleOffset(2, 2, 0, 0);
  QPainter painter(&image);
  // The points are 0.3 apart on both axes, 0.6 after scaling, so about 0.85 of a device pixel.
  // Nothing is drawn, and the result is the half width in device pixels, 6.
  EXPECT_FLOAT_EQ(server->DrawCap(painter, *matrix, 1, 0xFFFF0000, {10, 10}, {10.3f, 10.3f}, 3), 2 * 3);
  // The no-cap item and an index outside the catalogue draw nothing and return 0, even on a line
  // that is long enough.
  EXPECT_EQ(server->DrawCap(painter, *matrix, 0, 0xFFFF0000, {10, 10}, {40, 10}, 3), 0);
  EXPECT_EQ(server->DrawCap(painter, *matrix, 7, 0xFFFF0000, {10, 10}, {40, 10}, 3), 0);
  painter.end();
  EXPECT_EQ(RedPixels(), 0);
}

}  // namespace
}  // namespace zn
