/*
 * Checks a tab control whose pages take their background from a replaceable drawer and can take in
 * existing forms. The paint test swaps the drawer in the slot and reads a pixel of the same page
 * after each swap. The docking test follows the parent, the tab caption and the front page as a
 * hidden and then a visible form are docked.
 */
#include <QLabel>
#include <gtest/gtest.h>

#include "controls/core/stock_btn_drawer.h"
#include "controls/core/theme_page_control.h"
#include "drawing/qt_bridge.h"

namespace zn {
namespace {

// A drawer whose page background is one plain colour.
class TPageColourDrawer : public TStockBtnDrawer {
 public:
  explicit TPageColourDrawer(QColor colour) : colour_(colour) {}
  void PaintPageBackground(QPainter& dc, const TRect& rect) override {
    dc.fillRect(ToQRect(rect), colour_);
  }

 private:
  QColor colour_;
};

// Renders the page into an image and samples the middle, away from any frame at the edges.
QRgb PageCentre(TThemeTabSheet* page) {
  const QImage image = page->grab().toImage();
  return image.pixel(image.width() / 2, image.height() / 2);
}

TEST(ThemePageControlTest, PagesPaintThroughTheDrawerCurrentAtEachPaint) {
  // The control keeps a pointer to the slot, so the slot is declared first and outlives it.
  TBtnDrawerSlot drawers;
  TThemePageControl pages(&drawers);
  pages.resize(200, 120);
  TThemeTabSheet* page = pages.AddPage(QStringLiteral("&Size"));
  pages.show();

  drawers.SetBtnDrawer(MakeRef<TPageColourDrawer>(QColor(200, 10, 10)));
  EXPECT_EQ(PageCentre(page), qRgb(200, 10, 10));
  // A theme switch replaces the drawer in the slot; the page follows.
  drawers.SetBtnDrawer(MakeRef<TPageColourDrawer>(QColor(10, 200, 10)));
  EXPECT_EQ(PageCentre(page), qRgb(10, 200, 10));

  // Without a drawer the page is a plain widget.
  TThemePageControl plain(nullptr);
  plain.resize(200, 120);
  TThemeTabSheet* plainPage = plain.AddPage(QStringLiteral("Size"));
  plain.show();
  EXPECT_EQ(plain.Drawer(), nullptr);
  EXPECT_NE(PageCentre(plainPage), qRgb(10, 200, 10));
}

TEST(ThemePageControlTest, DockedFormGivesItsFirstTitleLineToThePage) {
  TThemePageControl pages(nullptr);
  pages.AddPage(QStringLiteral("First"));
  // The control must be on screen itself, as isVisible() of a docked form is true only when its
  // parents are visible too.
  pages.show();

  auto* hidden = new QLabel(QStringLiteral("hidden"));
  hidden->setWindowTitle(QStringLiteral("Layers\nof the page"));
  TThemeTabSheet* hiddenPage = pages.DockForm(hidden);
  EXPECT_EQ(pages.tabText(pages.indexOf(hiddenPage)), QStringLiteral("Layers"));
  EXPECT_EQ(pages.currentIndex(), 0) << "a hidden form does not take the front";
  EXPECT_EQ(hidden->parentWidget(), hiddenPage);

  auto* shown = new QLabel(QStringLiteral("shown"));
  shown->setWindowTitle(QStringLiteral("Colours"));
  // Shown before docking, unlike the first form. Qt hides a widget when its parent changes, so
  // DockForm has to show it again for the isVisible() check to hold.
  shown->show();
  TThemeTabSheet* shownPage = pages.DockForm(shown);
  EXPECT_EQ(pages.currentWidget(), shownPage);
  EXPECT_TRUE(shown->isVisible());

  // The caption follows the docked form's later titles.
  shown->setWindowTitle(QStringLiteral("Swatches\r\nand more"));
  // The caption is cut before the \r as well as the \n, so a Windows line end leaves no stray
  // character in the tab.
  EXPECT_EQ(pages.tabText(pages.indexOf(shownPage)), QStringLiteral("Swatches"));
  EXPECT_EQ(PageCaptionOf(QStringLiteral("One line")), QStringLiteral("One line"));
}

}  // namespace
}  // namespace zn
