/*
 * Runs the file list against real files in a temporary folder, whose sizes, times and letter case
 * are chosen so that each sort column gives a different order or exposes a tie. Most tests go
 * through Listed, which sets the mask, reads the folder, filters, sorts and returns the shown
 * names. The others call the reading steps directly to cover explicit file lists, missing folders
 * and bad indices. The last two tests need no disk and check only the texts and the splitting of
 * extensions and masks.
 */
#include "shell/file_dialog/file_list_man.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/temp_folder.h"

namespace zn {
namespace {

namespace fs = std::filesystem;
using test::TTempFolder;
using test::WriteTextFile;

std::vector<std::string> ShownNames(const TFileListMan& list) {
  std::vector<std::string> names;
  for (int32_t i = 0; i < list.ShownCount(); ++i) names.push_back(list.GetShown(i)->FileName);
  return names;
}

// Times lie about an hour in the past. Each call reads the clock afresh, so the ten-second steps
// between files must stay larger than the time that passes between calls.
void SetTime(const std::string& file, int seconds) {
  fs::last_write_time(file, fs::file_time_type::clock::now() - std::chrono::hours(1) + std::chrono::seconds(seconds));
}

// Work/ (folder), A.zdoc (3 bytes, newest), b.ZDOC (1 byte), c.png (2 bytes, oldest).
class FileListMan : public ::testing::Test {
 protected:
  // The times are set after the writing, because writing a file resets its modification time.
  void SetUp() override {
    fs::create_directory(folder_ / "Work");
    WriteTextFile(folder_ / "A.zdoc", "aaa");
    WriteTextFile(folder_ / "b.ZDOC", "b");
    WriteTextFile(folder_ / "c.png", "cc");
    SetTime(folder_ / "A.zdoc", 30);
    SetTime(folder_ / "b.ZDOC", 20);
    SetTime(folder_ / "c.png", 10);
  }
  // Sorting comes last because it orders what the filter has let through. list_ is reused from
  // call to call, so a test with several calls also shows that a new read replaces the earlier
  // entries.
  std::vector<std::string> Listed(const std::string& mask, bool folders, int32_t column, bool descending) {
    list_.Mask = mask;
    list_.ReadFolder(folder_.Path());
    list_.Filter(folders);
    list_.Sort(column, descending);
    return ShownNames(list_);
  }

