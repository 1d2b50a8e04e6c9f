// The user's roads of pictures through the real main window: a page scanned
// from a scanner and put down on the page; a picture with transparency
// pasted from the clipboard and cut around what it shows (Create
// Outline/Cut-Contour with its auto-traced contour, then Contour Cut); a
// picture bent by an envelope warp.
#include <QApplication>
#include <QClipboard>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <cmath>
#include <filesystem>
#include <functional>

#include <gtest/gtest.h>

#include "app/doc_window/doc_window.h"
#include "app/image_commands/image_source_commands.h"
#include "app/placement/warp_command.h"
#include "controls/curve_frames/outline_contour_frame.h"
#include "controls/image_editor/image_editor_form.h"
#include "document/fill_source.h"
#include "drawing/view/view_box_ex.h"
#include "drawing/view/view_window.h"
#include "editing/curve_actions/curve_action_ids.h"
#include "effects/warp/warp_group.h"
#include "foundation/commands/property_orical.h"
#include "foundation/data/data_values.h"
#include "foundation/stream/file_read_stream.h"
#include "geometry/matrix_obj.h"
#include "geometry/warp/warp_chain.h"
#include "images/edit/convert_to_bitmap.h"
#include "images/zn_image_shape.h"
#include "output/cutting/cut_spool_file.h"
#include "shell/main_form.h"
#include "shell/shell_context.h"
#include "shell/startup_registrations.h"
#include "support/sane_test_backend.h"
#include "main_window_road.h"

namespace zn {
namespace {

constexpr int32_t kPasteMode = 5;
constexpr int32_t kSpoolFolderPath = 17;

// The outline frame inside a dialog. The frame is no Q_OBJECT of its own,
// so findChild would take any widget of its base class for it.
TOutlineContourFrame* OutlineFrameIn(QWidget* window) {
  for (QWidget* child : window->findChildren<QWidget*>())
    if (auto* frame = dynamic_cast<TOutlineContourFrame*>(child)) return frame;
  return nullptr;
}

class ImageRoads : public test::TMainWindowRoad {
 protected:
  // The roads answer the program's own message boxes and dialogs.
  void Start() {
    ASSERT_NO_FATAL_FAILURE(TMainWindowRoad::Start(TDialogs::Real));
    window_ = form_->findChild<TZnDocWindow*>();
    ASSERT_NE(window_, nullptr);
  }

  int32_t EditMode() const { return editor_->State().GetActiveEditMode()->GetModeID(); }

  // The paste mode puts its object down where the view is clicked: here
  // on the page, 60 mm in from its top left corner, since a contour cut
  // cuts what lies on the page.
  TznImageShape* PutDownPasted() {
    EXPECT_EQ(EditMode(), kPasteMode);
    return dynamic_cast<TznImageShape*>(TMainWindowRoad::PutDownPasted({60, 60}));
  }

