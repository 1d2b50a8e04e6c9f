/*
 * Drives the page setup model the way its dialog does, by setting values under property IDs and
 * reading back the page size, the fill and the texture tile. The model edits a copy of the page
 * data, so the fixture's 210 x 297 page keeps its values until a caller applies what Accept
 * returns. Setting one property can change others: a new size affects the paper size entry, and a
 * texture brings its own tile size and position. Sizes are in millimetres.
 */
#include "output/print_dialogs/page_setup_model.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "document/fill_source.h"
#include "document/link_document.h"
#include "document/pages/paper_size_lookup.h"
#include "resources/gradient/gradient_local_server.h"
#include "resources/paper_size_server.h"
#include "output/page_dialog_fixture.h"
#include "geometry/fill/fill_kinds.h"

namespace zn::test {
namespace {

class PageSetupModelTest : public PageDialogFixture {
 protected:
  // A model with the document's blank texture (32 x 32 pixels) as fill.
  std::unique_ptr<TPageSetupModel> WithBlankTexture() {
    // The fill kind is set before the texture is chosen. Tile values are refused as long as no
    // texture is in place, so tests about tiles start from here.
    auto model = std::make_unique<TPageSetupModel>(TRef<TznPageObj>(page));
    model->SetFillKind(kPageFillImage);
    model->SetValue(kPageSetupTexture, 1);
    return model;
  }
};

// Switching the kind replaces the fill with that kind's starting value. The kinds are changed in a
// row on one model, which shows that nothing of the former fill is carried over.
TEST_F(PageSetupModelTest, FillKindsStartFromTheirDefaults) {
  TPageSetupModel model{TRef<TznPageObj>(page)};
  EXPECT_EQ(model.FillKind, kPageFillNone);
  model.SetFillKind(kPageFillUniform);
  EXPECT_EQ(model.Fill, 0x10FFFFFF);
  model.SetFillKind(kPageFillGradient);
  EXPECT_EQ(model.Fill, kGradientFillRef);
  model.SetFillKind(kPageFillImage);
  EXPECT_EQ(model.Fill, kTextureFillRef);
  model.SetFillKind(kPageFillNone);
  EXPECT_EQ(model.Fill, kClearFillRef);
}

TEST_F(PageSetupModelTest, AGradientIsPickedByItsItemIDAndAnUnknownIDKeepsTheFill) {
  // Adding a default gradient makes sure there is an item to pick, so the last index is not -1.
  const TRef<TLocalGradientServer> gradients = GetLinkGradientServer(page);
  ASSERT_TRUE(gradients && gradients->AddDefaultGradient());
  const int32_t last = gradients->GetCount() - 1;
  TPageSetupModel model{TRef<TznPageObj>(page)};
  // Starting from a uniform fill makes a wrongly accepted ID visible, since it would replace the
  // colour.
  model.SetFillKind(kPageFillUniform);
  const int32_t colour = model.Fill;
  // An index past the end answers -1, and the loop shows that SetValue refuses -1, so a failed
  // lookup can be passed on without changing the fill.
  EXPECT_EQ(model.DocumentGradientID(last + 1), -1);
  // Neither an unknown ID nor a fill reference is taken for a gradient item.
  for (const int32_t unknown : {12345, -1, kGradientFillRef | last}) {
    EXPECT_FALSE(model.SetValue(kPageSetupGradient, unknown)) << unknown;
    EXPECT_EQ(model.Fill, colour) << unknown;
  }
  // Writing takes the item's ID, while reading gives its index in the document. The two must not
  // be exchanged.
  EXPECT_TRUE(model.SetValue(kPageSetupGradient, model.DocumentGradientID(last)));
  EXPECT_EQ(model.Fill, kGradientFillRef | last);
  EXPECT_EQ(model.Value(kPageSetupGradient), last);
}

// The frame is a square. For 500 x 100 the shorter side wins, as 500 / 20 is just 25; for 2000 x
// 50 the shorter side is below 2000 / 20 = 100, so the frame becomes 100 as well.
TEST_F(PageSetupModelTest, TextureFrameIsTheShorterSideButAtLeastATwentiethOfTheLonger) {
  TPageSetupModel model{TRef<TznPageObj>(page)};
  for (const auto& [w, h] : {std::pair{500.0, 100.0}, std::pair{2000.0, 50.0}}) {
    model.SetValue(kPageWidthDataID, w);
    model.SetValue(kPageHeightDataID, h);
    const TRect2D frame = model.TextureFrame();
    EXPECT_FLOAT_EQ(frame.Right, 100) << w;
    EXPECT_FLOAT_EQ(frame.Bottom, 100) << w;
  }
}

// Landscape is judged by the sides themselves: switching it on exchanges 210 and 297, and
// switching it off exchanges them back.
TEST_F(PageSetupModelTest, LandscapeSwapsTheSidesBothWays) {
  TPageSetupModel model{TRef<TznPageObj>(page)};
  model.SetValue(kPageSetupLandscape, 1);
  EXPECT_FLOAT_EQ(model.Data()->GetWidth(), 297);
  EXPECT_FLOAT_EQ(model.Data()->GetHeight(), 210);
  EXPECT_EQ(model.Value(kPageSetupLandscape), 1);
  model.SetValue(kPageSetupLandscape, 0);
  EXPECT_FLOAT_EQ(model.Data()->GetWidth(), 210);
  EXPECT_FLOAT_EQ(model.Data()->GetHeight(), 297);
}

TEST_F(PageSetupModelTest, ACatalogueSizeSetsTheSizeAndACustomSizeFindsItsOwn) {
  TPageSetupModel model{TRef<TznPageObj>(page)};
  const TRef<TGlobalPaperSizeServer> server = GetPaperSizeServer();
  ASSERT_EQ(server->GetChoiceCount(), 2);
  const TStorageItem* a3 = server->GetChoiceItem(1);
  ASSERT_EQ(a3->GetName(), "A3");
  // The picker sends the catalogue item's ID; the page holds the
  // document's size by its active index.
  model.SetValue(kPagePaperSizeDataID, a3->ID);
  EXPECT_FLOAT_EQ(model.Data()->GetWidth(), 297);
  EXPECT_FLOAT_EQ(model.Data()->GetHeight(), 420);
  // Reads the index afresh on each call, because the size changes below can move the page to
  // another entry.
  const auto active = [&] { return server->GetActivePaperSize(static_cast<int32_t>(*model.Value(kPagePaperSizeDataID))); };
  ASSERT_NE(active(), nullptr);
  EXPECT_EQ(active()->GetName(), "A3");
  // Changing the width leaves the catalogue size, and the page must then point to an entry that
  // matches. The smaller side is compared so that the test does not depend on the orientation in
  // which the entry is held.
  model.SetValue(kPageWidthDataID, 123);
  ASSERT_NE(active(), nullptr);
  EXPECT_FLOAT_EQ(std::min(active()->GetWidth(), active()->GetHeight()), 123);
}

TEST_F(PageSetupModelTest, TextureTakesItsNaturalSizeCentredAndNotTiled) {
  const auto model = WithBlankTexture();
  ASSERT_TRUE(model->HasTexture());
  // 32 pixels at 96 per inch are 32 * 25.4 / 96, about 8.47 mm. Centred on 210 mm, the tile starts
  // at about 100.77.
  const float natural = 32 * 25.4f / 96;
  EXPECT_FLOAT_EQ(model->TileWidth, natural);
  EXPECT_FALSE(model->Tiled);
  EXPECT_FLOAT_EQ(model->TextureTransform.P0.X, (210 - natural) / 2);
}

// Zero stands for the page width. The blank texture is square, so the height follows to 210 until
// FitToHeight raises it to the page's 297.
TEST_F(PageSetupModelTest, TileWidthOfZeroTakesThePageWidthAndKeepsTheAspect) {
  const auto model = WithBlankTexture();
  model->SetValue(kPageSetupTileWidth, 0);
  EXPECT_FLOAT_EQ(model->TileWidth, 210);
  EXPECT_FLOAT_EQ(model->TileHeight, 210);
  model->FitToHeight();
  EXPECT_FLOAT_EQ(model->TileHeight, 297);
}

// The page shrinks to one tile, about 8.47 mm wide, and tiling goes off because a single tile now
// covers it.
TEST_F(PageSetupModelTest, AutoSizeGivesThePageTheTileSize) {
  const auto model = WithBlankTexture();
  model->SetValue(kPageSetupTiled, 1);
  model->AutoSize();
  EXPECT_FLOAT_EQ(model->Data()->GetWidth(), 32 * 25.4f / 96);
  EXPECT_FALSE(model->Tiled);
}

// Without a texture, reading gives no value and writing reports false.
TEST_F(PageSetupModelTest, TilePropertiesNeedATexture) {
  TPageSetupModel model{TRef<TznPageObj>(page)};
  EXPECT_FALSE(model.Value(kPageSetupTileWidth));
  EXPECT_FALSE(model.SetValue(kPageSetupTileWidth, 10));
}

TEST_F(PageSetupModelTest, AcceptWritesTheFillAndTheTileIntoTheCopy) {
  // Read before the model exists, so that the last check compares with the untouched page.
  const int32_t before = page->PageData->Style.GetFillRef();
  const auto model = WithBlankTexture();
  model->SetValue(kPageSetupTiled, 1);
  const TRef<TPageData> data = model->Accept();
  ASSERT_TRUE(data);
  EXPECT_EQ(data->Style.GetFillRef(), model->Fill);
  EXPECT_NE(data->Style.GetFillFlags() & kFillFlagTiled, 0);
  // The tile at the origin, one natural size wide, relative to the 210 mm frame.
  EXPECT_NEAR(data->Style.GetFillMatrix().M11, 32 * 25.4f / 96 / 210, 1e-6);
  // The page itself is untouched until the caller applies the copy.
  EXPECT_EQ(page->PageData->Style.GetFillRef(), before);
}

// After Cancel there is no copy left, and a later Accept has nothing to hand out.
TEST_F(PageSetupModelTest, CancelDropsTheCopyAndLeavesThePage) {
  TPageSetupModel model{TRef<TznPageObj>(page)};
  model.SetValue(kPageWidthDataID, 50);
  model.Cancel();
  EXPECT_EQ(model.Data(), nullptr);
  EXPECT_FALSE(model.Accept());
  EXPECT_FLOAT_EQ(page->PageData->GetWidth(), 210);
}

}  // namespace
}  // namespace zn::test
