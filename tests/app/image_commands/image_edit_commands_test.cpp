// The image editor, mask editor and convert-to-bitmap commands on a
// selection: one undo step on acceptance, none on cancel.
#include "app/image_commands/image_edit_commands.h"

#include <gtest/gtest.h>

#include "app/selection/selection_fixture.h"
#include "foundation/document_lock.h"
#include "images/edit/mask_edit_session.h"
#include "support/image_pictures.h"
#include "images/zn_image_shape.h"

namespace zn::test {
namespace {

// Answers every dialog with what the test sets; remembers the modes asked.
class TFakeImageDialogs final : public IImageDialogs {
 public:
  // Notes the mode before looking at Accept, so a cancelled dialog still counts as asked. Null
  // stands for cancel and is also returned when the session cannot be set up.
  TRef<TznImageShape> EditImage(TznImageShape& image, TImageEditMode mode) override {
    Modes.push_back(mode);
    if (!Accept) return nullptr;
    TImageEditSession session;
    if (!session.Setup(mode, TRef<TznImageShape>(&image))) return nullptr;
    // Cuts one column off the left, which makes the 6 pixel wide test picture 5 wide.
    session.Crop.Left = 1;
    std::string error;
    return session.CommitResult(error);
  }
  TRef<TznImageShape> EditMask(TznImageShape& image) override {
    if (!Accept) return nullptr;
    TMaskEditSession session;
    if (!session.Load(TRef<TznImageShape>(&image))) return nullptr;
    // The test picture has no mask of its own; inverting gives the result one, which the mask test
    // looks for.
    session.InvertMask();
    return session.BuildResult();
  }
  std::optional<TConvertOptions> ConvertToBitmap(const std::vector<TRef<IInterface>>&, const TRect2D&,
                                                 float) override {
    if (!Accept) return std::nullopt;
    return TConvertOptions{true, 0xFFFFFFFF, 1};
  }
  std::optional<int32_t> SelectScanner(const std::vector<std::string>&, int32_t preselected) override {
    if (!Accept) return std::nullopt;
    return preselected;
  }
  bool RunExternalEditor(const std::string&, const std::string&) override { return false; }
  bool Accept = true;
  std::vector<TImageEditMode> Modes;
};

class ImageEditCommands : public SelectionFixture {
 protected:
  // Puts a 6 x 4 picture on the page, behind the children already there. The returned pointer is
  // not owned; it stays valid through the reference the page holds.
  TznImageShape* AddPicture() {
    TRef<TznImageShape> image =
        PictureObject(PaintedBitmap(6, 4, [](int32_t, int32_t) { return TColor32(0xFF2080C0u); }), {20, 30});
    // AddChild takes over a reference, so an extra one is made here; the local one ends with this
    // method.
    page->AddChild(zn::AddRef(image.get()), -1, false);
    return image.get();
  }
  TFakeImageDialogs dialogs;
};

TEST_F(ImageEditCommands, AcceptedEditReplacesTheImageInOneStep) {
  // Takes place 0, so the image sits at 1 and the test can see that the replacement lands in the
  // same place.
  Add("a");
  TznImageShape* image = AddPicture();
  Select({image});
  // Only builds the step; the page changes when Run carries it out.
  TRef<TznUndo_LinkChange> step = EditSelectedImage(doc.get(), dialogs, TImageEditMode::Crop);
  ASSERT_TRUE(step);
  EXPECT_EQ(step->GetCaption(), "Crop Image");
  ASSERT_TRUE(Run(step));
  auto* cropped = dynamic_cast<TznImageShape*>(page->GetChildObj(1));
  ASSERT_NE(cropped, nullptr);
  EXPECT_NE(cropped, image);
  EXPECT_EQ(cropped->GetImageSize().X, 5);
  Undo();
  // Undo brings back the very same object, not an equal copy.
  EXPECT_EQ(page->GetChildObj(1), image);
  EXPECT_EQ(page->GetChildCount(), 2);

  EXPECT_STREQ(ImageEditCaption(TImageEditMode::Blur), "Edit Image");
  EXPECT_STREQ(ImageEditorHelpName(TImageEditMode::Resample), "ResampleImage");
}

TEST_F(ImageEditCommands, CancelOrNoImageMakesNoStep) {
  TNamedLink* other = Add("a");
  TznImageShape* image = AddPicture();
  // The selection holds no image, so the command must give up before it asks the dialogs; the
  // empty mode list shows that.
  Select({other});
  EXPECT_FALSE(EditSelectedImage(doc.get(), dialogs, TImageEditMode::Adjust));
  EXPECT_TRUE(dialogs.Modes.empty()) << "no dialog without an image";
  Select({image});
  dialogs.Accept = false;
  EXPECT_FALSE(EditSelectedImage(doc.get(), dialogs, TImageEditMode::Adjust));
  EXPECT_FALSE(EditSelectedMask(doc.get(), dialogs));
  EXPECT_EQ(page->GetChildObj(1), image);
}

TEST_F(ImageEditCommands, EditedMaskReplacesTheImage) {
  TznImageShape* image = AddPicture();
  Select({image});
  TRef<TznUndo_LinkChange> step = EditSelectedMask(doc.get(), dialogs);
  ASSERT_TRUE(step);
  EXPECT_EQ(step->GetCaption(), "Edit Mask");
  ASSERT_TRUE(Run(step));
  auto* masked = dynamic_cast<TznImageShape*>(page->GetChildObj(0));
  ASSERT_NE(masked, nullptr);
  EXPECT_NE(masked->GetMaskData(), nullptr);
  // The edit produced a new object and left the original without a mask, so undo has an unchanged
  // image to put back.
  EXPECT_EQ(image->GetMaskData(), nullptr);
}

TEST_F(ImageEditCommands, ConversionReplacesTheSelectionByOneImageLastOnThePage) {
  // The lock exists before the conversion and is freed once the last conversion has returned.
  CreateDocumentLock();
  TNamedLink* a = Add("a");
  TznImageShape* image = AddPicture();
  Add("b");
  // Of the children a, image and b, the first two are selected. Both go, though only the image
  // draws, and the new bitmap follows b, which leaves two children.
  Select({a, image});
  EXPECT_EQ(SelectedDrawables(doc.get()).size(), 1u) << "the named links do not draw";
  TRef<TznUndo_LinkChange> step = ConvertSelectionToBitmap(doc.get(), page, {true, 0xFFFFFFFF, 1}, 1);
  ASSERT_TRUE(step);
  EXPECT_EQ(step->GetCaption(), "Convert to Bitmap");
  ASSERT_TRUE(Run(step));
  EXPECT_EQ(page->GetChildCount(), 2);
  EXPECT_EQ(Tree().substr(0, 1), "b");
  auto* converted = dynamic_cast<TznImageShape*>(page->GetChildObj(1));
  ASSERT_NE(converted, nullptr);
  // As wide as the source picture, 6 pixels.
  EXPECT_EQ(converted->GetImageSize().X, 6);
  Undo();
  EXPECT_EQ(page->GetChildCount(), 3);
  // The image is back between a and b, not at the end.
  EXPECT_EQ(page->GetChildObj(1), image);
  // With only a named link selected there is nothing to draw, so no step is made and the link
  // stays.
  Select({a});
  EXPECT_FALSE(ConvertSelectionToBitmap(doc.get(), page, {}, 1)) << "nothing that draws";
  FreeDocumentLock();
}

}  // namespace
}  // namespace zn::test
