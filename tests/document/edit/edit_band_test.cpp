/*
 * Checks a band along the bottom of a view: where caption and buttons go, how the background is
 * painted, and which layers and zones it puts into the view. A fake window keeps layers and zones
 * by id, so a test can look at what the band left there. GetGeometry works out the rectangles from
 * the client size and the captions, and Show places the buttons' zones by them. A redraw replaces
 * the layer object, so comparing pointers tells whether one took place.
 */
#include "document/edit/edit_band.h"

#include <gtest/gtest.h>

#include "drawing/overlay/alpha_button.h"
#include "document/edit/edit_fakes.h"
#include "drawing/overlay/screen_zone.h"

namespace zn {
namespace {

// Measures a real button, so the expected positions hold whatever width the caption's font gives.
int32_t ButtonWidth(const std::string& caption) { return TAlphaButton(caption, 0).Bounds.Right; }

class EditBand : public ::testing::Test {
 protected:
  // A 600 x 400 view that keeps the band's layers and zones.
  TRef<TFakeWindow> view = [] {
    auto window = MakeRef<TFakeWindow>();
    window->Client = {0, 0, 600, 400};
    return window;
  }();
  // Takes the window pointers when constructed, so view has to be declared before it.
  TEditBand band{view.get(), view.get()};
};

TEST_F(EditBand, GeometryPlacesButtonsFromTheRight) {
  const TEditBandGeometry g = band.GetGeometry();
  // The band is 44 high, so it starts at 400 - 44 = 356; the caption, 32 high, is centred at 356 +
  // 6 = 362.
  EXPECT_EQ(g.Band, (TRect{16, 356, 600, 400}));
  EXPECT_EQ(g.Apply.Left, 600 - ButtonWidth("Apply") - 32);
  EXPECT_EQ(g.Apply.Top, 356 + (44 - kButtonHeight) / 2 + 1);
  EXPECT_EQ(g.Cancel.Right, g.Apply.Left - 12);
  EXPECT_EQ(g.Caption.Left, 24);
  EXPECT_EQ(g.Caption.Top, 362);
  EXPECT_EQ(g.Caption.Bottom - g.Caption.Top, 32);

  band.ApplyVisible = false;
  const TEditBandGeometry hidden = band.GetGeometry();
  // Cancel takes over the left edge Apply had but keeps its own width, so its right edge may
  // differ from Apply's.
  EXPECT_EQ(hidden.Cancel.Left, 600 - ButtonWidth("Apply") - 32);
  EXPECT_EQ(hidden.Cancel.Right - hidden.Cancel.Left, ButtonWidth("Cancel"));
}

TEST_F(EditBand, LongCaptionShrinksToAnIcon) {
  band.Caption = "Short";
  EXPECT_GT(band.GetGeometry().Caption.Right - band.GetGeometry().Caption.Left, 32);
  band.Caption = std::string(200, 'W');
  const TEditBandGeometry g = band.GetGeometry();
  // The caption does not fit, so its box shrinks to 32, as wide as it is high.
  EXPECT_EQ(g.Caption.Right - g.Caption.Left, 32);
}

TEST_F(EditBand, BackgroundShadesRowsAndFramesThem) {
  EXPECT_EQ(TEditBand::MakeBackground(0, 44).Width(), 0);
  const TBitmap32 bg = TEditBand::MakeBackground(10, 5);
  // Rows t = 0, 0.5, 1, 1.5, 2 inside the border column.
  const uint32_t expected[] = {0xFF4D4F51, 0xEBE1E1E1, 0xEBC6C6C6, 0xEBD2D2D2, 0xFF4D4F51};
  // For a height of 5, t is 2y / 4. The first and last rows have the frame colour, as do the first
  // and last columns below.
  for (int y = 0; y < 5; ++y) EXPECT_EQ(bg.Pixel(5, y), expected[y]) << y;
  EXPECT_EQ(bg.Pixel(0, 2), 0xFF4D4F51u);
  EXPECT_EQ(bg.Pixel(9, 2), 0xFF4D4F51u);
}

TEST_F(EditBand, ShowSetsLayersAndZonesAndHideRemovesThem) {
  band.Show(true);
  for (int32_t id : {kBandBackgroundLayer, kBandCaptionLayer, kBandApplyLayer, kBandCancelLayer}) {
    ASSERT_TRUE(view->Layers.count(id)) << id;
    EXPECT_FALSE(view->Layers[id]->Scrolls) << id;
  }
  EXPECT_EQ(view->Zones.size(), 2u);
  EXPECT_EQ(view->Zones[kBandApplyZone]->Rect, band.GetGeometry().Apply);

  band.CancelVisible = false;
  // Showing again must also take away the layer and zone of a button that is no longer visible.
  band.Show(true);
  EXPECT_FALSE(view->Layers.count(kBandCancelLayer));
  EXPECT_FALSE(view->Zones.count(kBandCancelZone));

  band.Show(false);
  EXPECT_TRUE(view->Layers.empty());
  EXPECT_TRUE(view->Zones.empty());
}

TEST_F(EditBand, DisabledButtonsDoNotPress) {
  band.Show(true);
  EXPECT_TRUE(band.SetApplyDown(true));
  band.CancelEnabled = false;
  const TLayerObject* before = view->Layers[kBandCancelLayer].get();
  EXPECT_FALSE(band.SetCancelDown(true));
  // The same layer object shows that the refused press caused no redraw.
  EXPECT_EQ(view->Layers[kBandCancelLayer].get(), before);
  // Entering the Apply zone redraws only the Apply button.
  const TLayerObject* apply = view->Layers[kBandApplyLayer].get();
  band.ZoneChanged(0, kBandApplyZone);
  EXPECT_NE(view->Layers[kBandApplyLayer].get(), apply);
  EXPECT_EQ(view->Layers[kBandCancelLayer].get(), before);
}

}  // namespace
}  // namespace zn
