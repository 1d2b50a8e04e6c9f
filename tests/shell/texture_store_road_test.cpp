// A texture made from the user's own picture is kept for later documents:
// in the real main window a rectangle takes a texture fill from an image
// file, and the developer console's "Save Usr T32" stores that texture in
// the user's texture folder under the first user ID, named after the
// picture, where the texture catalogue lists it.
#include <filesystem>

#include <QImage>

#include <gtest/gtest.h>

#include "controls/palette/color_action_engine.h"
#include "foundation/resources/global_server_registry.h"
#include "resources/texture/texture_server.h"
#include "shell/console/developer_console.h"
#include "shell/debug_log/debug_form.h"
#include "main_window_road.h"

namespace zn {
namespace {

using TextureStoreRoad = test::TMainWindowRoad;

TEST_F(TextureStoreRoad, ATextureFromAPictureIsStoredInTheUserFolder) {
  ASSERT_NO_FATAL_FAILURE(Start());
  auto* textures = dynamic_cast<TGlobalTexture32Server*>(context_->Servers.FindServer(kTextureServerID).get());
  ASSERT_NE(textures, nullptr);
  ASSERT_FALSE(textures->UserFolder().empty());
  std::filesystem::create_directories(textures->UserFolder());

  AddRectangle(20, 20, 40, 30);
  const std::filesystem::path picture = fixture_.temp_ / "stone.png";
  QImage stone(16, 16, QImage::Format_RGB32);
  stone.fill(qRgb(120, 110, 90));
  ASSERT_TRUE(stone.save(QString::fromStdString(picture.string())));
  dialogs_.FileAnswer = picture.string();
  ASSERT_TRUE(Run(kActTextureFileFill));
  Settle();

  TDeveloperConsole console(context_.get(), "");
  ASSERT_TRUE(console.Press("Save Usr T32"));
  const std::filesystem::path stored =
      std::filesystem::path(textures->UserFolder()) / "stone.$03000000.Texture";
  EXPECT_TRUE(std::filesystem::is_regular_file(stored)) << stored;
}

}  // namespace
}  // namespace zn
