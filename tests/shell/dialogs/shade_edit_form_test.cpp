/*
 * Drives the shading window without a document, playing the rest of the program by hand. Edits
 * leave the window as commands, which a recording submitter keeps for the tests to inspect. Values
 * come in the other way, as a data list passed to ShowValues, and the previews follow what is
 * published, not what was clicked. The last test checks the light sphere's geometry functions by
 * themselves.
 */
#include "shell/dialogs/shade_edit_form.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDoubleSpinBox>
#include <QCheckBox>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QToolButton>

#include <algorithm>
#include <numbers>

#include "app/app_state.h"
#include "app/effect_commands/effects_buffer.h"
#include "effects/raster/light_dir.h"
#include "foundation/data/data_values.h"
#include "shell/dialogs/light_sphere.h"
#include "controls/core/help_buttons.h"
#include "foundation/data/data_list.h"
#include "shell/dialogs/shade_edit_pictures.h"
#include "controls/themed/pickers/dynamic_ctrl.h"
#include "resources/texture/texture_painter.h"
#include "resources/texture/texture_server.h"
#include "support/catalogued_texture.h"
#include "support/recording_help_desk.h"
#include "support/temp_folder.h"
#include "foundation/commands/property_orical.h"
#include "framework/commands/cmd_processor.h"
#include "support/recording_submitter.h"

