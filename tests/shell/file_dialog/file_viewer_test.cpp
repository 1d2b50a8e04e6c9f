/*
 * Covers how a file becomes a kind and then a thumbnail, from the extension lookup through the
 * readers for older files and documents to the framed picture given by the viewer. BmpBytes makes
 * valid bitmaps through Qt, OlderPreviewBmp writes headers by hand so that they can promise more
 * than they hold, and OlderFile wraps either one in the older layout. The document tests start
 * from a sample file and change single bytes of a copy, so they depend on that sample being
 * present.
 */
#include "shell/file_dialog/file_viewer.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>

#include "clip_art_bytes.h"
#include "support/temp_folder.h"
#include "support/test_data_dir.h"

namespace zn {
namespace {

using test::ReadTextFile;
using test::TTempFolder;
using test::WriteTextFile;

const std::string kSample = zn::test::TestDataDir() + "/../../data/samples/sign_sample.zDoc";

// The format is 32-bit RGB without alpha, and solid blue is read back as 0xFF0000FF.
std::string BmpBytes(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(Qt::blue);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "BMP");
  return bytes.toStdString();
}

// The layout is two leading bytes, a four-byte little-endian length and then the bitmap. The
// length is a separate argument so that a test can state one that disagrees with the bytes that
// follow.
std::string OlderFile(int32_t storedLength, const std::string& bitmap) {
  std::string bytes(2, '\x01');
  test::PutLE(bytes, uint32_t(storedLength), 4);
  return bytes + bitmap;
}

TEST(FileViewer, KindsFollowTheExtensionTable) {
  TTempFolder folder;
  const TStandardFileViewer viewer;
  struct Case {
    const char* Name;
    int32_t Kind;
  } cases[] = {{"a.zDoc", fkDocument}, {"a.~zlogo", fkDocument}, {"a.BAK", fkOlder}, {"a.zclip", fkClipArt},
               {"a.jpeg", fkImage},    {"a.ico", fkImage},       {"a.txt", fkOther}, {"noext", fkOther}};
  for (const Case& c : cases) {
    // The content is the same in each file, so the kind can only come from the name.
    WriteTextFile(folder / c.Name, "x");
    EXPECT_EQ(viewer.GetFileKind(folder / c.Name), c.Kind) << c.Name;
  }
  // A missing file gives fkMissing even though its extension is a known one.
  EXPECT_EQ(viewer.GetFileKind(folder / "missing.zDoc"), fkMissing);
}

TEST(FileViewer, OlderFilePreviewNeedsALengthWithinItsLimit) {
  const std::string bitmap = BmpBytes(10, 6);
  const std::unique_ptr<TBitmap32> read = ReadOldFileThumbnail(OlderFile(int32_t(bitmap.size()), bitmap));
  ASSERT_TRUE(read);
  EXPECT_EQ(read->Width(), 10);
  EXPECT_EQ(read->Pixel(3, 3), 0xFF0000FFu);
  // These are one byte over the limit, a negative length, zero, and one byte more than the file
  // holds.
  for (int32_t length : {kMaxOlderPreviewBytes + 1, -1, 0, int32_t(bitmap.size()) + 1})
    EXPECT_EQ(ReadOldFileThumbnail(OlderFile(length, bitmap)), nullptr) << length;
  // A single byte is too short to hold even the length field.
  EXPECT_EQ(ReadOldFileThumbnail("\x01"), nullptr);
}

// A Windows bitmap file of the given header fields: file header, 40-byte
// info header, a grey colour table of Colours entries, then Pixels.
std::string OlderPreviewBmp(int32_t width, int32_t height, uint16_t bitCount, uint32_t compression, int colours,
                            const std::string& pixels) {
  std::string bytes = "BM";
  // The pixels start after the 14-byte file header, the 40-byte info header and four bytes for
  // each colour. With 256 colours that is 54 + 1024 = 1078.
  const uint32_t pixelsAt = 54 + 4 * uint32_t(colours);
  // Thirteen four-byte values follow the two letters, which makes 2 + 52 = 54 bytes. The plane
  // count 1 and the bit count are two 16-bit fields packed into one value, with the bit count in
  // the upper half.
  for (uint32_t v : {54 + 4 * uint32_t(colours) + uint32_t(pixels.size()), 0u, pixelsAt, 40u, uint32_t(width),
                     uint32_t(height), 1u | uint32_t(bitCount) << 16, compression, 0u, 0u, 0u, 0u, 0u})
    test::PutLE(bytes, v, 4);
  // Multiplying by 0x010101 repeats the index in blue, green and red, so entry 5 becomes 0x050505.
  for (int i = 0; i < colours; ++i) test::PutLE(bytes, uint32_t(i) * 0x010101u, 4);
  return bytes + pixels;
}

TEST(FileViewer, OlderFilePreviewRefusesAHeaderWithoutItsPixelsOrBeyondThePreviewLimit) {
  const std::string bitmap = BmpBytes(10, 6);
  const std::string cut = bitmap.substr(0, bitmap.size() - 8);
  // The stored length matches the shortened bitmap, so the length check passes and the refusal has
  // to come from the missing pixel rows.
  EXPECT_EQ(ReadOldFileThumbnail(OlderFile(int32_t(cut.size()), cut)), nullptr) << "rows cut short";

  // A damaged preview of 73 bytes declaring 1414 x 1414 pixels of 24 bits:
  // two million pixels from nothing.
  const std::string empty = OlderPreviewBmp(1414, 1414, 24, 0, 0, std::string(19, '\0'));
  ASSERT_EQ(empty.size(), 73u);
  EXPECT_EQ(ReadOldFileThumbnail(OlderFile(int32_t(empty.size()), empty)), nullptr);

  // Eight-bit run lengths ending at once: a valid picture, but beyond any
  // preview (a one-bit picture filling the byte limit).
  const std::string runs = OlderPreviewBmp(1414, 1414, 8, 1, 256, std::string("\0\1", 2));
  EXPECT_EQ(ReadOldFileThumbnail(OlderFile(int32_t(runs.size()), runs)), nullptr);
  // The same two bytes of pixels with 160,000 instead of about two million declared, which shows
  // that the size and not the run-length coding caused the refusal above.
  const std::string small = OlderPreviewBmp(400, 400, 8, 1, 256, std::string("\0\1", 2));
  const std::unique_ptr<TBitmap32> read = ReadOldFileThumbnail(OlderFile(int32_t(small.size()), small));
  ASSERT_TRUE(read) << "run lengths within the limit read";
  EXPECT_EQ(read->Width(), 400);
}

TEST(FileViewer, DocumentThumbnailFromTheFileOrTheQuestionPictureWhenItHasNone) {
  TTempFolder folder;
  std::string bytes = ReadTextFile(kSample);
  ASSERT_GT(bytes.size(), 25u);
  WriteTextFile(folder / "a.zDoc", bytes);
  const std::unique_ptr<TBitmap32> stored = ReadDocThumbnail(folder / "a.zDoc");
  ASSERT_TRUE(stored);
  EXPECT_GT(stored->Width(), 16);

  // Entry 1 of the directory with length 0.
  int64_t directory = 0;
  // The trailer is the last 25 bytes, and the directory's position is a little-endian 64-bit
  // number at offset 5 in it.
  for (int i = 0; i < 8; ++i) directory |= int64_t(uint8_t(bytes[bytes.size() - 25 + 5 + i])) << (8 * i);
  // Entries are 21 bytes long with the length at offset 8, so this clears the eight length bytes
  // of the second entry.
  for (int i = 0; i < 8; ++i) bytes[size_t(directory) + 21 + 8 + i] = 0;
  WriteTextFile(folder / "none.zDoc", bytes);
  const std::unique_ptr<TBitmap32> question = ReadDocThumbnail(folder / "none.zDoc");
  ASSERT_TRUE(question);
  EXPECT_EQ(question->Width(), 120);
  EXPECT_EQ(question->Pixel(100, 100), 0xFFF0F0F0u);

  bytes[bytes.size() - 25] ^= 1;  // the trailer's magic
  WriteTextFile(folder / "bad.zDoc", bytes);
  // This copy also has the cleared length, yet the result is null and not the question picture: a
  // broken trailer is a failure, while a missing thumbnail is not.
  EXPECT_EQ(ReadDocThumbnail(folder / "bad.zDoc"), nullptr);
  EXPECT_EQ(ReadDocThumbnail(folder / "missing.zDoc"), nullptr);
}

TEST(FileViewer, ThumbnailsAreFramedInTheBoxForEveryKind) {
  TTempFolder folder;
  QImage wide(300, 100, QImage::Format_RGB32);
  wide.fill(Qt::red);
  ASSERT_TRUE(wide.save(QString::fromStdString(folder / "wide.png")));
  WriteTextFile(folder / "a.zDoc", ReadTextFile(kSample));
  WriteTextFile(folder / "c.zClip",
                test::ClipFileBytes({{0x1000FF00, 0x80000000, {{0, 0, 0}, {1, 9, 0}, {0x81, 9, 9}}}}, 1));
  const std::string bitmap = BmpBytes(40, 40);
  WriteTextFile(folder / "o.zjb", OlderFile(int32_t(bitmap.size()), bitmap));
  WriteTextFile(folder / "damaged.png", "PNG? no");
  const TStandardFileViewer viewer;
  for (const char* name : {"wide.png", "a.zDoc", "c.zClip", "o.zjb"}) {
    // A second size shows that the frame follows the requested size and not only the default box.
    for (int32_t size : {kThumbnailBox, 64}) {
      const std::unique_ptr<TBitmap32> thumb = viewer.GetThumbnail(folder / name, size);
      ASSERT_TRUE(thumb) << name;
      EXPECT_EQ(thumb->Width(), size) << name;
      EXPECT_EQ(thumb->Height(), size) << name;
      // Clip art fills its whole box; the others leave a white margin.
      if (std::string(name) != "c.zClip") {
        EXPECT_EQ(thumb->Pixel(0, 0), 0xFFFFFFFFu) << name << " " << size;
      }
    }
  }
  // The wide picture fills the box's width, centred in its height.
  const std::unique_ptr<TBitmap32> raw = viewer.GetThumbnail(folder / "wide.png", 0);
  ASSERT_TRUE(raw);
  EXPECT_EQ(raw->Width(), 128);
  EXPECT_NEAR(raw->Height(), 43, 1);
  for (const char* name : {"damaged.png", "missing.png", "a.txt"})
    EXPECT_EQ(viewer.GetThumbnail(folder / name, kThumbnailBox), nullptr) << name;
}

}  // namespace
}  // namespace zn
