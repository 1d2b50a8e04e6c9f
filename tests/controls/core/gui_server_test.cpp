/*
 * Checks the measuring, hit testing and painting of TGUI_Server against a stub measurer with fixed
 * text sizes, so that expected sizes are plain arithmetic. A server with visual styles puts a
 * themed drawer into a slot that outlives it, and the former drawer returns when the server goes.
 * Button state travels as a word of bits that selects the element state, the ink and the shift of
 * a pressed face. Painting is tested on small white images, where single pixels show the edges of
 * marks, frames and icons.
 */
#include "controls/core/gui_server.h"

#include <QPainter>
#include <gtest/gtest.h>

#include "controls/core/global_images.h"
#include "controls/core/icon_fixtures.h"
#include "controls/core/stock_btn_drawer.h"
#include "controls/core/themed_btn_drawer.h"
#include "controls/core/themed_elements.h"

namespace zn {
namespace {

// Every character 7 pixels wide, lines 13 high; the system font 16 high.
class TFixedMeasurer : public ITextMeasurer {
 public:
  QSize TextExtent(const QString& text) const override {
    return text.isEmpty() ? QSize(0, 0) : QSize(7 * int(text.size()), 13);
  }
  int32_t ThemeFontHeight() const override { return 13; }
  int32_t SystemFontHeight() const override { return 16; }
};

class GuiServerTest : public testing::Test {
 protected:
  // Replaces the server of an earlier call, whose reference is then dangling. The new server is
  // built before the old one is destroyed, so for a moment both use the same slot.
  TGUI_Server& Server(bool visualStyles) {
    server_ = std::make_unique<TGUI_Server>(slot_, nullptr, std::make_unique<TFixedMeasurer>(), visualStyles);
    return *server_;
  }
  // Declared before the server, which works on it until its own destruction.
  TBtnDrawerSlot slot_;
  std::unique_ptr<TGUI_Server> server_;
};

TEST_F(GuiServerTest, EditSizesCountCharactersOrPixels) {
  TGUI_Server& server = Server(true);
  EXPECT_EQ(server.GetCharSize(), QSize(7, 13));
  // Negative values count characters of 7 pixels, capped at 25, so -30 gives 175 and -3 gives 21.
  // Zero stands for ten characters and a positive value is taken as pixels. The height is 13 + 6.
  EXPECT_EQ(server.GetEditSize(-30), QSize(25 * 7, 19));
  EXPECT_EQ(server.GetEditSize(-3), QSize(21, 19));
  EXPECT_EQ(server.GetEditSize(0), QSize(70, 19));
  EXPECT_EQ(server.GetEditSize(50), QSize(50, 19));
}

TEST_F(GuiServerTest, LineHeightDependsOnTheLook) {
  // The themed look gives 19; the classic one gives 13 + 4 + 3 = 20, as 13 / 4 is rounded down.
  EXPECT_EQ(Server(true).GetLineHeight(), 13 + 6);
  EXPECT_EQ(Server(false).GetLineHeight(), 13 + 4 + 13 / 4);
}

TEST_F(GuiServerTest, MarksAndZonesSitInTheCorner) {
  const TRect button{0, 0, 40, 30};
  // The mark is 4 x 4 pixels and keeps 3 pixels from the right and bottom edges: 40 - 3 = 37, 30 -
  // 3 = 27.
  EXPECT_EQ(TGUI_Server::GetCornerMarkRect(button), (TRect{33, 23, 37, 27}));
  struct THit {
    int32_t X, Y;
    bool Corner, Split;
  };
  // The split zone is the right 11 columns, x 29 to 39, over the button's height; x 40 and y 30
  // are already outside. The corner zone is the mark's rectangle grown by 2 with exclusive ends,
  // so x runs from 33 - 2 = 31 to 38.
  for (const THit h : {THit{31, 21, true, true}, THit{30, 21, false, true}, THit{38, 28, true, true},
                       THit{39, 28, false, true}, THit{29, 2, false, true}, THit{28, 2, false, false},
                       THit{40, 2, false, false}, THit{35, 30, false, false}}) {
    EXPECT_EQ(TGUI_Server::HitTestCornerMark(h.X, h.Y, button), h.Corner) << h.X << "," << h.Y;
    EXPECT_EQ(TGUI_Server::HitTestSplitZone(h.X, h.Y, button), h.Split) << h.X << "," << h.Y;
  }
  EXPECT_EQ(TGUI_Server::GetSplitWidth(), 11);
}

TEST_F(GuiServerTest, MeasuresInTheThemeFontAndEmptyTextIsEmpty) {
  TGUI_Server& server = Server(true);
  EXPECT_EQ(server.MeasureText("Weld"), (TRect{0, 0, 28, 13}));
  EXPECT_EQ(server.MeasureText(""), TRect{});
  EXPECT_EQ(server.GetButtonMetrics("", 16, bsIconLeft), (TButtonMetrics{40, 26, 8, 8}));
  // The caption adds just its own width, 4 x 7 = 28, to the 40 of the bare icon button; the height
  // stays the same.
  EXPECT_EQ(server.GetButtonMetrics("Weld", 16, bsIconLeft), (TButtonMetrics{68, 26, 8, 8}));
  EXPECT_EQ(server.GetTextFlags(), 0x100000);
  // A missing widget gives an empty rectangle or the zero point, whatever point was passed in.
  EXPECT_EQ(TGUI_Server::GetCtrlScreenRect(nullptr), TRect{});
  EXPECT_EQ(TGUI_Server::ClientToScreenSafe(nullptr, {5, 5}), TPoint{});
}

TEST_F(GuiServerTest, ThemedDrawerLivesAsLongAsTheServer) {
  // Kept to compare by address later: the very same drawer must come back, not another classic
  // one.
  IBtnDrawer* classic = slot_.BtnDrawer();
  ASSERT_NE(dynamic_cast<TStockBtnDrawer*>(classic), nullptr);
  Server(true);
  EXPECT_NE(dynamic_cast<TThemedBtnDrawer*>(slot_.BtnDrawer()), nullptr);
  // The themed drawer must leave the slot here, or the slot would point to a drawer whose server
  // is gone.
  server_.reset();
  EXPECT_EQ(slot_.BtnDrawer(), classic);
  Server(false);
  EXPECT_EQ(slot_.BtnDrawer(), classic) << "without visual styles the classic drawer stays";
}

TEST(StateFlags, WordAndElementState) {
  EXPECT_EQ(MakeStateFlags(true, true, true, true, true), 31);
  // The arguments map to the bits 1, 2, 4, 8 and 16 in their order, so the second and fourth give
  // 2 + 8.
  EXPECT_EQ(MakeStateFlags(false, true, false, true, false), kStateHot | kStateDisabled);
  struct TCase {
    int32_t Flags;
    TElementState State;
  };
  // Disabled beats pressed, and pressed beats hot and checked: 15 holds all four bits and is
  // Disabled, 7 is Pressed, 3 is HotChecked. The highlight bit 16 has no element state of its own
  // and leaves Normal.
  for (const TCase c : {TCase{0, TElementState::Normal}, TCase{2, TElementState::Hot}, TCase{1, TElementState::Checked},
                        TCase{3, TElementState::HotChecked}, TCase{7, TElementState::Pressed},
                        TCase{15, TElementState::Disabled}, TCase{16, TElementState::Normal}})
    EXPECT_EQ(ElementStateFromFlags(c.Flags), c.State) << c.Flags;
}

// The pixels of a new QImage are uninitialised, so they are filled before anything is compared
// with them.
QImage Blank(int w, int h) {
  QImage image(w, h, QImage::Format_ARGB32);
  image.fill(Qt::white);
  return image;
}

TEST(ServerMarks, CornerAndSplitMarksInBlackOrGrey) {
  const TRect button{0, 0, 40, 30};
  for (const int32_t flags : {0, kStateDisabled}) {
    QImage image = Blank(40, 30);
    QPainter p(&image);
    TGUI_Server::DrawCornerMark(p, button, flags);
    TGUI_Server::DrawSplitMark(p, button, flags);
    // Painting is ended before the pixels are read.
    p.end();
    const QRgb ink = flags ? QColor(Qt::gray).rgb() : qRgb(0, 0, 0);
    EXPECT_EQ(image.pixel(35, 25), ink) << "corner triangle";
    EXPECT_EQ(image.pixel(31, 23), qRgb(255, 255, 255)) << "above the triangle's slope";
    // The split arrow points down: row 14 is inked from x 28 to 32, and by row 16 only the tip at
    // x 30 is left.
    EXPECT_EQ(image.pixel(28, 14), ink);
    EXPECT_EQ(image.pixel(32, 14), ink);
    EXPECT_EQ(image.pixel(33, 14), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(30, 16), ink);
    EXPECT_EQ(image.pixel(29, 16), qRgb(255, 255, 255));
  }
}

TEST(ServerFrames, WithoutVisualStylesOnlyDownEnabledFramesAreFilled) {
  TBtnDrawerSlot slot;
  TGUI_Server server(slot, nullptr, std::make_unique<TFixedMeasurer>(), false);
  const TRect r{0, 0, 20, 20};
  for (const int32_t flags : {0, kStateHot, kStateDown | kStateDisabled, kStateDown}) {
    QImage image = Blank(20, 20);
    QPainter p(&image);
    server.DrawToolButtonFrame(p, r, flags);
    p.end();
    // The fill is a pattern that alternates from pixel to pixel, so two neighbours differ only
    // when it was drawn.
    const bool filled = image.pixel(5, 5) != image.pixel(6, 5);
    EXPECT_EQ(filled, flags == kStateDown) << flags;
  }
}

TEST(ServerFrames, HighlightedToolFramesGetTheRedEdge) {
  TBtnDrawerSlot slot;
  TGUI_Server server(slot, nullptr, std::make_unique<TFixedMeasurer>(), true);
  QImage image = Blank(30, 30);
  QPainter p(&image);
  server.DrawToolButtonFrame(p, {0, 0, 30, 30}, kStateHighlighted | kStateHot);
  p.end();
  EXPECT_EQ(image.pixel(0, 15), qRgb(255, 0, 0));
  // The edge is two pixels thick at the left, while the middle of the frame stays free of red.
  EXPECT_EQ(image.pixel(1, 15), qRgb(255, 0, 0));
  EXPECT_NE(image.pixel(15, 15), qRgb(255, 0, 0));
}

TEST(ServerFaces, IconsSitByMarginOrCentredAndMoveWhenPressed) {
  // Only a registered set is used, so no source of named icons is needed.
  TGlobalImages images(nullptr);
  TMultiStateIcon icon;
  icon.SetPicture(isNormal, test::SolidIcon(16, 0xFF0000FF));
  const int32_t handle = images.RegisterIconSet(&icon);
  TBtnDrawerSlot slot;
  TGUI_Server server(slot, &images, std::make_unique<TFixedMeasurer>(), true);
  struct TCase {
    bool Above;
    int32_t Margin, Flags;
    QPoint TopLeft;
  };
  // Rect 60 x 30, no caption, gap 4: the group is 20 wide (or high).
  const TCase cases[] = {{false, 8, 0, {8, 7}},           {false, 8, kStatePressed, {9, 8}},
                         {false, -1, 0, {20, 7}},         {true, -1, 0, {22, 5}},
                         {true, 3, kStatePressed, {23, 6}}};
  // Beside a caption, x is the margin 8, or (60 - 20) / 2 = 20 when the margin is -1, and y is (30
  // - 16) / 2 = 7. Above a caption, x is (60 - 16) / 2 = 22 and y is (30 - 20) / 2 = 5; the margin
  // 3 does not move it. Pressed adds one pixel both ways, hence 23, 6.
  for (const TCase& c : cases) {
    QImage image = Blank(60, 30);
    QPainter p(&image);
    if (c.Above)
      server.DrawIconAboveCaptionFace(p, {0, 0, 60, 30}, "", 4, c.Margin, 16, handle, c.Flags);
    else
      server.DrawIconCaptionFace(p, {0, 0, 60, 30}, "", 4, c.Margin, 16, handle, c.Flags);
    p.end();
    const QString where = QString("above %1 margin %2 flags %3").arg(c.Above).arg(c.Margin).arg(c.Flags);
    EXPECT_EQ(image.pixel(c.TopLeft), 0xFF0000FFu) << where.toStdString();
    // The diagonal neighbour is still white, so the pixel above is the icon's corner and not
    // merely a point inside it.
    EXPECT_EQ(image.pixel(c.TopLeft - QPoint(1, 1)), qRgb(255, 255, 255)) << where.toStdString();
  }
}

}  // namespace
}  // namespace zn
