/*
 * Checks the server that offers clip art shapes for picking, from its catalogue on disk to the
 * drawn cell. A list file groups palette IDs into categories, and a folder scan finds the files
 * for them. Choosing a category and then a position in it loads one palette, whose shapes become
 * the choices. Painters share the server and each sets its own category on Refresh, so a painter
 * has to be refreshed before its choices are read.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <map>
#include <string>
#include <tuple>

#include "foundation/resources/global_server_registry.h"
#include "resources/vector_palette/vec_pal_painter.h"
#include "resources/vector_palette/vec_pal_server.h"
#include "resources/vector_palette/vec_pal_startup.h"
#include "resources/fake_prop_registry.h"
#include "support/temp_folder.h"

namespace zn {
namespace {

using test::TFakePropRegistry;

// A palette of Count squares, each a little larger than the one before.
std::string SquaresFile(int32_t id, int32_t count) {
  std::vector<std::vector<TClipDot>> curves;
  for (int32_t i = 0; i < count; ++i) {
    // The squares share the corner (0.1, 0.1) and reach 0.2, 0.3, 0.4 and so on, so no two shapes
    // in a palette are equal.
    const float s = 0.2f + 0.1f * static_cast<float>(i);
    curves.push_back({{0.1f, 0.1f, 0}, {s, 0.1f, 1}, {s, s, 1}, {0.1f, s, 1}});
  }
  return EncodeVecPalFile(id, u"Squares", EncodeClipPaletteBody(curves));
}

// Clip art: palettes $64 (2 shapes), $65 (3 shapes, in a sub-folder) and
// $99 (listed, no file); logos: $66, whose file is damaged.
class VecPalServer : public ::testing::Test {
 protected:
  void SetUp() override {
    test::WriteTextFile(folder_ / "Clipart/Arrows.vecpal", SquaresFile(0x64, 2));
    test::WriteTextFile(folder_ / "Clipart/More/Stars.vecpal", SquaresFile(0x65, 3));
    // Cutting eight bytes off the end leaves the header and name readable but spoils the packed
    // body, so the palette can be catalogued and still fails to load.
    std::string damaged = SquaresFile(0x66, 1);
    damaged.resize(damaged.size() - 8);
    test::WriteTextFile(folder_ / "Clipart/Logos.vecpal", damaged);
    // A sound palette under another extension, with an ID that the list does not name.
    test::WriteTextFile(folder_ / "Clipart/Other.bin", SquaresFile(0x67, 1));
    // The "." keeps the level of the line before, so Clipart and Logos are sisters, with node IDs
    // 1 and 2. The lines end in CR LF, which the reader must accept.
    test::WriteTextFile(folder_ / "vecpals.txt", "+All\r\n+Clipart\r\n$64\r\n$65\r\n$99\r\n.Logos\r\n$66\r\n");
    // Comes last, since the folder and the list are read during this call.
    server_->LoadCatalogue(folder_ / "Clipart", folder_ / "vecpals.txt");
  }

  test::TTempFolder folder_;
  TRef<TGlobalVecPalServer> server_ = MakeRef<TGlobalVecPalServer>();
};

// In this server the category is a node of the tree, and the category index is a palette's
// position inside it. The count of 3 is therefore $64, $65 and $99, including the one without a
// file. Shape IDs are 0x4000000 plus the position in the loaded palette.
TEST_F(VecPalServer, StartsOnTheFirstPaletteOfCategoryOne) {
  EXPECT_EQ(server_->GetServerID(), 200);
  EXPECT_EQ(server_->GetCurrentCategory(), 1);
  EXPECT_EQ(server_->GetCategoryCount(), 3);
  EXPECT_EQ(server_->GetCategoryIndex(), 0);
  EXPECT_EQ(server_->GetCurrentPaletteID(), 0x64);
  ASSERT_EQ(server_->GetChoiceCount(), 2);
  EXPECT_EQ(server_->GetChoiceItem(0)->GetID(), 0x4000000);
  EXPECT_EQ(server_->GetChoiceItem(1)->GetID(), 0x4000001);
  EXPECT_EQ(server_->GetChoiceName(1), "");
}

// Names come from the file name, not from the name stored inside, which is "Squares" in each of
// these files. A position without a file, or past the end, gets "Item" and its number. -1 gives an
// empty name while a names list exists, but "Item -1" once there is none.
TEST_F(VecPalServer, NamesPalettesByFileOrPosition) {
  const std::pair<int32_t, const char*> cases[] = {
      {0, "Arrows"}, {1, "Stars"}, {2, "Item 2"}, {5, "Item 5"}, {-1, ""}};
  for (const auto& [index, name] : cases) EXPECT_EQ(server_->GetCategoryName(index), name) << index;
  server_->SetCategory(7);  // no such node: no names list
  EXPECT_EQ(server_->GetCategoryCount(), 0);
  EXPECT_EQ(server_->GetCategoryName(-1), "Item -1");
}

TEST_F(VecPalServer, SwitchesPalettesAndKeepsTheLoadedOne) {
  server_->SetCategoryIndex(1);
  EXPECT_EQ(server_->GetCurrentPaletteID(), 0x65);
  EXPECT_EQ(server_->GetChoiceCount(), 3);
  // The change count tells users of the pick list to reload it, so choosing the palette that is
  // already shown must neither raise it nor replace the loaded object.
  const int32_t changes = server_->GetChoiceChangeCount();
  TVecPalRes* loaded = server_->GetLoadedPalette();
  server_->SetCategoryIndex(1);
  server_->LoadPalette(0x65);
  EXPECT_EQ(server_->GetChoiceChangeCount(), changes);
  EXPECT_EQ(server_->GetLoadedPalette(), loaded);

  // A listed ID without a file, a position past the end and -1 all clear the choices, yet the
  // index stays as it was set.
  for (const int32_t index : {2, 9, -1}) {
    server_->SetCategoryIndex(index);
    EXPECT_EQ(server_->GetCategoryIndex(), index);
    EXPECT_EQ(server_->GetCurrentPaletteID(), 0) << index;
    EXPECT_EQ(server_->GetChoiceCount(), 0) << index;
  }
}

// The name still comes from the catalogue although the body cannot be read; the failed load leaves
// no palette and no choices instead of an error.
TEST_F(VecPalServer, DamagedPaletteShowsAnEmptyCatalogue) {
  server_->SetCategory(2);
  EXPECT_EQ(server_->GetCategoryName(0), "Logos");
  EXPECT_EQ(server_->GetLoadedPalette(), nullptr);
  EXPECT_EQ(server_->GetChoiceCount(), 0);
}

// The two choices come from one palette but have different outlines, so they must not be taken for
// the same item, while a copy must equal its source.
TEST_F(VecPalServer, EqualShapesActivateTheSameItem) {
  server_->SetCategoryIndex(1);
  const auto* first = dynamic_cast<TStoredClipCrv*>(server_->GetChoiceItem(0));
  const auto* second = dynamic_cast<TStoredClipCrv*>(server_->GetChoiceItem(1));
  ASSERT_TRUE(first && second);
  const TRef<TStorageItem> copy = first->MakeCopy();
  EXPECT_TRUE(copy->Equals(*first));
  EXPECT_FALSE(copy->Equals(*second));
  EXPECT_EQ(copy->GetID(), first->GetID());
  EXPECT_EQ(dynamic_cast<TStoredClipCrv&>(*copy).Shape(), first->Shape());
}

TEST_F(VecPalServer, InsertedShapesAreCurvesInMillimetres) {
  const TGeoCurvePtr curve = server_->MakeClipCurve(0x4000001);
  ASSERT_TRUE(curve);
  EXPECT_EQ(curve->GetContourCount(), 1);
  const TRect2D bounds = curve->GetBounds();
  EXPECT_NEAR(bounds.Left, 10, 0.01);
  EXPECT_NEAR(bounds.Right, 30, 0.01);  // the second square reaches 0.3
  EXPECT_FALSE(server_->MakeClipCurve(0x4000002));
}

// The cleared server must still accept calls: choosing an index afterwards finds no catalogue and
// leaves the choices empty.
TEST_F(VecPalServer, ClearServerDropsEverything) {
  server_->ClearServer();
  EXPECT_EQ(server_->GetChoiceCount(), 0);
  EXPECT_EQ(server_->GetLoadedPalette(), nullptr);
  EXPECT_EQ(server_->GetCategoryCount(), 0);
  server_->SetCategoryIndex(0);  // nothing to load from
  EXPECT_EQ(server_->GetChoiceCount(), 0);
}

TEST_F(VecPalServer, PainterShowsItsCategoryAndDrawsShapesBlack) {
  auto painter = MakeRef<TVecPalPainter>(TRef<IGlobalServer>(server_), 2, 6, 6);
  painter->Refresh(0);
  EXPECT_EQ(server_->GetCurrentCategory(), 2);
  EXPECT_EQ(painter->GetCategoryName(0), "Logos");
  EXPECT_EQ(painter->GetItemWidth(), 90);
  EXPECT_EQ(painter->GetPreviewHeight(), 332);

  auto clipArt = MakeRef<TVecPalPainter>(TRef<IGlobalServer>(server_), 1, 6, 6);
  // The first painter left the shared server on category 2; this call brings it back to 1 and
  // loads the arrows.
  clipArt->Refresh(0);
  ASSERT_EQ(clipArt->GetChoiceCount(), 2);
  QImage image(90, 90, QImage::Format_ARGB32);
  // Green is used by neither the shape nor the cell background, so it shows which pixels were left
  // alone.
  image.fill(Qt::green);
  {
    // The painter ends with its block, before the pixels are read from the image.
    QPainter canvas(&image);
    clipArt->DrawItem(MakeChoiceRef(1), canvas, {0, 0, 90, 90}, false, false, false);
  }
  EXPECT_EQ(image.pixel(45, 45), 0xFF000000u);  // the shape fills the cell's middle
  EXPECT_EQ(image.pixel(2, 2), 0xFFFFFFFFu);    // inside the margin: white
  image.fill(Qt::green);
  {
    QPainter canvas(&image);
    // Position 7 does not exist, so the cell must stay untouched even with two of the flags set.
    clipArt->DrawItem(MakeChoiceRef(7), canvas, {0, 0, 90, 90}, true, true, false);
  }
  EXPECT_EQ(image.pixel(45, 45), QColor(Qt::green).rgba());  // no item: nothing drawn
}

// Neither the folder nor the list exists here. Installation must still register everything and
// leave just an empty catalogue.
TEST(VecPalStartup, RegistersServerAndBothPickLists) {
  test::TTempFolder folder;
  TFakePropRegistry props;
  auto servers = MakeRef<TGlobalServerRegistry>();
  const TRef<TGlobalVecPalServer> server =
      InstallVecPalServer(props, *servers, folder / "missing", folder / "missing.txt");
  EXPECT_EQ(servers->FindServer(kVecPalServerID).get(), static_cast<IGlobalServer*>(server.get()));
  EXPECT_EQ(server->GetChoiceCount(), 0);
  // Each property is tied to its own painter, 100133 to 200 and 100457 to 201, though both work
  // with the one server.
  EXPECT_EQ(props.Properties[100133], std::make_tuple(200, 0, 0));
  EXPECT_EQ(props.Properties[100457], std::make_tuple(201, 0, 0));
  // operator[] yields a null painter for an ID that was never registered, so this has to stop the
  // test before the calls below.
  ASSERT_TRUE(props.Painters[200] && props.Painters[201]);
  EXPECT_EQ(props.Painters[200]->GetColumns(), 6);
  EXPECT_EQ(props.Painters[201]->GetChoiceRows(), 6);
  servers->ClearServers();
}

}  // namespace
}  // namespace zn
