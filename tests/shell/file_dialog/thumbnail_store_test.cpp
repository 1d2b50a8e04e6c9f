/*
 * Stores small generated bitmaps under keys of path, size and time, passes them through a file or
 * a byte string, and compares what comes back pixel by pixel. Loads that must fail reuse a store
 * that already holds entries, so they also show that old content does not survive a failure. The
 * last test puts the loader in front of a shared store and collects its answers by path. There the
 * work must finish and the event loop must run before the answers are examined.
 */
#include "drawing/thumbnails/thumbnail_store.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>

#include <map>

#include "shell/file_dialog/thumbnail_loader.h"
#include "support/temp_folder.h"

namespace zn {
namespace {

using test::TTempFolder;
using test::WriteTextFile;

// The product wraps in unsigned arithmetic and the OR forces alpha to 0xFF. The seed shifts the
// whole pattern and neighbouring pixels differ, so a mixed-up entry or a shifted row shows in
// SamePixels.
TBitmap32 Picture(int32_t width, int32_t height, uint32_t seed) {
  TBitmap32 bitmap(width, height);
  for (int32_t y = 0; y < height; ++y)
    for (int32_t x = 0; x < width; ++x) bitmap.SetPixel(x, y, 0xFF000000u | (seed * 2654435761u + uint32_t(x * 7 + y)));
  return bitmap;
}

// Sizes are compared first, so the loops never read outside the second bitmap.
bool SamePixels(const TBitmap32& a, const TBitmap32& b) {
  if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
  for (int32_t y = 0; y < a.Height(); ++y)
    for (int32_t x = 0; x < a.Width(); ++x)
      if (a.Pixel(x, y) != b.Pixel(x, y)) return false;
  return true;
}

TEST(ThumbnailStore, EntriesSurviveTheFileAndGoStaleWhenTheirFileChanges) {
  TTempFolder folder;
  TThumbnailStore store;
  const TThumbKey a{"/p/a.zDoc", 100, 5000}, b{"/p/b.png", 7, 9};
  store.Put(a, Picture(128, 128, 1));
  store.Put(b, Picture(3, 2, 2));
  ASSERT_TRUE(store.Save(folder / "sub/thumbs.cache"));

  TThumbnailStore read;
  ASSERT_TRUE(read.Load(folder / "sub/thumbs.cache"));
  EXPECT_EQ(read.Count(), 2u);
  std::unique_ptr<TBitmap32> found = read.Find(a);
  ASSERT_TRUE(found);
  EXPECT_TRUE(SamePixels(*found, Picture(128, 128, 1)));
  ASSERT_TRUE(read.Find(b));

  struct Case {
    const char* Name;
    TThumbKey Key;
  } stale[] = {{"size", {"/p/a.zDoc", 101, 5000}}, {"time", {"/p/a.zDoc", 100, 5001}}, {"path", {"/p/c.zDoc", 100, 5000}}};
  // Each key differs from a in just one part, so each part is shown to matter by itself.
  for (const Case& c : stale) EXPECT_EQ(read.Find(c.Key), nullptr) << c.Name;

  // A new thumbnail replaces the stale one.
  read.Put({"/p/a.zDoc", 101, 5000}, Picture(4, 4, 3));
  // The count stays 2 because the new size arrives under a path already stored; the old key then
  // finds nothing.
  EXPECT_EQ(read.Count(), 2u);
  EXPECT_EQ(read.Find(a), nullptr);
  EXPECT_TRUE(read.Find({"/p/a.zDoc", 101, 5000}));
}

TEST(ThumbnailStore, DamagedOrCutFilesAreDroppedWhole) {
  TThumbnailStore store;
  store.Put({"/a.png", 1, 2}, Picture(5, 5, 1));
  store.Put({"/b.png", 3, 4}, Picture(6, 2, 2));
  const std::string bytes = store.ToBytes();

  TThumbnailStore read;
  EXPECT_TRUE(read.FromBytes(bytes));
  // Length 0 follows a good load, so the zero count proves that a failed load also clears earlier
  // entries.
  for (size_t length = 0; length < bytes.size(); ++length) {
    EXPECT_FALSE(read.FromBytes(bytes.substr(0, length))) << length;
    EXPECT_EQ(read.Count(), 0u);
  }
  // One bit is flipped in every seventh byte, which samples the whole string without trying each
  // position.
  for (size_t at = 0; at < bytes.size(); at += 7) {
    std::string damaged = bytes;
    damaged[at] = char(damaged[at] ^ 0x20);
    EXPECT_FALSE(read.FromBytes(damaged)) << at;
  }
  EXPECT_FALSE(read.FromBytes(bytes + "x"));
  EXPECT_FALSE(read.Load("/nonexistent/thumbs.cache"));
}

TEST(ThumbnailStore, RefusesPicturesLargerThanTheBoxAndKeepsOnlyTheRecentEntries) {
  TThumbnailStore store;
  store.Put({"/big.png", 1, 1}, Picture(129, 10, 1));
  EXPECT_EQ(store.Count(), 0u);
  // The loop is inclusive and puts one entry more than the limit, so exactly /f0 has to go and /f1
  // becomes the oldest left.
  for (size_t i = 0; i <= kMaxThumbStoreEntries; ++i) store.Put({"/f" + std::to_string(i), 1, 1}, Picture(1, 1, 1));
  EXPECT_EQ(store.Count(), kMaxThumbStoreEntries);
  EXPECT_EQ(store.Find({"/f0", 1, 1}), nullptr);
  EXPECT_TRUE(store.Find({"/f1", 1, 1}));
}

TEST(ThumbnailLoader, AnswersOnTheGuiThreadAndFillsTheStore) {
  TTempFolder folder;
  QImage image(64, 32, QImage::Format_RGB32);
  image.fill(Qt::green);
  ASSERT_TRUE(image.save(QString::fromStdString(folder / "g.png")));
  WriteTextFile(folder / "empty.png", "");
  auto store = std::make_shared<TThumbnailStore>();
  std::map<std::string, QImage> answers;
  {
    TThumbnailLoader loader(store, [&](const std::string& path, const QImage& thumb) { answers[path] = thumb; });
    loader.Request({folder / "g.png", 1, 1});
    loader.Request({folder / "g.png", 1, 1});
    loader.Request({folder / "empty.png", 0, 1});
    // Waiting comes first, so that answers queued by finished work are delivered by processEvents
    // while the loader still lives.
    loader.WaitForDone();
    QCoreApplication::processEvents();
  }
  ASSERT_EQ(answers.size(), 2u);
  // A 64 by 32 picture scaled to fit would be 128 by 64; the answer fills the whole square box
  // instead.
  EXPECT_EQ(answers[folder / "g.png"].size(), QSize(128, 128));
  EXPECT_TRUE(answers[folder / "empty.png"].isNull());
  // The unreadable picture is answered with a null image but leaves no entry, and the repeated
  // request adds no second one.
  EXPECT_EQ(store->Count(), 1u);
}

}  // namespace
}  // namespace zn
