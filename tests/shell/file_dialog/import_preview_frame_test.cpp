// The import dialog's preview frame: labels of the selected file, the
// preview made only for the last of quick changes, and the checkerboard for
// folders, missing files and failing previews.
#include "shell/file_dialog/import_preview_frame.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include <stdexcept>
#include <string>
#include <vector>

#include "support/temp_folder.h"

namespace zn::test {
namespace {

// Gives each test two clip files and a preview function that notes which files it was asked for.
// The tests judge the frame by that list as well as by what it shows, since a needless load would
// not be visible in the picture.
class ImportPreviewFrame : public ::testing::Test {
 protected:
  ImportPreviewFrame() {
    // 12345 bytes divided by 1048576 is 0.0118, which the size label shows as 0.01 Mb.
    WriteTextFile(folder / "a.zclip", std::string(12345, 'x'));
    WriteTextFile(folder / "b.zclip", "bytes");
  }
  // The returned function holds this, so a frame using it must not outlive the fixture. Info may
  // be unset and is tested before the call.
  TImportPreview Recording() {
    return [this](const TPreviewRequest& request) {
      asked.push_back(request.FileName);
      if (request.Info) request.Info("10 x 20 mm", "clip art", "2 paths");
      auto bitmap = std::make_unique<TBitmap32>(request.Width, request.Height);
      bitmap->Clear(0xFF00FF00);
      return bitmap;
    };
  }
  // Runs the event loop until the frame has loaded, but for five seconds at most, so a load that
  // never comes fails the later checks instead of hanging the test.
  static void WaitUntilLoaded(const TImportFileFrame& frame) {
    QElapsedTimer clock;
    clock.start();
    while (frame.Waiting() && clock.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  QString Path(const char* name) { return QString::fromStdString(folder / name); }

  TTempFolder folder;
  std::vector<std::string> asked;
};

TEST_F(ImportPreviewFrame, QuickChangesLoadOnlyTheLastFile) {
  TImportFileFrame frame(Recording(), nullptr);
  frame.ShowFile(Path("a.zclip"));
  EXPECT_EQ(frame.NameText(), "a.zclip");
  EXPECT_EQ(frame.SizeText(), "0.01 Mb (12345 bytes)");
  EXPECT_EQ(frame.InfoText(0), "Loading preview..");
  // No events are processed between the two calls, so the first load is still pending when the
  // second replaces it.
  frame.ShowFile(Path("b.zclip"));
  WaitUntilLoaded(frame);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0], folder / "b.zclip");
  EXPECT_EQ(frame.InfoText(2), "2 paths");
  EXPECT_EQ(frame.Preview().pixel(5, 5), 0xFF00FF00u);
  frame.ShowFile(Path("b.zclip"));
  EXPECT_FALSE(frame.Waiting()) << "the file shown again changes nothing";
}

TEST_F(ImportPreviewFrame, FoldersMissingFilesAndFailingPreviewsShowTheCheckerboard) {
  TImportFileFrame frame(Recording(), nullptr);
  const QImage blank = frame.Preview();
  for (const QString& name : {QString::fromStdString(folder.Path()), Path("missing.zclip")}) {
    frame.ShowFile(name);
    EXPECT_TRUE(frame.NameText().isEmpty());
    EXPECT_TRUE(frame.SizeText().isEmpty());
    // Calling the load directly skips the delay.
    frame.LoadPreview();
    EXPECT_EQ(frame.Preview(), blank);
  }
  EXPECT_TRUE(asked.empty());

  TImportFileFrame failing([](const TPreviewRequest&) -> std::unique_ptr<TBitmap32> { throw std::runtime_error("bad"); },
                           nullptr);
  failing.ShowFile(Path("a.zclip"));
  // The exception must stay inside LoadPreview, or it would end the test here.
  failing.LoadPreview();
  EXPECT_EQ(failing.Preview(), blank);
}

}  // namespace
}  // namespace zn::test
