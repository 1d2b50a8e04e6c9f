/*
 * Checks the store that copies installed fonts into a folder and records each one in an index,
 * with a section per face and a key per style. The name tests cover how a face becomes a section
 * and a file name. The fixture tests then run storage objects over real folders and compare what
 * they return with the files and index text on disk. Failures are checked for what they leave
 * behind as well as for their result.
 */
#include "text/font_storage.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/app_fonts.h"
#include "platform/font_face.h"
#include "platform/file_bytes.h"
#include "text/font_preview_utils.h"

namespace zn {
namespace {

namespace fs = std::filesystem;

// Gives each test its own "lib" and "store" folders, which a storage needs before it is ready.
class FontStorageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name keep runs that go on at the same time out of each other's
    // folders.
    root_ = fs::temp_directory_path() / ("zn_store_" + std::to_string(::getpid()) + "_" +
                                          ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an aborted run with the same process id may have left, so that each test starts
    // with an empty store.
    fs::remove_all(root_);
    fs::create_directories(root_ / "lib");
    fs::create_directories(root_ / "store");
  }
  void TearDown() override { fs::remove_all(root_); }

  // Each call makes a new object over the same folders, so two of them share only what is on disk.
  TRef<TFontStorage> MakeStorage() const {
    return MakeRef<TFontStorage>((root_ / "lib").string(), (root_ / "store").string());
  }
  std::string IndexText() const {
    std::string text;
    ReadFileBytes((root_ / "store" / kFontIndexFileName).string(), text);
    return text;
  }

