/*
 * Checks how numbered system paths and base folders are derived from the host's folders and moved
 * by the settings file. The fixture builds a temporary installation and user, and a test alters
 * the settings, the host_ record or the disk before calling TSysPaths::Load, because the table
 * takes its folders at that moment. Missing folders show up as empty paths, with the reason in
 * Problems() or GetSysPathError(). The last test covers the process-wide table, which the fixture
 * clears after each test.
 */
#include "foundation/resources/sys_paths.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/settings_store.h"
#include "support/temp_folder.h"

namespace zn {
namespace {

namespace fs = std::filesystem;
using enum TBaseFolder;
using test::ReadTextFile;
using test::TScopedEnv;
using test::TTempFolder;
using test::WriteTextFile;

struct TPathCase {
  int32_t id;
  std::string path;
};

void ExpectPaths(const TSysPaths& paths, std::initializer_list<TPathCase> cases) {
  for (const TPathCase& c : cases) EXPECT_EQ(paths.GetSysPath(c.id), c.path) << c.id;
}

// An installation below a temporary prefix and a user whose XDG folders are
// temporary ones, read back through the environment as the program does.
class SysPathsTest : public testing::Test {
 protected:
  // The environment and user-dirs.dirs must be in place before ReadHostFolders() looks at them.
  // Executable is then replaced, since the running test binary does not lie in the temporary
  // prefix; prefix/bin/zantrel leads to prefix/share/zantrel as the program folder.
  SysPathsTest() {
    // The data and cache folders are left out so that a test can see them being created.
    for (const char* folder : {"prefix/share/zantrel/Fonts", "prefix/share/zantrel/Resources/ZClips", "config",
                               "home/Documents"})
      fs::create_directories(temp_ / folder);
    env_.Set("HOME", temp_ / "home");
    env_.Set("XDG_CONFIG_HOME", temp_ / "config");
    env_.Set("XDG_DATA_HOME", temp_ / "data");
    env_.Set("XDG_CACHE_HOME", temp_ / "cache");
    WriteTextFile(temp_ / "config/user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"$HOME/Documents\"\n");
    host_ = ReadHostFolders();
    host_.Executable = temp_ / "prefix/bin/zantrel";
  }
  // The table behind GetSysPath() outlives a test; without this a later test could find it already
  // loaded.
  ~SysPathsTest() override { ClearSysPaths(); }

  // Has no effect on a table already loaded, so call it before TSysPaths::Load.
  void WritePathsValue(const char* name, const std::string& folder) {
    TSettingsStore(temp_ / "config/CorvaneCorp/ZantrelDemo.conf").WriteString(kPathsSection, name, folder);
  }
  // A folder outside the installation that a settings value may name.
  std::string MakeFolder(const std::string& relative) {
    fs::create_directories(temp_ / relative);
    return temp_ / relative;
  }

