/*
 * Drives the effects picker dialog against a server filled from real preset files in a temporary
 * folder. The fixture writes the files, loads an index that names them and selects the first
 * category before a test makes its form, so the form opens on a filled grid. The tests then act
 * through the form's own widgets and read the choice back from PickedID and Execute. A zero timer
 * fires only once an event loop runs, so accept or reject is queued before Execute is called.
 */
#include "shell/dialogs/effects_library_form.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QTimer>

#include "platform/jpeg_codec.h"
#include "resources/effect_presets/effect_server.h"
#include "resources/effect_presets/effect_preset_file.h"
#include "support/temp_folder.h"

namespace zn {
namespace {

std::string Jpeg(int32_t width, int32_t height, uint32_t color) {
  const std::vector<uint32_t> pixels(static_cast<size_t>(width * height), color);
  std::string out;
  EXPECT_TRUE(EncodeJpeg(pixels.data(), width, height, 90, out));
  return out;
}

// Two palettes: "Glows" with two presets, "Empty" with none.
class EffectsLibraryFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::vector<std::string> text = {"~BeginEffectGroupData", "~EndEffectGroupData"};
    for (const char* name : {"Blue.fxp", "Red.fxp"})
      test::WriteTextFile(folder / name, EncodeEffectPresetFile(Jpeg(60, 40, 0xFF0000FF), Jpeg(20, 20, 0xFFFF0000), text));
    const std::vector<std::string> index = {"[Glows]", "\"Blue.fxp\"", "\"Red.fxp\"", "[Empty]"};
    server->LoadIndexList(folder.Path(), &index);
    server->SetCategoryIndex(0);
  }
  // Declared before the server so that it is destroyed after it.
  test::TTempFolder folder;
  TRef<TGlobalEffectServer> server = MakeRef<TGlobalEffectServer>();
};

TEST_F(EffectsLibraryFormTest, PickingShowsThePreviewAndAnswersTheId) {
  TEffectDlgFrm form(TRef<IGlobalServer>(server.get()));
  ASSERT_EQ(form.Categories()->count(), 2);
  EXPECT_EQ(form.Categories()->item(0)->text(), "Glows");
  ASSERT_EQ(form.Grid()->count(), 2);
  EXPECT_EQ(form.PickedID(), 0);
  form.Grid()->setCurrentRow(1);
  const int32_t picked = form.PickedID();
  EXPECT_NE(picked, 0);
  const QImage preview = form.PreviewImage();
  ASSERT_FALSE(preview.isNull());
  // JPEG is lossy, so the centre is held to a threshold, not to 255. Blue is the 60 by 40 image;
  // the 20 by 20 one is red, so taking the wrong image would fail here.
  EXPECT_GT(qBlue(preview.pixel(preview.width() / 2, preview.height() / 2)), 200);
  // An empty palette empties the grid; the pick stays.
  form.Categories()->setCurrentRow(1);
  EXPECT_EQ(form.Grid()->count(), 0);
  EXPECT_EQ(form.PickedID(), picked);
  QTimer::singleShot(0, &form, [&form] { form.accept(); });
  EXPECT_EQ(form.Execute(), std::optional<int32_t>(picked));
  // The same form runs a second time. The pick still stands, yet a rejected run answers nullopt.
  QTimer::singleShot(0, &form, [&form] { form.reject(); });
  EXPECT_EQ(form.Execute(), std::nullopt);
}

TEST(EffectsLibraryFormNoServer, AcceptWithoutPickAnswersZero) {
  TEffectDlgFrm form(nullptr);
  EXPECT_EQ(form.Grid()->count(), 0);
  QTimer::singleShot(0, &form, [&form] { form.accept(); });
  // Zero inside the optional means accepted without a pick, which a caller can tell from the
  // nullopt of a cancel.
  EXPECT_EQ(form.Execute(), std::optional<int32_t>(0));
}

}  // namespace
}  // namespace zn