  fs::path root_;
};

TEST(FontStoreNames, SanitisedSectionsAndFileNames) {
  EXPECT_EQ(SanitiseFaceName("DejaVu Sans"), "DejaVu Sans");
  // A byte that may not stay is replaced by "#" and its two hex digits: "&" is 0x26 and becomes
  // "#26". Multi-byte characters are escaped byte by byte.
  EXPECT_EQ(SanitiseFaceName("Sign & Co."), "Sign #26 Co.");
  EXPECT_EQ(SanitiseFaceName("a/b\\c"), "a#2Fb#5Cc");
  EXPECT_EQ(SanitiseFaceName("\xC3\xA9"), "#C3#A9");
  EXPECT_EQ(TFontStorage::StoredFileName("Sign & Co", 0), "Sign #26 Co.ttf");
  // In the style, 1 is bold and 2 italic, so 3 is both; style 0 adds no suffix.
  EXPECT_EQ(TFontStorage::StoredFileName("Sign", 1), "Sign[Bold].ttf");
  EXPECT_EQ(TFontStorage::StoredFileName("Sign", 2), "Sign[Italic].ttf");
  EXPECT_EQ(TFontStorage::StoredFileName("Sign", 3), "Sign[Bold-Italic].ttf");
  EXPECT_EQ(TFontStorage::StoredFileName("", 0), "");
}

TEST(FontStoreNames, OnlyPlainFileNamesStayInTheStore) {
  // Two dots within a longer name are allowed; a name that is only dots, or that holds a separator
  // of either kind, is not.
  for (const char* name : {"a.ttf", "Sign #26 Co.ttf", "a..b.ttf"}) EXPECT_TRUE(IsPlainFileName(name)) << name;
  for (const char* name : {"", ".", "..", "../a.ttf", "..\\a.ttf", "/etc/passwd", "sub/a.ttf"})
    EXPECT_FALSE(IsPlainFileName(name)) << name;
}

TEST_F(FontStorageTest, StoresAnInstalledFaceOnceAndRecordsIt) {
  auto storage = MakeStorage();
  ASSERT_TRUE(storage->OpenIndex());
  std::string path;
  ASSERT_TRUE(storage->StoreFont("DejaVu Sans", 0, path));
  EXPECT_EQ(path, (root_ / "store" / "DejaVu Sans.ttf").string());
  EXPECT_TRUE(fs::exists(path));
  EXPECT_TRUE(storage->HasFont("DejaVu Sans"));
  EXPECT_TRUE(storage->HasFont("DEJAVU SANS"));  // sections compare without case
  EXPECT_EQ(storage->GetEntry("DejaVu Sans", 0), "DejaVu Sans.ttf");
  EXPECT_EQ(storage->GetFontFile("DejaVu Sans", 0), path);

  // The second call only reads the entry: the file is not written again.
  fs::remove(path);
  // The six bytes of "marker" stand in for the font, so a repeated copy would show in the file
  // size below.
  std::ofstream(path) << "marker";
  const std::string index = IndexText();
  std::string again;
  ASSERT_TRUE(storage->StoreFont("DejaVu Sans", 0, again));
  EXPECT_EQ(again, path);
  EXPECT_EQ(IndexText(), index);
  EXPECT_EQ(fs::file_size(path), 6u);

  // A second storage object reads the same index.
  auto reader = MakeStorage();
  // The first object is still alive here, so its entry must have reached the disk when StoreFont
  // returned.
  ASSERT_TRUE(reader->OpenIndex());
  EXPECT_EQ(reader->GetFontFile("DejaVu Sans", 0), path);
  // Style 1 was never stored; another style of the same face does not stand in for it.
  EXPECT_EQ(reader->GetFontFile("DejaVu Sans", 1), "");
}

TEST_F(FontStorageTest, AmpersandFaceGetsEscapedSectionAndFile) {
  auto storage = MakeStorage();
  ASSERT_TRUE(storage->OpenIndex());
  // SetEntry writes the index at once, as the text is read back with the storage still open.
  storage->SetEntry("Sign & Co", TFontStorage::StoredFileName("Sign & Co", 2), 2);
  EXPECT_NE(IndexText().find("[Sign #26 Co]"), std::string::npos);
  EXPECT_NE(IndexText().find("2=Sign #26 Co[Italic].ttf"), std::string::npos);
}

TEST_F(FontStorageTest, FaceNotInstalledIsNotStored) {
  auto storage = MakeStorage();
  // Starts with a value to show that a failed call clears the path.
  std::string path = "x";
  EXPECT_FALSE(storage->StoreFont("No Such Family Zq", 0, path));
  EXPECT_EQ(path, "");
  EXPECT_FALSE(storage->ExtractFontData("No Such Family Zq", 0));
  // A face that is not found must not even create the index.
  EXPECT_FALSE(fs::exists(root_ / "store" / kFontIndexFileName));
}

TEST_F(FontStorageTest, MissingFoldersStoreNothing) {
  // The folder has to go before the storage is made. The store folder alone is not enough to make
  // it ready.
  fs::remove_all(root_ / "lib");
  auto storage = MakeStorage();
  EXPECT_FALSE(storage->IsReady());
  EXPECT_FALSE(storage->OpenIndex());
  EXPECT_FALSE(storage->HasFont("DejaVu Sans"));
  std::string path;
  EXPECT_FALSE(storage->StoreFont("DejaVu Sans", 0, path));
  EXPECT_TRUE(fs::is_empty(root_ / "store"));
}

TEST_F(FontStorageTest, IndexValuesThatLeaveTheStoreAreRefused) {
  // The file really exists, so the empty result comes from refusing the name and not from a
  // missing file.
  std::ofstream(root_ / "outside.ttf") << "x";
  auto storage = MakeStorage();
  ASSERT_TRUE(storage->OpenIndexText("[Evil]\n0=../outside.ttf\n1=/etc/hostname\n2=..\n"));
  for (int32_t style = 0; style <= 2; ++style) EXPECT_EQ(storage->GetFontFile("Evil", style), "") << style;
  std::string path;
  // StoreFont reads the recorded entry too, and must not hand out its refused value as a path.
  EXPECT_FALSE(storage->StoreFont("Evil", 0, path));
  EXPECT_EQ(path, "");
}

TEST_F(FontStorageTest, FontFilesAboveTheCapAreNotAdded) {
  const auto big = root_ / "big.ttf";
  {
    std::ofstream out(big, std::ios::binary);
  }
  // Growing the empty file sets its size to one byte above the cap without the test having to
  // write that much data.
  fs::resize_file(big, kMaxFontBlobSize + 1);
  EXPECT_FALSE(AddAppFontFile(big.string()));
  EXPECT_FALSE(AddAppFontFile((root_ / "missing.ttf").string()));
}

}  // namespace
}  // namespace zn