  // Stays the first member: the path strings below are initialised from it, and it is destroyed
  // after the others.
  TTempFolder temp_;
  TScopedEnv env_;
  THostFolders host_;
  std::string program_ = temp_ / "prefix/share/zantrel";
  std::string data_ = temp_ / "data/CorvaneCorp/ZantrelDemo";
  std::string cache_ = temp_ / "cache/CorvaneCorp/ZantrelDemo";
};

TEST_F(SysPathsTest, KeyNamesAndIdsOutsideTheTable) {
  EXPECT_EQ(GetSysPathKey(0), "??0");
  EXPECT_EQ(GetSysPathKey(53), "??53");
  EXPECT_EQ(GetSysPathKey(-1), "?\?-1");
  EXPECT_EQ(GetSysPathKey(1), "VecPalDir");
  EXPECT_EQ(GetSysPathKey(24), "SkinFileName");
  EXPECT_EQ(GetSysPathKey(52), "FontIdSampleJpg");
  std::vector<int32_t> endingInBlank;
  for (int32_t id = 1; id <= kSysPathCount; ++id)
    if (GetSysPathKey(id).ends_with(' ')) endingInBlank.push_back(id);
  // The blank belongs to these three keys, so trimming the names in the table would break them.
  EXPECT_EQ(endingInBlank, (std::vector<int32_t>{44, 45, 47}));
  EXPECT_EQ(GetSysPathKey(44), "TempBMPFile ");

  const TSysPaths paths = TSysPaths::Load(host_);
  EXPECT_EQ(paths.GetSysPath(0), "");
  EXPECT_EQ(paths.GetSysPath(53), "");
  EXPECT_EQ(paths.GetSysPathError(53), "Unknown system path ID 53");
}

TEST_F(SysPathsTest, DefaultLayoutOnThisHost) {
  const TSysPaths paths = TSysPaths::Load(host_);
  // The streamed operand is evaluated only if the check fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(paths.Problems().empty()) << paths.Problems().front();
  EXPECT_EQ(paths.GetBaseFolder(bfProgram), program_);
  EXPECT_EQ(paths.GetBaseFolder(bfInstall), program_);
  EXPECT_EQ(paths.GetBaseFolder(bfFonts), program_ + "/Fonts");
  EXPECT_EQ(paths.GetBaseFolder(bfClipArt), program_ + "/Resources/ZClips");
  EXPECT_EQ(paths.GetBaseFolder(bfData), data_);
  EXPECT_EQ(paths.GetBaseFolder(bfUserData), data_ + "/UserData");
  // Documents comes from the user-dirs.dirs file written by the fixture, with the program's own
  // subfolder appended.
  EXPECT_EQ(paths.GetBaseFolder(bfDocuments), temp_ / "home/Documents/Zantrel Files");
  EXPECT_EQ(paths.GetBaseFolder(bfCache), cache_);

  // Folder IDs end in a slash and file IDs do not, unlike base folders, which come without one.
  // GetGuiFolder() brings its own slash, so the file name of ID 24 follows it directly.
  ExpectPaths(paths, {
      {1, program_ + "/Resources/Clipart/"},
      {13, program_ + "/Fonts/"},
      {16, program_ + "/Fonts/SystemData/"},
      {17, data_ + "/Cutfiles/"},
      {22, data_ + "/UserData/Customers/"},
      {24, program_ + "/System/GuiData/" + GetGuiFolder() + "Zn3_Skin.ini"},
      {27, program_ + "/System/GuiData/GuiZNX/splash.fp"},
      {36, program_ + "/System/Bin/EPSConverter.exe"},
      {45, data_ + "/System/settings.zini"},
      {50, data_ + "/UserData/Settings/user settings.znconfig"},
      {52, program_ + "/System/Data/FISJP.dat"},
  });
  EXPECT_EQ(GetGuiFolder(), "GuiZNX/");
}

TEST_F(SysPathsTest, WhatTheProgramWritesGoesToTheUsersCache) {
  const TSysPaths paths = TSysPaths::Load(host_);
  ExpectPaths(paths, {
      {4, cache_ + "/AutoBackups/"},
      {14, cache_ + "/FontCache/"},
      {41, cache_ + "/TextureList.cache"},
      {42, cache_ + "/AutoBackups/ActiveJobs.ini"},
      {43, cache_ + "/~debug.txt"},
      {44, cache_ + "/~temp.bmp"},
  });
}

TEST_F(SysPathsTest, WrittenFoldersAreCreatedOnFirstUse) {
  const TSysPaths paths = TSysPaths::Load(host_);
  // Load itself creates nothing below the data folder; asking for a path does.
  EXPECT_FALSE(fs::exists(temp_ / "data"));
  EXPECT_TRUE(fs::is_directory(paths.GetSysPath(17)));
  // For an ID that names a file, the folder holding it is created.
  EXPECT_TRUE(fs::is_directory(fs::path(paths.GetSysPath(50)).parent_path()));
  EXPECT_FALSE(fs::exists(paths.GetSysPath(50)));  // files are left to their writers
  EXPECT_TRUE(fs::is_directory(paths.GetBaseFolder(bfDocuments)));
  // The installation is never written to.
  EXPECT_FALSE(fs::exists(paths.GetSysPath(5)));

  // A file where a folder should be: no path, and the reason.
  WriteTextFile(temp_ / "cache/CorvaneCorp", "x");
  EXPECT_EQ(paths.GetSysPath(43), "");
  // rfind from position 0 can match only at the start, so this is a prefix test; the rest is the
  // system's own wording, which varies.
  EXPECT_EQ(paths.GetSysPathError(43).rfind("Cannot create folder " + cache_ + ": ", 0), 0u)
      << paths.GetSysPathError(43);
  // The error belongs to the ID asked for: the data folder is not touched by the blocked cache.
  EXPECT_EQ(paths.GetSysPathError(17), "");
}

TEST_F(SysPathsTest, SettingsMoveFoldersOnlyToExistingOnes) {
  // The trailing slash is dropped again when the base folder is read back.
  WritePathsValue("PfDir", MakeFolder("moved/program") + "/");
  // A value naming a missing folder is passed over and the default stays.
  WritePathsValue("PdDir", temp_ / "no/such/folder");
  const TSysPaths paths = TSysPaths::Load(host_);
  EXPECT_EQ(paths.GetBaseFolder(bfProgram), temp_ / "moved/program");
  EXPECT_EQ(paths.GetSysPath(24), temp_ / "moved/program/System/GuiData/GuiZNX/Zn3_Skin.ini");
  EXPECT_EQ(paths.GetBaseFolder(bfData), data_);
  // Moving the program folder alone moves no folder derived from it.
  EXPECT_EQ(paths.GetBaseFolder(bfFonts), program_ + "/Fonts");
  EXPECT_EQ(paths.GetBaseFolder(bfClipArt), program_ + "/Resources/ZClips");
  // Helper programs are started from the installation only.
  EXPECT_EQ(paths.GetSysPath(36), program_ + "/System/Bin/EPSConverter.exe");
}

TEST_F(SysPathsTest, EachSettingsValueMovesItsFolder) {
  struct Case {
    const char* name;
    TBaseFolder base;
  };
  const Case cases[] = {{"PfDir", bfProgram}, {"PdDir", bfData},     {"CFDir", bfFonts},
                        {"ZCDir", bfClipArt}, {"AdDir", bfUserData}, {"DocDir", bfDocuments}};
  // The folders are made first because a value counts only if its folder exists.
  for (const Case& c : cases) WritePathsValue(c.name, MakeFolder(std::string("moved/") + c.name));
  const TSysPaths paths = TSysPaths::Load(host_);
  // The named folder is used as it is: DocDir gets no "Zantrel Files" below it, unlike the default
  // documents folder.
  for (const Case& c : cases) EXPECT_EQ(paths.GetBaseFolder(c.base), temp_ / "moved/" + c.name) << c.name;
  // None of the six values moves the installation or cache folder.
  EXPECT_EQ(paths.GetBaseFolder(bfInstall), program_);
  EXPECT_EQ(paths.GetBaseFolder(bfCache), cache_);
}

TEST_F(SysPathsTest, MissingInstallationGivesEmptyPathsAndSaysWhy) {
  fs::remove_all(temp_ / "prefix");
  const TSysPaths paths = TSysPaths::Load(host_);
  const std::string notFound = "Program folder not found: " + program_;
  // The missing installation folder has no entry of its own here; it is reported only by the error
  // of an ID that lies below it, such as 36.
  EXPECT_EQ(paths.Problems(), (std::vector<std::string>{notFound, "Fonts folder not found", "Clip art folder not found"}));
  for (int32_t id : {1, 13, 24, 36, 52}) {
    EXPECT_EQ(paths.GetSysPath(id), "") << id;  // never "/System/..." at the file-system root
    EXPECT_FALSE(paths.GetSysPathError(id).empty()) << id;
  }
  EXPECT_EQ(paths.GetSysPathError(24), notFound);
  EXPECT_EQ(paths.GetSysPathError(36), "Installation folder not found: " + program_);
  // Folders of the user are unaffected.
  EXPECT_EQ(paths.GetSysPath(17), data_ + "/Cutfiles/");
}

TEST_F(SysPathsTest, UnknownUserFoldersGiveEmptyPaths) {
  // Cleared after the fixture has read the environment, as if the host could not name these
  // folders. User data lies below the data folder, so ID 22 loses its path along with 17.
  host_.DataHome.clear();
  host_.CacheHome.clear();
  const TSysPaths paths = TSysPaths::Load(host_);
  EXPECT_EQ(paths.GetSysPath(17), "");
  EXPECT_EQ(paths.GetSysPath(22), "");
  EXPECT_EQ(paths.GetSysPath(43), "");
  EXPECT_EQ(paths.GetSysPathError(17), "Data folder not found");
  EXPECT_EQ(paths.GetBaseFolder(bfData), "");
  EXPECT_EQ(paths.Problems().size(), 3u);
}

// Values are applied in turn until one cannot be read: PfDir has already moved its folder, PdDir
// has the wrong type, and CFDir after it is not applied although its folder exists.
TEST_F(SysPathsTest, UnreadableSettingsKeepTheFoldersDerivedSoFar) {
  const std::string settings = temp_ / "config/CorvaneCorp/ZantrelDemo.conf";
  WritePathsValue("PfDir", MakeFolder("moved/program"));
  TSettingsStore(settings).WriteInteger(kPathsSection, "PdDir", 1);  // wrong type
  WritePathsValue("CFDir", MakeFolder("moved/fonts"));
  TSysPaths paths = TSysPaths::Load(host_);
  EXPECT_EQ(paths.GetBaseFolder(bfProgram), temp_ / "moved/program");
  EXPECT_EQ(paths.GetBaseFolder(bfData), data_);
  EXPECT_EQ(paths.GetBaseFolder(bfFonts), program_ + "/Fonts");
  EXPECT_EQ(paths.Problems(), std::vector<std::string>{"Invalid data type for 'PdDir'"});

  const std::string damaged = "[Paths]\nPfDir=\"" + temp_ / "moved/program";
  WriteTextFile(settings, damaged);
  paths = TSysPaths::Load(host_);
  EXPECT_EQ(paths.GetBaseFolder(bfProgram), program_);
  // An assertion rather than an expectation, because the next line indexes the list.
  ASSERT_EQ(paths.Problems().size(), 1u);
  EXPECT_EQ(paths.Problems()[0], "Damaged settings file " + settings + ": Line 2: closing quote missing");
  // Loading must leave the damaged file as the user had it.
  EXPECT_EQ(ReadTextFile(settings), damaged);
}

TEST_F(SysPathsTest, ProcessWideTableIsEmptyUntilLoaded) {
  EXPECT_EQ(GetSysPath(17), "");
  // ID 17 depends only on the data folder, so the location of the test binary does not matter
  // here.
  LoadSysPaths();  // this process's own folders: the test environment's
  EXPECT_EQ(GetSysPath(17), data_ + "/Cutfiles/");
  EXPECT_EQ(SysPaths().Product.ProductName, "Zantrel");
  // SysPaths() gives access to the shared object itself, so the change is seen by the next call.
  SysPaths().Product.FullProductName = "Zantrel Pro";
  EXPECT_EQ(SysPaths().Product.FullProductName, "Zantrel Pro");

  // Loading again replaces the table; ID 24 needs host_ because its Executable points into the
  // temporary installation.
  LoadSysPaths(host_);
  EXPECT_EQ(GetSysPath(24), program_ + "/System/GuiData/GuiZNX/Zn3_Skin.ini");
  ClearSysPaths();
  EXPECT_EQ(GetSysPath(24), "");
}

}  // namespace
}  // namespace zn
