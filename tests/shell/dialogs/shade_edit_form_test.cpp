#include "shell/dialogs/shade_edit_form.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QToolButton>

#include "app/app_state.h"
#include "app/effect_commands/effects_buffer.h"
#include "effects/raster/light_dir.h"
#include "foundation/data/data_values.h"
#include "shell/dialogs/light_sphere.h"
#include "support/recording_submitter.h"

namespace zn {
namespace {

class ShadeEditFormTest : public ::testing::Test {
 protected:
  void SetUp() override { previous_ = SetGlobalLiveCmdSubmitter(submitter_); }
  void TearDown() override {
    SetGlobalLiveCmdSubmitter(previous_);
    GlobalEffectsBuffer() = TEffectsBuffer();
  }
  TRef<TAppState> state = MakeRef<TAppState>(nullptr);
  TRef<test::TRecordingSubmitter> submitter_ = MakeRef<test::TRecordingSubmitter>();
  TRef<ILiveCmdSubmitter> previous_;
};

TEST_F(ShadeEditFormTest, WithoutShadingTheSphereIsBareAndIgnoresTheMouse) {
  TShadeEditForm form(*state);
  EXPECT_FALSE(form.CopyButton()->isEnabled());
  EXPECT_FALSE(form.PasteButton()->isEnabled());
  const QImage image = form.SphereImage();
  // Checkerboard only: the centre is a board cell, not a lit sphere.
  EXPECT_TRUE(image.pixel(116, 116) == 0xFFFFFFFFu || image.pixel(116, 116) == 0xFFE0E0E0u);
  ASSERT_NE(form.Row(20028), nullptr);
  EXPECT_FALSE(form.Row(20028)->isEnabled()) << "no shading selected: no gloss to edit";
  form.SpherePressed({116, 116});
  form.SphereDragged({150, 116});
  form.SphereReleased();
  EXPECT_TRUE(submitter_->Submitted.empty());
}

TEST_F(ShadeEditFormTest, OptionsPageShowsTheBufferAndUpdateTakesItBack) {
  GlobalEffectsBuffer().PasteSoftShadows = false;
  TShadeEditForm form(*state);
  EXPECT_TRUE(GlobalEffectsBuffer().PasteSoftShadows) << "made anew: every paste option on";
  EXPECT_EQ(form.Pages()->count(), 3);
  form.ToggleOptions();
  ASSERT_EQ(form.Pages()->count(), 4);
  EXPECT_EQ(form.Pages()->tabText(3), "Advanced ");
  form.PasteOption(2)->setChecked(false);
  EXPECT_FALSE(GlobalEffectsBuffer().PasteOtherEffects);
  form.BufferText()->setPlainText("~BeginEffectGroupData\n~EndEffectGroupData");
  form.TakeBufferText();
  EXPECT_EQ(GlobalEffectsBuffer().Lines().size(), 2u);
  form.ToggleOptions();
  EXPECT_EQ(form.Pages()->count(), 3);
  form.ToggleCollapsed();
  EXPECT_TRUE(form.Pages()->isHidden());
}

TEST(LightSphere, PixelsAndDirectionsAgree) {
  // The centre is light from straight above; the rim lies on the horizon.
  const TLightDir top = LightDirAtPixel({116, 116});
  EXPECT_NEAR(top.Elevation, 1.5707963, 1e-6);
  EXPECT_EQ(PackLightDir(top.Azimuth, top.Elevation) >> 16 & 0xFFFF, 0xFFFF);
  const TLightDir rim = LightDirAtPixel({196, 116});
  EXPECT_NEAR(rim.Elevation, 0, 1e-6);
  EXPECT_EQ(LightMarkerAt(rim), QPoint(196, 116));
  EXPECT_EQ(LightMarkerAt(LightDirAtPixel({116, 60})), QPoint(116, 60));
  // A light from the left: the left of the ball is brighter than the right.
  const QImage lit = RenderLightSphere(TLightDir{3.14159265f, 0.5f}, 8);
  EXPECT_GT(qRed(lit.pixel(70, 116)), qRed(lit.pixel(162, 116)));
}

}  // namespace
}  // namespace zn
