// Work files: their names, exclusive creation, the recovery list and which
// files removal and recovery may touch.
#include "app/doc_files/work_files.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "app/doc_files/name_list_file.h"
#include "document/split/project_paths.h"
#include "support/temp_folder.h"

namespace zn {
namespace {

namespace fs = std::filesystem;

TEST(WorkFileNames, FormAndPattern) {
  // The name is a dollar sign, the 64 bits of the time as 16 upper-case hex digits, then the
  // counter in decimal. 1.0 is stored as 3FF0000000000000, so counter 0 adds one more zero at the
  // end.
  EXPECT_EQ(MakeWorkFileName(1.0, 0), "$3FF00000000000000.~AutoBackup");
  EXPECT_EQ(MakeWorkFileName(46000.5, 12), "$40E676100000000012.~AutoBackup");
  struct Case {
    const char* name;
    bool valid;
  };
  // After the 16 hex digits at least one decimal digit must follow. Three are taken and five are
  // not. The check is on a bare name, so a folder in front makes it invalid.
  const Case cases[] = {
      {"$3FF00000000000000.~AutoBackup", true},
      {"$40E6761000000000999.~AutoBackup", true},
      {"$3ff00000000000000.~AutoBackup", false},   // lower-case hex
      {"$3FF0000000000000.~AutoBackup", false},    // no counter
      {"$3FF000000000000012345.~AutoBackup", false},
      {"$3FF00000000000000.~BlockData", false},
      {"3FF00000000000000.~AutoBackup", false},
      {"$3FF0000000000000x.~AutoBackup", false},
      {"../$3FF00000000000000.~AutoBackup", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsWorkFileName(c.name), c.valid) << c.name;
}

class WorkFilesTest : public ::testing::Test {
 protected:
  void SetUp() override { fs::create_directories(folder / "work"); }
  std::string Work(const std::string& name) const { return folder / ("work/" + name); }
  // Reads the list file directly and not through TWorkFiles, so it shows every stored line, even
  // those ListedWorkFiles would leave out. A missing file counts as an empty list.
  std::vector<std::string> Listed() const {
    std::vector<std::string> names;
    ReadNameList(folder / "ActiveJobs.ini", names);
    return names;
  }

  test::TTempFolder folder;
  // Must stay below folder, since members are built in the order they are declared and these paths
  // come from it. The work folder itself is created later, in SetUp.
  TWorkFiles files{folder / "work/", folder / "ActiveJobs.ini", folder / "DontDetectBackups.txt"};
};

TEST_F(WorkFilesTest, NewWorkFilesOfOneInstantGetTheirOwnNamesAndAreListed) {
  const auto first = files.NewWorkFile("/jobs/sign.zDoc", 46000.5);
  // The instant is the same, so counter 0 is taken and the next name, with counter 1, is used.
  const auto second = files.NewWorkFile({}, 46000.5);
  ASSERT_TRUE(first && second);
  EXPECT_EQ(*first, Work(MakeWorkFileName(46000.5, 0)));
  EXPECT_EQ(*second, Work(MakeWorkFileName(46000.5, 1)));
  EXPECT_EQ(Listed(), (std::vector<std::string>{*first, *second}));

  std::string error;
  // The work file is itself a description of the project: it records the document's source name
  // and the companion files. A document that was never saved has an empty source.
  const auto paths = ReadProjectPaths(*first, error);
  ASSERT_TRUE(paths) << error;
  EXPECT_EQ(paths->SrcFilename, "/jobs/sign.zDoc");
  EXPECT_EQ(paths->DocFile, fs::path(*first).replace_extension(".~DocFile").string());
  EXPECT_EQ(ReadProjectPaths(*second, error)->SrcFilename, "");
}

TEST_F(WorkFilesTest, NewWorkFileNeverReplacesAnExistingOne) {
  // Another document's work file under every name of the instant.
  for (int32_t n = 0; n < kWorkFileTries; ++n) test::WriteTextFile(Work(MakeWorkFileName(2.0, n)), "theirs");
  std::string error;
  // Every counter that may be tried is in use, so creation gives up with an error and adds nothing
  // to the list.
  EXPECT_FALSE(files.NewWorkFile({}, 2.0, &error));
  EXPECT_FALSE(error.empty());
  EXPECT_TRUE(fs::exists(Work(MakeWorkFileName(2.0, kWorkFileTries - 1))));
  EXPECT_TRUE(Listed().empty());

  // Without a work folder there is nowhere to create a file.
  TWorkFiles nowhere({}, {}, {});
  EXPECT_FALSE(nowhere.NewWorkFile({}, 2.0));
}

TEST_F(WorkFilesTest, RemovalDeletesTheDerivedCompanionsAndUnlists) {
  const std::string work = *files.NewWorkFile({}, 3.0);
  const std::vector<std::string> companions = WorkFileCompanions(work);
  // The names are derived from the work file's own name, not read from its content.
  ASSERT_EQ(companions.size(), 4u);
  for (const std::string& name : companions) test::WriteTextFile(name, "data");
  // A second work file of the same instant, to show that removal stops at the companions of the
  // first.
  const std::string other = *files.NewWorkFile({}, 3.0);
  const std::string otherData = WorkFileCompanions(other)[0];
  test::WriteTextFile(otherData, "data");
  // An edited description naming the other work file's data is not followed.
  test::WriteTextFile(work, "[Paths]\r\nBlockData=" + otherData + "\r\n");

  files.RemoveWorkFiles(work);
  EXPECT_FALSE(fs::exists(work));
  for (const std::string& name : companions) EXPECT_FALSE(fs::exists(name)) << name;
  EXPECT_TRUE(fs::exists(otherData));
  EXPECT_EQ(Listed(), (std::vector<std::string>{other}));
}

TEST_F(WorkFilesTest, PlantedListEntriesOutsideTheWorkFolderAreIgnored) {
  const std::string own = *files.NewWorkFile({}, 4.0);
  const std::string outside = folder / "$3FF00000000000000.~AutoBackup";
  const std::string victim = folder / "letter.txt";
  test::WriteTextFile(outside, "x");
  test::WriteTextFile(victim, "x");
  // Each entry fails for its own reason: a valid name in the wrong folder, an ordinary file, a
  // path that starts in the work folder but climbs out of it, and a name in the right folder that
  // breaks the pattern. The one real entry is listed twice and must come back once.
  ASSERT_TRUE(WriteNameList(folder / "ActiveJobs.ini",
                            {outside, victim, Work("../letter.txt"), Work("$notours.~AutoBackup"), own, own}));
  EXPECT_EQ(files.ListedWorkFiles(), (std::vector<std::string>{own}));
  EXPECT_EQ(files.RecoverableWorkFiles(), (std::vector<std::string>{own}));

  // Removal applies the same test as listing, so for these names it deletes nothing.
  for (const std::string& name : {outside, victim, Work("../letter.txt")}) files.RemoveWorkFiles(name);
  EXPECT_TRUE(fs::exists(outside));
  EXPECT_TRUE(fs::exists(victim));

  // The file being there is enough, its content is empty. It stops recovery only, and the work
  // file stays listed.
  test::WriteTextFile(folder / "DontDetectBackups.txt", "");
  EXPECT_TRUE(files.RecoveryOff());
  EXPECT_TRUE(files.RecoverableWorkFiles().empty());
  EXPECT_EQ(files.ListedWorkFiles().size(), 1u);
}

TEST_F(WorkFilesTest, StoredNamesWithBackslashesMapIntoTheFolder) {
  const std::string own = *files.NewWorkFile({}, 5.0);
  std::string stored = own;
  std::replace(stored.begin(), stored.end(), '/', '\\');
  // The result uses the local separators, so it can be compared with names the program made
  // itself.
  EXPECT_EQ(files.OwnWorkFile(stored), own);
  EXPECT_FALSE(files.OwnWorkFile(""));
}

}  // namespace
}  // namespace zn