namespace zn {
namespace {

// Replaces two program-wide objects, the live command submitter and the property oracle, for the
// length of a test. Each test's form is a local, so it is destroyed before TearDown puts the old
// ones back.
class ShadeEditFormTest : public ::testing::Test {
 protected:
  // The running program gives the window a property oracle: its texture
  // pick lists read their values from it.
  void SetUp() override {
    previous_ = SetGlobalLiveCmdSubmitter(submitter_);
    previousOracle_ = SetPropertyOrical(std::make_unique<TPropertyOrical>());
  }
  void TearDown() override {
    SetPropertyOrical(std::move(previousOracle_));
    SetGlobalLiveCmdSubmitter(previous_);
    // The effects buffer is global too; without this reset one test's paste options and text would
    // reach the next.
    GlobalEffectsBuffer() = TEffectsBuffer();
  }
  TRef<TAppState> state = MakeRef<TAppState>(nullptr);
  TRef<test::TRecordingSubmitter> submitter_ = MakeRef<test::TRecordingSubmitter>();
  TRef<ILiveCmdSubmitter> previous_;
  std::unique_ptr<TPropertyOrical> previousOracle_;
};

TEST_F(ShadeEditFormTest, WithoutShadingTheSphereIsBareAndIgnoresTheMouse) {
  TShadeEditForm form(*state, nullptr, {});
  EXPECT_FALSE(form.CopyButton()->isEnabled());
  EXPECT_FALSE(form.PasteButton()->isEnabled());
  const QImage image = form.SphereImage();
  // Checkerboard only: the centre is a board cell, not a lit sphere.
  EXPECT_TRUE(image.pixel(116, 116) == 0xFFFFFFFFu || image.pixel(116, 116) == 0xFFE0E0E0u);
  ASSERT_NE(form.Row(20028), nullptr);
  EXPECT_FALSE(form.Row(20028)->isEnabled()) << "no shading selected: no gloss to edit";
  // A full press, drag and release that starts at the sphere's centre, so only the lack of shading
  // can keep it from submitting.
  form.SpherePressed({116, 116});
  form.SphereDragged({150, 116});
  form.SphereReleased();
  EXPECT_TRUE(submitter_->Submitted.empty());
}

TEST_F(ShadeEditFormTest, OptionsPageShowsTheBufferAndUpdateTakesItBack) {
  // Turned off first, so that the constructor's reset of the buffer can be seen.
  GlobalEffectsBuffer().PasteSoftShadows = false;
  submitter_->Flags = kGuiStartFlags;
  TShadeEditForm form(*state, nullptr, {});
  EXPECT_TRUE(GlobalEffectsBuffer().PasteSoftShadows) << "made anew: every paste option on";
  EXPECT_EQ(form.Pages()->count(), 3);
  form.ToggleOptions();
  ASSERT_EQ(form.Pages()->count(), 4);
  EXPECT_EQ(form.Pages()->tabText(3), "Advanced ");
  // The option's click is a command of the window's own, which it takes.
  form.PasteOption(2)->click();
  ASSERT_FALSE(submitter_->Submitted.empty());
  const TRef<IUserCmd> option = submitter_->Submitted.back();
  EXPECT_EQ(option->GetOwnerID(), kShadeEditOwnerID);
  // The recording submitter only stores the command, so the test hands its payload back to the
  // window named by the owner ID. The option changes here, not at the click.
  EXPECT_TRUE(form.SetData(option->GetPayload()));
  EXPECT_FALSE(GlobalEffectsBuffer().PasteOtherEffects);
  EXPECT_FALSE(form.PasteOption(2)->isChecked());
  form.BufferText()->setPlainText("~BeginEffectGroupData\n~EndEffectGroupData");
  form.TakeBufferText();
  // Two lines of text without a closing line break count as two.
  EXPECT_EQ(GlobalEffectsBuffer().Lines().size(), 2u);
  form.ToggleOptions();
  EXPECT_EQ(form.Pages()->count(), 3);
  form.ToggleCollapsed();
  EXPECT_TRUE(form.Pages()->isHidden());
}

TEST_F(ShadeEditFormTest, FiveGroupsShowTheirHelpPages) {
  test::TRecordingHelpDesk help;
  TShadeEditForm form(*state, &help, {});
  for (QToolButton* button : form.findChildren<QToolButton*>())
    if (button->property(kHelpPageProperty).isValid()) button->click();
  // Sorted because the order in which the buttons are found does not matter; only the set of pages
  // does.
  std::sort(help.Popups.begin(), help.Popups.end());
  EXPECT_EQ(help.Popups, (std::vector<std::string>{"fx_bevel.html", "fx_bump_map.html", "fx_preview_qual.html",
                                                   "fx_reflections.html", "fx_surface_mats.html"}));
}

// The profile editor shows the selected shading's profile (hidden without
// one); a point dragged submits the profile word that holds it.
TEST_F(ShadeEditFormTest, TheProfileEditorFollowsTheShadingAndSubmitsADraggedPoint) {
  TShadeEditForm form(*state, nullptr, {});
  TShadeProfileEditor& editor = *form.Parts().Profile;
  form.show();
  EXPECT_TRUE(editor.isHidden()) << "no shading selected";
  int32_t a = 0, b = 0;
  // A whole profile is packed into two integers, which are published as separate properties.
  PackEdgeProfile(TEdgeProfile::PresetPoints(kProfileLinear), a, b);
  TDataList published;
  published.SetInt(kProfileWordAProp, a, false);
  published.SetInt(kProfileWordBProp, b, false);
  form.Parts().ShowValues(published);
  ASSERT_FALSE(editor.isHidden());
  // The third point is held in the first word, so moving it must submit word A and leave word B
  // alone.
  const QPointF point = editor.Model().Points()[2];
  const QPointF to = point + QPointF(-30, 20);
  // Sends the event straight to the editor. The buttons argument lists what is still held after
  // the event, hence NoButton for the release.
  const auto send = [&](QEvent::Type type, QPointF at, Qt::MouseButtons buttons) {
    QMouseEvent event(type, at, editor.mapToGlobal(at), Qt::LeftButton, buttons, {});
    QApplication::sendEvent(&editor, &event);
  };
  send(QEvent::MouseButtonPress, point, Qt::LeftButton);
  send(QEvent::MouseMove, to, Qt::LeftButton);
  send(QEvent::MouseButtonRelease, to, Qt::NoButton);
  // The whole drag makes one command, not one for each mouse event.
  ASSERT_EQ(submitter_->Submitted.size(), 1u);
  const TData* word = submitter_->Submitted[0]->GetPayload();
  ASSERT_NE(word, nullptr);
  EXPECT_EQ(word->ID, kProfileWordAProp);
  EXPECT_EQ(editor.Model().Points()[2], to);
  int32_t sent = 0;
  ASSERT_TRUE(word->GetInt(sent));
  EXPECT_NE(sent, a);
}

// A texture of the catalogue picked for the bump map is submitted by its
// id, and the preview shows it once the shading publishes it.
TEST_F(ShadeEditFormTest, APickedBumpTextureIsSubmittedAndPreviewed) {
  constexpr int32_t kStone = 0x10, kBumpMap = 20041;
  test::TTempFolder folder;
  test::WriteCataloguedTexture(folder / "stone.texture", kStone);
  const auto catalogue = MakeRef<TGlobalTexture32Server>();
  catalogue->AddExtraFolder(folder.Path());
  // The added folder's textures are looked up under "Extra", so that category is made current
  // before the painter is created.
  catalogue->SetCategory(catalogue->GetCategoryTree()->GetChild(catalogue->IndexOfCategory(u"Extra"))->GetID());
  const auto painter = MakeRef<TTexture32Painter>(TRef<IGlobalServer>(catalogue), 4, 4, 0);
  TShadeEditForm form(*state, nullptr, {painter, nullptr});
  // The catalogue's id and the painter's index are different numbers. The picker takes the index,
  // the command carries the id, and the preview turns a published id back into the index.
  const int32_t stone = painter->IndexOfItemID(kStone);
  ASSERT_GE(stone, 0);
  form.Parts().BumpEdit->Picker()->SubmitPick(stone);
  ASSERT_EQ(submitter_->Submitted.size(), 1u);
  const TData* picked = submitter_->Submitted[0]->GetPayload();
  ASSERT_NE(picked, nullptr);
  EXPECT_EQ(picked->ID, kBumpMap);
  int32_t id = 0;
  EXPECT_TRUE(picked->GetInt(id) && id == kStone);

  // Still empty after the pick: submitting alone changes no preview until the value is published.
  EXPECT_EQ(form.Parts().BumpMap->ShownItem(), -1);
  TDataList published;
  published.SetInt(kBumpMap, kStone, false);
  form.Parts().ShowValues(published);
  EXPECT_EQ(form.Parts().BumpMap->ShownItem(), stone);
  EXPECT_EQ(form.Parts().ReflectionMap->ShownItem(), -1) << "no reflection texture published";
}

// Each texture edit is one row high, between its switch and the first
// number row, as the other rows of the page.
TEST_F(ShadeEditFormTest, TheTextureEditsAreOneRowHighBelowTheirSwitches) {
  TShadeEditForm form(*state, nullptr, {});
  form.show();
  // The texture rows are on this page. Their positions are only settled once the pending layout
  // events have run.
  form.Pages()->setCurrentIndex(2);
  QApplication::processEvents();
  // Switch and Next are the ids of the rows expected directly above and below the edit.
  struct Case {
    TShadeTextureEdit* Edit;
    int32_t Switch, Next;
  };
  for (const Case& c : {Case{form.Parts().ReflectionEdit, 100157, 100154}, Case{form.Parts().BumpEdit, 20040, 20042}}) {
    SCOPED_TRACE(c.Switch);
    const TShadePropRow* next = form.Row(c.Next);
    ASSERT_TRUE(c.Edit && form.Row(c.Switch) && next);
    EXPECT_EQ(c.Edit->Picker()->height(), c.Edit->Picker()->sizeHint().height());
    // Allows four pixels more than a number row.
    EXPECT_LE(c.Edit->height(), next->height() + 4);
    EXPECT_GT(c.Edit->y(), form.Row(c.Switch)->y());
    EXPECT_LT(c.Edit->y(), next->y());
  }
}

// The lights' directions, kept in radians, read and are typed in degrees
// as the program's other angles.
TEST_F(ShadeEditFormTest, LightDirectionsReadAndAreTypedInDegrees) {
  TShadeEditForm form(*state, nullptr, {});
  TDataList published;
  // In degrees, pi / 2 reads as 90 and pi / 6 as 30.
  published.SetFloat(20031, static_cast<float>(std::numbers::pi / 2), false);
  published.SetFloat(20037, static_cast<float>(std::numbers::pi / 6), false);
  form.Parts().ShowValues(published);
  ASSERT_TRUE(form.Row(20031) && form.Row(20037));
  EXPECT_EQ(form.Row(20031)->Number()->text(), "90.0 Deg.");
  EXPECT_EQ(form.Row(20037)->Number()->text(), "30.0 Deg.");
  // Filling the edits must not count as typing, or each published value would go out again as a
  // command.
  EXPECT_TRUE(submitter_->Submitted.empty()) << "showing submits nothing";

  // Setting the value acts as an edit and submits: 45 degrees leave as pi / 4, about 0.785
  // radians.
  form.Row(20031)->Number()->setValue(45);
  ASSERT_EQ(submitter_->Submitted.size(), 1u);
  const TData* sent = submitter_->Submitted[0]->GetPayload();
  float radians = 0;
  ASSERT_TRUE(sent && sent->GetFloat(radians));
  EXPECT_EQ(sent->ID, 20031);
  EXPECT_NEAR(radians, std::numbers::pi / 4, 1e-5);
}

// The ball is centred on pixel 116, 116, and its rim is 80 pixels away, at x = 196.
// LightDirAtPixel and LightMarkerAt are inverses at the pixels tried here.
TEST(LightSphere, PixelsAndDirectionsAgree) {
  // The centre is light from straight above; the rim lies on the horizon.
  const TLightDir top = LightDirAtPixel({116, 116});
  EXPECT_NEAR(top.Elevation, 1.5707963, 1e-6);
  // The upper 16 bits hold the elevation, scaled so that straight up is 0xFFFF. The mask drops the
  // sign bits that shifting a negative value would bring in.
  EXPECT_EQ(PackLightDir(top.Azimuth, top.Elevation) >> 16 & 0xFFFF, 0xFFFF);
  const TLightDir rim = LightDirAtPixel({196, 116});
  EXPECT_NEAR(rim.Elevation, 0, 1e-6);
  EXPECT_EQ(LightMarkerAt(rim), QPoint(196, 116));
  // A pixel inside the ball, 56 above its centre, has to survive the round trip as well as the
  // rim.
  EXPECT_EQ(LightMarkerAt(LightDirAtPixel({116, 60})), QPoint(116, 60));
  // A light from the left: the left of the ball is brighter than the right.
  const QImage lit = RenderLightSphere(TLightDir{3.14159265f, 0.5f}, 8);
  // Both samples lie 46 pixels from the centre on the same row, so only the light's side can make
  // them differ.
  EXPECT_GT(qRed(lit.pixel(70, 116)), qRed(lit.pixel(162, 116)));
}

}  // namespace
}  // namespace zn
