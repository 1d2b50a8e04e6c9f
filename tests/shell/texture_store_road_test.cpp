// A texture made from the user's own picture is kept for later documents:
// in the real main window a rectangle takes a texture fill from an image
// file, and the developer console's "Save Usr T32" stores that texture in
// the user's texture folder under the first user ID, named after the
// picture, where the texture catalogue lists it.
#include <filesystem>

#include <QImage>

#include <gtest/gtest.h>

#include "app/app_dialogs.h"
#include "app/doc_editor/doc_editor.h"
#include "app/doc_editor/recording_dialogs.h"
#include "app/app_state.h"
#include "app/doc_files/doc_file_commands.h"
#include "controls/palette/color_action_engine.h"
#include "document/curve_object/curve_obj_fakes.h"
#include "document/pages/page_list.h"
#include "document/pages/page_obj.h"
#include "document/undo/undo_builders.h"
#include "document/zn_document.h"
#include "drawing/background_painter.h"
#include "foundation/data/data_action.h"
#include "foundation/resources/global_server_registry.h"
#include "foundation/undo/undo_man.h"
#include "main_form_fixture.h"
#include "resources/texture/texture_server.h"
#include "serve_events.h"
#include "shell/console/developer_console.h"
#include "shell/debug_log/debug_form.h"
#include "startup_test_support.h"

namespace zn {
namespace {

class TextureStoreRoad : public testing::Test {
 protected:
  TextureStoreRoad() { CreateBackgroundPainting(); }
  ~TextureStoreRoad() override { FreeBackgroundPainting(); }
  void TearDown() override {
    if (form_) {
      if (doc_) doc_->Saved = true;
      form_->close();
    }
    form_.reset();
    SetAppDialogs(nullptr);
  }
  void Settle() {
    context_->Oracle.Invalidate();
    EXPECT_TRUE(test::ServeUntilRepublished(*context_, *form_));
  }

  test::TShellFixture fixture_;
  std::unique_ptr<TShellContext> context_;
  std::unique_ptr<TZnAppMainform> form_;
  test::TRecordingDialogs dialogs_;
  TZnDocument* doc_ = nullptr;
};

TEST_F(TextureStoreRoad, ATextureFromAPictureIsStoredInTheUserFolder) {
  fixture_.InstallAll();
  fixture_.InstallGuiDefinition();
  context_ = fixture_.MakeContext();
  form_ = test::MakeMainForm(*context_);
  form_->show();
  ASSERT_TRUE(test::ServeUntil([&] { return form_->FirstDocumentDone(); }));
  SetAppDialogs(&dialogs_);
  context_->FileCommands->NewDocument();
  TDocEditor* editor = GlobalDocEditor();
  ASSERT_NE(editor, nullptr);
  doc_ = editor->State().GetActiveDocument();
  ASSERT_NE(doc_, nullptr);
  auto* textures = dynamic_cast<TGlobalTexture32Server*>(context_->Servers.FindServer(kTextureServerID).get());
  ASSERT_NE(textures, nullptr);
  ASSERT_FALSE(textures->UserFolder().empty());
  std::filesystem::create_directories(textures->UserFolder());

  const TAffineMatrix at{20, 20, 4, 0, 0, 3};
  TRef<TznCurveObj> shape = NewCurveObject(test::Squares(1, &at));
  doc_->UndoMan->AddUndo(MakeInsertLinkUndo(shape.get(), doc_->PageList->GetPage(0), false, "Rectangle", -1).Detach(),
                         true);
  doc_->Selection->SetList({TRef<IInterface>(static_cast<IznLinkObj*>(shape.get()))});
  Settle();
  const std::filesystem::path picture = fixture_.temp_ / "stone.png";
  QImage stone(16, 16, QImage::Format_RGB32);
  stone.fill(qRgb(120, 110, 90));
  ASSERT_TRUE(stone.save(QString::fromStdString(picture.string())));
  dialogs_.FileAnswer = picture.string();
  TActionDatalist actions;
  context_->Engines.PublishEngineActions(actions, 1);
  auto* fromFile = dynamic_cast<TDataAction*>(actions.Find(kActTextureFileFill));
  ASSERT_NE(fromFile, nullptr);
  fromFile->Action(nullptr);
  Settle();

  TDeveloperConsole console(context_.get(), "");
  ASSERT_TRUE(console.Press("Save Usr T32"));
  const std::filesystem::path stored =
      std::filesystem::path(textures->UserFolder()) / "stone.$03000000.Texture";
  EXPECT_TRUE(std::filesystem::is_regular_file(stored)) << stored;
}

}  // namespace
}  // namespace zn
