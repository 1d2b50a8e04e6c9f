// The clip-art library dialog on a small palette server: the list shows the
// palettes of the category asked for, a palette chosen there fills the
// grid, a shape picked in the grid becomes the selected item with its
// preview, and the keys and double click close it as the user expects.
#include "controls/gradient/clip_art_form.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QListWidget>
#include <QTest>
#include <QTimer>

#include "controls/core/library_header.h"
#include "controls/gradient/static_grid.h"
#include "support/clip_art_palettes.h"
#include "support/test_data_dir.h"

namespace zn {
namespace {

QStringList Names(const QListWidget& list) {
  QStringList names;
  for (int i = 0; i < list.count(); ++i) names << list.item(i)->text();
  return names;
}

class ClipArtForm : public ::testing::Test {
 protected:
  void SetUp() override { test::LoadSampleClipArt(*server, folder); }
  void TearDown() override { server->ClearServer(); }

  // The preview as the user sees it: True when it shows a shape (filled
  // black) anywhere.
  static bool ShowsAShape(TClipArtFrm& form) {
    const QImage image = form.Preview().grab().toImage();
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if (qGray(image.pixel(x, y)) < 64) return true;
    return false;
  }

  test::TTempFolder folder;
  TRef<TGlobalVecPalServer> server = MakeRef<TGlobalVecPalServer>();
};

TEST_F(ClipArtForm, ListsThePalettesOfTheCategoryAndFiltersTheGridByPalette) {
  {
    TClipArtFrm form(TRef<IGlobalServer>(server), 2);
    EXPECT_EQ(Names(form.Categories()), QStringList{"Badges"});
    EXPECT_EQ(server->GetChoiceCount(), 1);
  }
  TClipArtFrm form(TRef<IGlobalServer>(server), 1);
  EXPECT_EQ(form.windowTitle(), "Clipart Library");
  EXPECT_EQ(form.size(), QSize(1035, 552));
  // The header's grey ramp under the texts: 229 at the left edge, 254 at
  // pixel 255, white after it.
  auto* header = form.findChild<TLibraryHeader*>();
  ASSERT_TRUE(header);
  header->resize(600, 53);
  const QImage band = header->grab().toImage();
  EXPECT_EQ(band.pixel(0, 51), qRgb(229, 229, 229));
  EXPECT_EQ(band.pixel(255, 51), qRgb(254, 254, 254));
  EXPECT_EQ(band.pixel(300, 51), qRgb(255, 255, 255));
  EXPECT_EQ(Names(form.Categories()), (QStringList{"Arrows", "Stars"}));
  EXPECT_EQ(form.Categories().currentRow(), 0);
  EXPECT_EQ(form.Grid().Columns(), 5);
  EXPECT_EQ(server->GetCurrentPaletteID(), 0x64);
  EXPECT_EQ(server->GetChoiceCount(), 2);

  form.Categories().setCurrentRow(1);
  EXPECT_EQ(server->GetCurrentPaletteID(), 0x65);
  EXPECT_EQ(server->GetChoiceCount(), 3);
  EXPECT_EQ(form.Grid().PositionOfValue(0x4000002), 2) << "the grid shows the new palette's shapes";
  form.Categories().setCurrentRow(0);
  EXPECT_EQ(form.Grid().PositionOfValue(0x4000002), -1);
}

TEST_F(ClipArtForm, APickedShapeBecomesTheSelectedItemWithItsPreview) {
  TClipArtFrm form(TRef<IGlobalServer>(server), 1);
  form.SetSelectedItem(0);
  form.show();
  EXPECT_EQ(form.PreviewPosition(), -1) << "item 0 is no shape of the palette";
  EXPECT_FALSE(ShowsAShape(form));

  form.Categories().setCurrentRow(1);
  form.Grid().SubmitPosition(2);
  EXPECT_EQ(form.SelectedItem(), 0x4000002);
  EXPECT_EQ(form.PreviewPosition(), 2 | 0x1000000);
  EXPECT_TRUE(ShowsAShape(form));

  form.SetSelectedItem(-1);
  EXPECT_FALSE(ShowsAShape(form)) << "a negative item shows nothing";
}

TEST_F(ClipArtForm, EnterAndEscCancelWhileADoubleClickAccepts) {
  for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
    TClipArtFrm form(TRef<IGlobalServer>(server), 1);
    form.show();
    form.Grid().SubmitPosition(1);
    QTest::keyClick(&form, key);
    EXPECT_EQ(form.result(), QDialog::Rejected) << key;
  }
  TClipArtFrm form(TRef<IGlobalServer>(server), 1);
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  form.Grid().SubmitPosition(0);
  // The second cell of the first row, clicked and double clicked.
  const QPoint secondCell(90 + 45, 45);
  QTest::mouseClick(&form.Grid(), Qt::LeftButton, {}, secondCell);
  QTest::mouseDClick(&form.Grid(), Qt::LeftButton, {}, secondCell);
  EXPECT_EQ(form.result(), QDialog::Accepted);
  EXPECT_EQ(form.SelectedItem(), 0x4000001);
}

TEST(ClipArtLibrary, TheShippedPalettesOpenInTheDialog) {
  const std::string data = zn::test::TestDataDir() + "/../../data";
  auto server = MakeRef<TGlobalVecPalServer>();
  server->LoadCatalogue(data + "/Clipart", data + "/vecpals.txt");
  {
    TClipArtFrm form(TRef<IGlobalServer>(server), 1);
    EXPECT_EQ(Names(form.Categories()), (QStringList{"Shapes", "Signs"}));
    EXPECT_EQ(server->GetChoiceCount(), 4);
    form.Categories().setCurrentRow(1);
    EXPECT_EQ(server->GetChoiceCount(), 4);
  }
  TClipArtFrm logos(TRef<IGlobalServer>(server), 2);
  EXPECT_EQ(Names(logos.Categories()), QStringList{"Badges"});
  EXPECT_EQ(server->GetChoiceCount(), 3);
  server->ClearServer();
}

TEST_F(ClipArtForm, WithoutAServerTheListsStayEmpty) {
  TClipArtFrm form(nullptr, 1);
  form.show();
  EXPECT_EQ(form.Categories().count(), 0);
  EXPECT_EQ(form.PreviewPosition(), -1);
  form.Grid().SubmitPosition(0);
  EXPECT_EQ(form.SelectedItem(), 0);
}

}  // namespace
}  // namespace zn