  TZnDocWindow* window_ = nullptr;
};

TEST_F(ImageRoads, AScannedPageIsPutDownAsAnImage) {
  test::TSaneTestBackend backend({"mode Color", "test-picture \"Color pattern\""});
  if (TRawImageLoader::ListScanners().empty()) GTEST_SKIP() << test::TSaneTestBackend::kUnavailable;
  ASSERT_NO_FATAL_FAILURE(Start());
  ASSERT_TRUE(Run(kActScanImage));
  TznImageShape* image = PutDownPasted();
  ASSERT_NE(image, nullptr);
  // 20 x 10 mm scanned at 300 dots per inch, in colour, placed at 96.
  EXPECT_NEAR(image->GetImageData()->GetWidth(), 236, 2);
  EXPECT_EQ(image->GetImageData()->GetFormat(), kImageRGB24);
  EXPECT_EQ(image->GetMaskData(), nullptr);
  const TRect2D bounds = image->GetBounds(nullptr);
  EXPECT_NEAR(bounds.Right - bounds.Left, 236 * 25.4 / 96, 1);
}

// A red disc on a transparent square: what shows is the disc.
QImage DiscPicture() {
  QImage picture(200, 200, QImage::Format_ARGB32);
  picture.fill(Qt::transparent);
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 200; ++x)
      if (std::hypot(x - 99.5, y - 99.5) < 60) picture.setPixel(x, y, qRgb(220, 30, 30));
  return picture;
}

TEST_F(ImageRoads, APastedPictureIsCutAroundWhatItShows) {
  ASSERT_NO_FATAL_FAILURE(Start());
  QGuiApplication::clipboard()->setImage(DiscPicture());
  ASSERT_TRUE(Run(kActPasteImage));
  TznImageShape* image = PutDownPasted();
  ASSERT_NE(image, nullptr);
  ASSERT_NE(image->GetMaskData(), nullptr) << "the picture keeps its transparency";
  Select({image});

  // Create Outline/Cut-Contour: yes to the images' traced contours, a 1 mm
  // outline, Accept.
  bool tracedAsked = false;
  test::TModalAnswers answers({
      [&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        if (!box || !box->text().startsWith("Images detected")) return false;
        tracedAsked = true;
        return test::ClickButton(box, "Yes");
      },
      [&](QWidget* w) {
        TOutlineContourFrame* frame = OutlineFrameIn(w);
        if (!frame || !frame->Model().AutoTraceImages) return false;
        frame->SetData(TDataFloat(kOutlineAbsolute, 1.0f));
        return test::ClickButton(w, "Accept");
      },
      // The cut spooler does not run here; its warning is put aside.
      [](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        return box && test::ClickButton(box, "OK");
      },
  });
  const int32_t before = Page()->GetChildCount();
  ASSERT_TRUE(Run(kActionContourOutline));
  EXPECT_TRUE(tracedAsked);
  ASSERT_EQ(Page()->GetChildCount(), before + 1) << "the contour joins the page";

  const std::filesystem::path spool = context_->Paths.GetSysPath(kSpoolFolderPath);
  std::filesystem::remove_all(spool);
  ASSERT_TRUE(Run(kActionContourCutPage));
  std::vector<std::filesystem::path> files;
  if (std::filesystem::exists(spool))
    for (const auto& entry : std::filesystem::directory_iterator(spool))
      if (entry.path().extension() == ".Cut") files.push_back(entry.path());
  ASSERT_EQ(files.size(), 1u) << "one spool file for the page";
  TFileReadStream stream(files[0].string());
  const TCutfileContents cut = ReadCutfile(stream);
  ASSERT_FALSE(cut.Records.empty());
  const TRect2D path = cut.Header.PathBounds;
  // The disc is 120 pixels wide, 31.75 mm at 96 pixels per inch, and the
  // outline 1 mm off it all round; the picture itself is 52.9 mm wide.
  const float mm = 25.4f / 96;
  EXPECT_NEAR(path.Right - path.Left, 120 * mm + 2, 1.5f);
  EXPECT_NEAR(path.Bottom - path.Top, 120 * mm + 2, 1.5f);
}

// A fresh flag is flat until its nodes are dragged; the circle bends at once.
TEST_F(ImageRoads, AWarpedPictureIsDrawnBent) {
  ASSERT_NO_FATAL_FAILURE(Start());
  // Four by four blocks of distinct colours, 20 pixels each.
  QImage picture(80, 80, QImage::Format_RGB32);
  const auto blockColour = [](int i, int j) { return qRgb(40 + 60 * i, 40 + 60 * j, 200); };
  for (int y = 0; y < 80; ++y)
    for (int x = 0; x < 80; ++x) picture.setPixel(x, y, blockColour(x / 20, y / 20));
  QGuiApplication::clipboard()->setImage(picture);
  ASSERT_TRUE(Run(kActPasteImage));
  TznImageShape* placed = PutDownPasted();
  ASSERT_NE(placed, nullptr);
  Select({placed});
  ASSERT_TRUE(editor_->ExecuteData(TDataInt(kPropWarpSelected, 1)));  // Envelope Warp > Circle
  Settle();
  auto* group = dynamic_cast<TznWarpGroup*>(Page()->GetChildObj(Page()->GetChildCount() - 1));
  ASSERT_NE(group, nullptr);
  auto* image = dynamic_cast<TznImageShape*>(group->GetChildObj(0));
  ASSERT_NE(image, nullptr);
  const TRef<TWarpChain> chain = BuildWarpChain(image);
  ASSERT_TRUE(chain);

  const TRect2D bounds = RectInflate(group->GetBounds(nullptr), 2);
  TBitmap32 drawn(400, 400);
  drawn.Clear(0);
  TAffineMatrix toPixels;
  AffineRectToRect(bounds, {0, 0, 400, 400}, toPixels);
  DrawObjectsToBitmap({TRef<IInterface>(static_cast<IznLinkObj*>(group))}, drawn, toPixels);

  // Each block's centre lies where the warp takes it, in the block's colour.
  float largestShift = 0;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      SCOPED_TRACE(std::to_string(i) + "," + std::to_string(j));
      const TPoint2D flat = AffineTransformPt(image->GetPicData().GetPlacement(), {20.f * i + 10, 20.f * j + 10});
      TPoint2D bent;
      chain->MapPointChain(flat, bent);
      const TPoint2D at = AffineTransformPt(toPixels, bent);
      const TPoint2D unbent = AffineTransformPt(toPixels, flat);
      largestShift = std::max(largestShift, std::hypot(at.X - unbent.X, at.Y - unbent.Y));
      const TColor32 c = drawn.Pixel(int32_t(at.X), int32_t(at.Y));
      const QRgb want = blockColour(i, j);
      EXPECT_NEAR(RedComponent(c), qRed(want), 12);
      EXPECT_NEAR(GreenComponent(c), qGreen(want), 12);
      EXPECT_NEAR(BlueComponent(c), qBlue(want), 12);
    }
  EXPECT_GT(largestShift, 5) << "the circle bends the picture";
}

}  // namespace
}  // namespace zn
