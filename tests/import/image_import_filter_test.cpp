// The bitmap filter: its dialog lines, which files it takes, and images
// placed at 96 pixels per inch, and previews of image files.
#include "import/bitmap/image_import_filter.h"

#include <gtest/gtest.h>

#include <QImage>
#include <new>

#include "fake_import_host.h"
#include "foundation/bitmap/bitmap_pixel_ops.h"
#include "import/filters/generic_clip_filter.h"
#include "import/filters/standard_filters.h"
#include "images/zn_image_shape.h"
#include "support/temp_folder.h"

namespace zn::test {
namespace {

// A new QImage has undefined pixels, so it is filled before use. Tests that need transparency pass
// a format with an alpha channel, as the default has none.
QImage Filled(int w, int h, QColor color, QImage::Format format = QImage::Format_RGB32) {
  QImage image(w, h, format);
  image.fill(color);
  return image;
}

// Saves Image in Folder under Name (its extension gives the format).
std::string Saved(const TTempFolder& folder, const std::string& name, const QImage& image) {
  // The data are written as PNG by the explicit format argument, whatever the name looks like. A
  // failed save is reported with EXPECT because ASSERT can't be used in a function that returns a
  // value.
  const std::string file = folder / name;
  EXPECT_TRUE(image.save(QString::fromStdString(file), "PNG"));
  return file;
}

TEST(ImageImportFilterTest, OffersItsLinesAndAGroupWithRepeatedPatterns) {
  // No handler is needed, as nothing is imported here.
  const auto filter = MakeRef<TImageImportFilter>(nullptr);
  EXPECT_EQ(filter->GetID(), kImageFilterID);
  EXPECT_TRUE(filter->IsForeignFormat());
  EXPECT_TRUE(filter->HasGroupFilter());
  const TStringList lines = *filter->GetFilterLines();
  ASSERT_EQ(lines.size(), 23u);
  EXPECT_EQ(lines.front(), "AVI - Video for Windows|*.avi");
  EXPECT_EQ(lines.back(), "WMV - Windows Media Video|*.wmv");
  const std::string group = filter->GetGroupFilter();
  // Searching backwards from position 0 can match at the start alone, so this checks the prefix.
  EXPECT_EQ(group.rfind("All Image formats|*.avi;*.bmp;*.dib;*.rle;*.crw;", 0), 0u);
  // Some patterns belong to several lines, and the group joins the lines without removing
  // duplicates. The second search starts one character after the first hit and must find another.
  for (const char* twice : {"*.dib;", "*.rle;", "*.fax;", "*.pgm;", "*.ppm;"}) {
    const size_t first = group.find(twice);
    EXPECT_NE(group.find(twice, first + 1), std::string::npos) << twice;
  }
  EXPECT_TRUE(group.ends_with(";*.wbmp;*.wmv"));
}

// The extension has to match a pattern in full: "a.jp" is too short and "a.jpgx" too long. The dot
// in "dir.v2/scan.tiff" belongs to the folder and must not be taken for the start of the
// extension.
TEST(ImageImportFilterTest, AcceptsWholePatternsWhateverTheCase) {
  const auto filter = MakeRef<TImageImportFilter>(nullptr);
  struct Case {
    const char* name;
    bool accepted;
  };
  for (const Case& c : {Case{"photo.JPG", true}, Case{"dir.v2/scan.tiff", true}, Case{"a.Png", true},
                        Case{"noextension", false}, Case{"", false}, Case{"a.jp", false}, Case{"a.jpgx", false},
                        Case{"a.", false}})
    EXPECT_EQ(filter->AcceptsFile(c.name), c.accepted) << c.name;
}

// The filter passes the name on unchanged and once; loading and placing are left to the handler,
// so "a.png" needn't exist.
TEST(ImageImportFilterTest, ImportHandsTheFileToItsHandler) {
  std::vector<std::string> handled;
  const auto filter = MakeRef<TImageImportFilter>([&](const std::string& name) { handled.push_back(name); });
  filter->ImportFile("a.png");
  EXPECT_EQ(handled, std::vector<std::string>{"a.png"});
}

// Three imports run through one handler and one host, so the counts add up: the later steps expect
// Placed to stay at 1.
TEST(ImageImportFilterTest, PlacesAnImageObjectAtNinetySixPixelsAnInch) {
  TTempFolder folder;
  const std::string file = Saved(folder, "logo.png", Filled(20, 10, Qt::red));
  TFakeImportHost host;
  const TImageImportHandler handler = MakeImageImportHandler(&host);

  handler(file);
  ASSERT_EQ(host.Placed.size(), 1u);
  const TClipboardObject& bundle = *host.Placed[0];
  EXPECT_TRUE(bundle.Place);
  EXPECT_EQ(bundle.Caption, "Image \"logo.png\" (20 x 10)");
  ASSERT_EQ(bundle.GetObjectCount(), 1);
  auto* image = dynamic_cast<TznImageShape*>(bundle.GetObject(0));
  ASSERT_TRUE(image);
  const TAffineMatrix placement = image->GetPicData().GetPlacement();
  // M11 and M22 are millimetres per pixel, 25.4 / 96, which makes 20 x 10 pixels about 5.29 x 2.65
  // mm.
  EXPECT_FLOAT_EQ(placement.M11 * 20, 20 * 25.4f / 96);
  EXPECT_FLOAT_EQ(placement.M22 * 10, 10 * 25.4f / 96);
  // The host adds 1 for busy and takes 1 away for idle, so 0 means that the calls were balanced.
  EXPECT_EQ(host.BusyCalls, 0);

  // A damaged file: a warning, nothing placed.
  WriteTextFile(folder / "bad.png", "not a picture");
  handler(folder / "bad.png");
  EXPECT_EQ(host.Placed.size(), 1u);
  ASSERT_EQ(host.Warnings.size(), 1u);
  EXPECT_NE(host.Warnings[0].find("File not recognized!"), std::string::npos);
  // No active document: nothing at all.
  host.ActiveDocument = false;
  handler(file);
  EXPECT_EQ(host.Placed.size(), 1u);
}

TEST(ImageImportFilterTest, ALoaderThatThrowsLeavesNoHourglassAndWarns) {
  TFakeImportHost host;
  int busyWhileLoading = 0;
  // The second argument replaces the loader, so no file is read. Inside it BusyCalls is 1, which
  // shows that the hourglass is up before loading starts; the 0 afterwards shows that it is taken
  // down even when an exception passes through.
  const TImageImportHandler handler =
      MakeImageImportHandler(&host, [&](const std::string&, std::string&) -> TRef<TznImageShape> {
        busyWhileLoading = host.BusyCalls;
        throw std::bad_alloc();
      });
  handler("huge.tif");
  EXPECT_EQ(busyWhileLoading, 1);
  EXPECT_EQ(host.BusyCalls, 0);
  EXPECT_TRUE(host.Placed.empty());
  ASSERT_EQ(host.Warnings.size(), 1u);
  // Running out of memory gives the same warning as a file that can't be recognised, and the
  // exception doesn't reach the caller.
  EXPECT_EQ(host.Warnings[0], FileNotRecognizedText("huge.tif"));
}

TEST(ImageImportFilterTest, TheRegistryPicksItForImagesBeforeTheVectorFilters) {
  TFakeImportHost host;
  TImportFilterReg registry(&host, {});
  RegisterImageImportFilter(registry, &host);
  // ASSERT stops the test before the next line would use a null filter.
  ASSERT_TRUE(registry.FindFilterByFile("scan.TIF"));
  EXPECT_EQ(registry.FindFilterByFile("scan.TIF")->GetID(), kImageFilterID);
  EXPECT_FALSE(registry.FindFilterByFile("drawing.dxf"));
  // The expected position is the length of the two general lines and the bar between them, so the
  // image group has to follow them directly.
  EXPECT_EQ(registry.GetFilterString(true).find("|All Image formats|*.avi;"),
            std::string(kAllFilesLine).size() + 1 + std::string(kAllGraphicFilesLine).size());
}

TEST(ImageImportFilterTest, ImagesArePickedInTheImageListVectorsInThePlainDialog) {
  TFakeImportHost host;
  TImportFilterReg registry(&host, {});
  RegisterImageImportFilter(registry, &host);
  RegisterStandardFilters(registry, &host);
  // Both dialogs of the fake host take their answers from this queue, so the order must match the
  // two SelectFile calls.
  host.Answers = {"/pictures/a.png", "/drawings/b.dxf"};
  EXPECT_EQ(registry.SelectFile(kImageFilterID, "/pictures"), "/pictures/a.png");
  EXPECT_EQ(host.ListModes, std::vector<int32_t>{6});
  EXPECT_EQ(host.Filters.at(0).rfind("All Image formats|", 0), 0u);
  EXPECT_EQ(registry.SelectFile(kDxfFilterID, "/drawings"), "/drawings/b.dxf");
  EXPECT_EQ(host.ListModes.size(), 1u) << "the plain dialog";
  // The fake list dialog also runs the plain one, so Titles counts both dialogs while ListModes
  // counts the list alone.
  EXPECT_EQ(host.Titles.size(), 2u);
}

// Keeps what the preview reports. Calls is separate from Lines because a report of three empty
// lines would otherwise look like no report.
struct TPreviewInfo {
  std::vector<std::string> Lines;
  int Calls = 0;
};

// The callback holds info by reference, so info must outlive the request. The default size of 220
// x 100 is the basis for the pixel positions checked below.
TPreviewRequest PreviewOf(const std::string& file, TPreviewInfo& info, int32_t width = 220, int32_t height = 100) {
  TPreviewRequest request{file, width, height, {}, {}};
  request.Info = [&info](const std::string& a, const std::string& b, const std::string& c) {
    info.Lines = {a, b, c};
    ++info.Calls;
  };
  return request;
}

TEST(ImageImportFilterTest, PreviewEnlargesSmallPicturesPixelForPixel) {
  TTempFolder folder;
  // 16 x 16 blue with one red pixel at the top left.
  QImage icon = Filled(16, 16, Qt::blue);
  icon.setPixel(0, 0, qRgb(255, 0, 0));
  const std::string file = Saved(folder, "icon.PNG", icon);
  const auto filter = MakeRef<TImageImportFilter>(nullptr);
  TPreviewInfo info;
  const auto preview = filter->MakePreview(PreviewOf(file, info));
  ASSERT_TRUE(preview);
  ASSERT_EQ(preview->Width(), 220);
  // The format is named after the extension as written: "PNG image" for icon.PNG here, "png image"
  // for photo.png in the next test.
  EXPECT_EQ(info.Lines, (std::vector<std::string>{"16 x 16 pixels", "PNG image", ""}));
  // The factor is min(80 / 16, 200 / 16) = 5: an 80 x 80 square at (70, 10),
  // the red pixel a 5 x 5 block.
  EXPECT_EQ(preview->Pixel(70, 10), Color32(255, 0, 0));
  // The last pixel of the red block, 70 + 5 - 1 across and 10 + 5 - 1 down. One step further right
  // belongs to the next source pixel, and (149, 89) is the last pixel of the square.
  EXPECT_EQ(preview->Pixel(74, 14), Color32(255, 0, 0));
  EXPECT_EQ(preview->Pixel(75, 14), Color32(0, 0, 255));
  EXPECT_EQ(preview->Pixel(149, 89), Color32(0, 0, 255));
  // Outside the picture the checkerboard shows; its colour has changed by x = 8.
  EXPECT_EQ(preview->Pixel(0, 0), kCheckerColors[1]);
  EXPECT_EQ(preview->Pixel(8, 0), kCheckerColors[0]);
  // The picture ends at x = 149, so both points lie outside it in the same column, one beside the
  // picture and one above it.
  EXPECT_NE(preview->Pixel(152, 50), preview->Pixel(152, 0)) << "the shadow right of the picture";
}

TEST(ImageImportFilterTest, PreviewTellsAboutAlphaAndFailsQuietly) {
  TTempFolder folder;
  const std::string file = Saved(folder, "photo.png", Filled(400, 300, QColor(0, 128, 0, 100), QImage::Format_ARGB32));
  const auto filter = MakeRef<TImageImportFilter>(nullptr);
  TPreviewInfo info;
  ASSERT_TRUE(filter->MakePreview(PreviewOf(file, info)));
  EXPECT_EQ(info.Lines, (std::vector<std::string>{"400 x 300 pixels", "png image", "*Has Alpha Channel"}));

  // Clears the lines and the counter of the successful preview, so that Calls at 0 covers both
  // failures: a missing file and an unreadable one return nothing and report nothing.
  info = {};
  EXPECT_FALSE(filter->MakePreview(PreviewOf(folder / "missing.png", info)));
  WriteTextFile(folder / "bad.png", "no picture");
  EXPECT_FALSE(filter->MakePreview(PreviewOf(folder / "bad.png", info)));
  EXPECT_EQ(info.Calls, 0);
}

TEST(ImageImportFilterTest, TheRegistryAsksTheFilterOfTheDialogOrOfTheFile) {
  TTempFolder folder;
  const std::string file = Saved(folder, "a.png", Filled(8, 8, Qt::white));
  TFakeImportHost host;
  TImportFilterReg registry(&host, {});
  RegisterImageImportFilter(registry, &host);
  RegisterStandardFilters(registry, &host);
  TPreviewInfo info;
  EXPECT_TRUE(registry.MakePreview(PreviewOf(file, info)));
  // A vector filter's preview clears the info lines and shows nothing.
  info.Lines = {"old"};
  EXPECT_FALSE(registry.MakePreview(PreviewOf(folder / "b.dxf", info)));
  EXPECT_EQ(info.Lines, (std::vector<std::string>{"", "", ""}));
  // No filter takes this extension, so the registry has none to ask and returns no preview.
  EXPECT_FALSE(registry.MakePreview(PreviewOf(folder / "c.unknown", info)));
}

}  // namespace
}  // namespace zn::test
