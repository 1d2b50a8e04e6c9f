#include "shell/dialogs/rip_form.h"

#include <gtest/gtest.h>

#include <QComboBox>

#include "foundation/text/work_space.h"

namespace zn::test {
namespace {

class RipFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CreateGlobalWorkSpace();
    artwork = MakeRef<TcmfFile>();
    artwork->Bounds = {0, 0, 300, 100};
    artwork->Title = u"Banner";
  }
  void TearDown() override { FreeGlobalWorkSpace(); }
  TRef<TcmfFile> artwork;
};

TEST_F(RipFormTest, OpensOnTheArtworkAndFollowsTheMethodAndTiling) {
  TRipForm form(artwork, {{"a", 5, "Roll", 600}});
  form.resize(900, 600);
  form.show();
  EXPECT_EQ(form.windowTitle(), "Send Artwork to RIP");
  EXPECT_EQ(form.Model().JobName, "Banner");
  EXPECT_FLOAT_EQ(form.Model().Tiling.MediaWidthEntry, 600);
  form.MethodCombo()->setCurrentIndex(kRipCutOnly);
  Q_EMIT form.MethodCombo()->activated(kRipCutOnly);
  EXPECT_EQ(form.Model().PrintMethod(), kRipCutOnly);
  form.Model().Tiling.SetTileToMedia(true);
  form.Model().Tiling.SetTileCounts(3, 1, true, false);
  EXPECT_EQ(form.Model().Tiling.TilesAcross, 3);
}

}  // namespace
}  // namespace zn::test