  TTempFolder folder_;
  TFileListMan list_;
};

TEST_F(FileListMan, SortsByEachColumnWithFoldersFirstAndReversesWhenDescending) {
  using V = std::vector<std::string>;
  // Descending turns the whole list round, so Work moves from first to last. Equal types fall back
  // to the name, which puts A.zdoc before b.ZDOC. Columns -1 and 7 match no column and give name
  // order, still reversed when descending.
  struct Case {
    const char* Mask;
    bool Folders;
    int32_t Column;
    bool Descending;
    V Expected;
  } cases[] = {
      {"*.zDoc", true, fscName, false, V{"Work", "A.zdoc", "b.ZDOC"}},
      {"*.zDoc", true, fscName, true, V{"b.ZDOC", "A.zdoc", "Work"}},
      {"*.*", false, fscSize, false, V{"b.ZDOC", "c.png", "A.zdoc"}},
      {"*.*", false, fscType, false, V{"c.png", "A.zdoc", "b.ZDOC"}},
      {"*.*", true, fscModified, false, V{"Work", "c.png", "b.ZDOC", "A.zdoc"}},
      {"*.*", false, -1, false, V{"A.zdoc", "b.ZDOC", "c.png"}},
      {"*.*", false, 7, true, V{"c.png", "b.ZDOC", "A.zdoc"}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Listed(c.Mask, c.Folders, c.Column, c.Descending), c.Expected) << c.Mask << " column " << c.Column;
}

TEST_F(FileListMan, MasksAdmitOnlyWholeExtensionsAndNeverFilesWithoutOne) {
  WriteTextFile(folder_ / "x.zDocx", "x");
  WriteTextFile(folder_ / "noext", "x");
  WriteTextFile(folder_ / "l.zLogo", "x");
  // A file whose name starts with a dot stays out even under *.*, although its extension fits.
  WriteTextFile(folder_ / ".hidden.zDoc", "x");
  using V = std::vector<std::string>;
  EXPECT_EQ(Listed("*.zDoc;*.zLogo", false, fscName, false), (V{"A.zdoc", "b.ZDOC", "l.zLogo"}));
  EXPECT_EQ(Listed("*.*", false, fscName, false), (V{"A.zdoc", "b.ZDOC", "c.png", "l.zLogo", "x.zDocx"}));
  // A file two masks admit is listed once.
  EXPECT_EQ(Listed("*.png;*.*;*.PNG", false, fscType, false), (V{"c.png", "A.zdoc", "b.ZDOC", "x.zDocx", "l.zLogo"}));
  // Neither mask has the form of a star, a dot and an extension, so nothing is admitted, not even
  // A.zdoc.
  EXPECT_EQ(Listed("a*.zdoc;*", false, fscName, false), V{});
}

TEST_F(FileListMan, LinksToFoldersListAsFoldersAndLinksToFilesStayOut) {
  fs::create_directory_symlink(folder_ / "Work", folder_ / "ToWork");
  fs::create_symlink(folder_ / "A.zdoc", folder_ / "ToA.zdoc");
  // The target does not exist, so this link is neither a folder nor a file and must not be listed.
  fs::create_directory_symlink(folder_ / "missing", folder_ / "Dangling");
  EXPECT_EQ(Listed("*.*", true, fscName, false), (std::vector<std::string>{"ToWork", "Work", "A.zdoc", "b.ZDOC", "c.png"}));
  const TFileCache* link = list_.GetShown(0);
  EXPECT_TRUE(link->IsFolder && link->IsShortcut);
  EXPECT_EQ(ResolveShortcut(link->GetFullPath()), folder_ / "Work");
  // A real folder is not a link, and the empty string says so.
  EXPECT_EQ(ResolveShortcut(folder_ / "Work"), "");
}

TEST_F(FileListMan, FileListKeepsItsOrderAndDropsWhatTheMaskOrTheDiskRefuses) {
  list_.Mask = "*.zDoc";
  // Two of the six names survive: gone.zDoc is not on the disk, c.png fails the mask, Work is a
  // folder, and the bare A.zdoc next to its full path gives one entry instead of two. No Sort
  // follows, so the order is that of the given list.
  list_.ReadFileList({folder_ / "b.ZDOC", folder_ / "gone.zDoc", folder_ / "c.png", "A.zdoc", folder_ / "Work",
                      folder_ / "A.zdoc"});
  list_.Filter(false);
  EXPECT_EQ(ShownNames(list_), (std::vector<std::string>{"b.ZDOC", "A.zdoc"}));
  EXPECT_EQ(list_.GetShown(0)->Folder, folder_.Path() + "/");
}

TEST_F(FileListMan, MissingFolderListsNothingAndBadIndicesGiveNull) {
  list_.ReadFolder(folder_ / "nowhere");
  list_.Filter(true);
  EXPECT_EQ(list_.Count(), 0);
  EXPECT_EQ(list_.GetShown(0), nullptr);
  list_.ReadFolder(folder_.Path());
  EXPECT_EQ(list_.GetEntry(-1), nullptr);
  // Count() is one past the last valid index.
  EXPECT_EQ(list_.GetEntry(list_.Count()), nullptr);
}

TEST(FileCacheTexts, SizeAndTypeTexts) {
  // The unit changes at exactly 1024 bytes. 1572864 is 1.5 times 1048576, hence 1.50 MB, and 5
  // shifted by 30 stays in megabytes as 5120.00 because no larger unit is used.
  struct Case {
    int64_t Size;
    bool Folder;
    const char* Name;
    const char* SizeText;
    const char* TypeText;
  } cases[] = {
      {1023, false, "a.zDoc", "1023 Bytes", "ZDOC File"},
      {1024, false, "a.png", "1 KB", "PNG File"},
      {1572864, false, "a.b.~zDoc", "1.50 MB", "~ZDOC File"},
      {int64_t(5) << 30, false, "big.tif", "5120.00 MB", "TIF File"},
      {0, true, "Work", "", "File Folder"},
  };
  for (const Case& c : cases) {
    TFileCache entry;
    entry.Size = c.Size;
    entry.IsFolder = c.Folder;
    entry.FileName = c.Name;
    EXPECT_EQ(entry.GetSizeText(), c.SizeText) << c.Size;
    EXPECT_EQ(entry.GetTypeText(), c.TypeText) << c.Name;
  }
}

TEST(FileCacheTexts, ExtensionsAndMasks) {
  // The dot belongs to the folder a.b, so the name has no extension.
  EXPECT_EQ(UpperExtension("/a.b/name"), "");
  EXPECT_EQ(UpperExtension("dir/x.tar.gz"), ".GZ");
  // Blanks around a mask are trimmed and the empty parts left by doubled or trailing semicolons
  // are dropped.
  EXPECT_EQ(SplitMasks("*.zDoc; *.zLogo;;"), (std::vector<std::string>{"*.zDoc", "*.zLogo"}));
}

}  // namespace
}  // namespace zn
