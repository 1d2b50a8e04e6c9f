/*
 * Checks how a picture file becomes a bitmap through the two loaders, one giving a Qt image and
 * one a 32-bit bitmap. A name without a file gives a null result, while a file that exists but
 * can't be decoded raises an exception. Each test writes its own files into the fixture's
 * temporary folder. A progress log bound as the event handler records what the loader reports on
 * the way.
 */
#include "drawing/picture_loader.h"

#include <gtest/gtest.h>

#include <QImage>

#include "support/temp_folder.h"

namespace zn {
namespace {

// Keeps the calls in two parallel vectors: entry i of each belongs to the same call. The message
// text is dropped.
class TProgressLog {
 public:
  void Progress(TProgressStage stage, uint8_t percent, const std::string&) {
    stages.push_back(stage);
    percents.push_back(percent);
  }
  std::vector<TProgressStage> stages;
  std::vector<uint8_t> percents;
};

struct PictureLoaderTest : ::testing::Test {
  test::TTempFolder folder;
};

TEST_F(PictureLoaderTest, EmptyOrMissingNamesGiveNothing) {
  TProgressLog log;
  const auto progress = TProgressEvent::Bind<&TProgressLog::Progress>(&log);
  EXPECT_TRUE(LoadPictureAsBitmap("", progress).isNull());
  EXPECT_TRUE(LoadPictureAsBitmap(folder / "missing.png", progress).isNull());
  EXPECT_EQ(LoadPictureAsBitmap32("", progress), nullptr);
  EXPECT_EQ(LoadPictureAsBitmap32(folder / "missing.png", progress), nullptr);
  EXPECT_EQ(LoadPictureAsBitmap32(folder.Path(), progress), nullptr);  // a folder is no picture file
  // The log was bound in every call above, so a name that leads to no file must not report even
  // the starting stage.
  EXPECT_TRUE(log.stages.empty());
}

TEST_F(PictureLoaderTest, PictureWithAlphaIsBlendedOneWithoutIsOpaque) {
  QImage transparent(3, 2, QImage::Format_ARGB32);
  transparent.fill(0x80123456);
  // One opaque pixel among half-transparent ones shows that alpha is kept per pixel.
  transparent.setPixel(2, 1, 0xFFABCDEF);
  ASSERT_TRUE(transparent.save(QString::fromStdString(folder / "alpha.png")));
  QImage opaque(5, 4, QImage::Format_RGB32);
  opaque.fill(0xFF00FF00);
  ASSERT_TRUE(opaque.save(QString::fromStdString(folder / "photo.jpg"), "JPG", 100));

  TProgressLog log;
  const auto withAlpha =
      LoadPictureAsBitmap32(folder / "alpha.png", TProgressEvent::Bind<&TProgressLog::Progress>(&log));
  ASSERT_NE(withAlpha, nullptr);
  EXPECT_EQ(withAlpha->Width(), 3);
  EXPECT_EQ(withAlpha->Height(), 2);
  EXPECT_EQ(withAlpha->Pixel(0, 0), 0x80123456u);
  EXPECT_EQ(withAlpha->Pixel(2, 1), 0xFFABCDEFu);
  EXPECT_EQ(withAlpha->DrawMode(), dmBlend);
  EXPECT_EQ(log.stages, (std::vector<TProgressStage>{psStarting, psEnding}));
  EXPECT_EQ(log.percents, (std::vector<uint8_t>{0, 100}));

  const auto photo = LoadPictureAsBitmap32(folder / "photo.jpg");
  ASSERT_NE(photo, nullptr);
  EXPECT_EQ(photo->Width(), 5);
  EXPECT_EQ(photo->DrawMode(), dmOpaque);
  // Shifting by 24 leaves the alpha byte. JPEG is lossy, so the green itself isn't compared.
  EXPECT_EQ(photo->Pixel(2, 2) >> 24, 0xFFu);
  EXPECT_EQ(LoadPictureAsBitmap(folder / "photo.jpg").size(), QSize(5, 4));
}

TEST_F(PictureLoaderTest, UnreadableFilesRaiseInvalidGraphic) {
  test::WriteTextFile(folder / "notes.png", "this is not a picture");
  test::WriteTextFile(folder / "notes.xyz", "neither is this");
  QImage image(40, 40, QImage::Format_RGB32);
  image.fill(0xFF336699);
  ASSERT_TRUE(image.save(QString::fromStdString(folder / "cut.png")));
  // A PNG's signature and header chunk take 8 + 25 = 33 bytes, so 30 bytes end inside the header
  // chunk and no pixel data is left.
  std::filesystem::resize_file(folder / "cut.png", 30);
  for (const char* name : {"notes.png", "notes.xyz", "cut.png"})
    EXPECT_THROW(LoadPictureAsBitmap32(folder / name), EInvalidGraphic) << name;
}

}  // namespace
}  // namespace zn
