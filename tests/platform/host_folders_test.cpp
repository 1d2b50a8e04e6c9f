/*
 * Checks how the folders of a Linux desktop are found and offered under Windows folder numbers.
 * ReadHostFolders combines environment variables, their defaults and the user-dirs.dirs file into
 * one THostFolders. GetSpecialFolder and GetTempFolder then work from that structure alone, so
 * their tests can fill it by hand.
 */
#include "platform/host_folders.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/special_folders.h"
#include "support/temp_folder.h"

namespace zn {
namespace {

namespace fs = std::filesystem;
using test::TScopedEnv;
using test::TTempFolder;
using test::WriteTextFile;

TEST(HostFolders, XdgVariablesWithTheirDefaults) {
  TTempFolder temp;
  TScopedEnv env;
  // The slash at the end is dropped, so paths built on the home folder have no double slash.
  env.Set("HOME", temp.Path() + "/home/");
  env.Set("XDG_CONFIG_HOME", temp / "config");
  env.Set("XDG_DATA_HOME", "relative/data");  // not absolute: ignored
  env.Set("XDG_CACHE_HOME", std::nullopt);
  // The relative entry in the middle is skipped, and the order of the others is kept.
  env.Set("XDG_DATA_DIRS", "/opt/share/:relative:/usr/share");
  // The file is looked up in the configuration folder set above, so it must be in place before the
  // folders are read.
  WriteTextFile(temp / "config/user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"$HOME/Docs\"\nXDG_PICTURES_DIR=\"/pics\"\n");

  const THostFolders host = ReadHostFolders();
  EXPECT_EQ(host.Home, temp / "home");
  EXPECT_EQ(host.ConfigHome, temp / "config");
  EXPECT_EQ(host.DataHome, temp / "home/.local/share");
  EXPECT_EQ(host.CacheHome, temp / "home/.cache");
  EXPECT_EQ(host.DataDirs, (std::vector<std::string>{"/opt/share", "/usr/share"}));
  EXPECT_EQ(host.Documents, temp / "home/Docs");
  EXPECT_EQ(host.Pictures, "/pics");
  // The file has no line for this folder, so the home folder stands in.
  EXPECT_EQ(host.PublicShare, temp / "home");
  EXPECT_TRUE(fs::path(host.Executable).is_absolute());
  EXPECT_TRUE(fs::exists(host.Executable));
}

TEST(HostFolders, UserDirsFileLines) {
  struct Case {
    const char* text;
    const char* documents;
  };
  // The home folder is the answer whenever no usable line is found: a relative path, a missing
  // closing quote, a comment or a longer key. Of two valid lines the last one wins, and \" inside
  // the value becomes a plain quote.
  for (const Case& c : {
           Case{"", "/h"},
           Case{"XDG_DOCUMENTS_DIR=\"$HOME/My Docs\"", "/h/My Docs"},
           Case{"XDG_DOCUMENTS_DIR=\"$HOME\"", "/h"},
           Case{"  XDG_DOCUMENTS_DIR=\"/abs/docs/\"", "/abs/docs"},
           Case{"XDG_DOCUMENTS_DIR=\"/a\"\nXDG_DOCUMENTS_DIR=\"/b\"", "/b"},
           Case{"XDG_DOCUMENTS_DIR=\"/a \\\"q\\\"\"", "/a \"q\""},
           Case{"XDG_DOCUMENTS_DIR=\"relative\"", "/h"},
           Case{"XDG_DOCUMENTS_DIR=\"/unclosed", "/h"},
           Case{"# XDG_DOCUMENTS_DIR=\"/commented\"", "/h"},
           Case{"XDG_DOCUMENTS_DIRX=\"/other\"", "/h"},
       })
    EXPECT_EQ(UserDirFromText(c.text, "DOCUMENTS", "/h"), c.documents) << c.text;
}

// Two levels are removed, the program name and its folder; an empty path stays empty.
TEST(HostFolders, InstallPrefixIsAboveTheExecutablesFolder) {
  EXPECT_EQ(InstallPrefix("/usr/bin/zantrel"), "/usr");
  EXPECT_EQ(InstallPrefix("/opt/zantrel/bin/zantrel"), "/opt/zantrel");
  EXPECT_EQ(InstallPrefix(""), "");
}

TEST(SpecialFolders, NumbersMapToTheHostFolders) {
  THostFolders host;
  host.Home = "/h";
  host.ConfigHome = "/h/.config";
  host.DataHome = "/h/.local/share";
  host.CacheHome = "/h/.cache";
  host.DataDirs = {"/usr/local/share", "/usr/share"};
  host.Documents = "/h/Documents";
  host.Pictures = "/h/Pictures";
  host.PublicShare = "/h/Public";
  host.Executable = "/opt/z/bin/zantrel";
  struct Case {
    int32_t csidl;
    const char* folder;
  };
  // The common data folder is the first entry of DataDirs, and the program folder is the install
  // prefix of Executable, so /opt/z/bin/zantrel gives /opt/z. Numbers without a mapping give an
  // empty string.
  for (const Case& c : {Case{CSIDL_PERSONAL, "/h/Documents"}, Case{CSIDL_APPDATA, "/h/.config"},
                        Case{CSIDL_LOCAL_APPDATA, "/h/.local/share"}, Case{CSIDL_COMMON_APPDATA, "/usr/local/share"},
                        Case{CSIDL_PROGRAM_FILES, "/opt/z"}, Case{CSIDL_MYPICTURES, "/h/Pictures"},
                        Case{CSIDL_COMMON_DOCUMENTS, "/h/Public"}, Case{0x0014, ""}, Case{-1, ""}})
    EXPECT_EQ(GetSpecialFolder(host, c.csidl), c.folder) << c.csidl;
  EXPECT_EQ(GetWindowsFolder(), "");
}

TEST(SpecialFolders, TempFolderIsTheUsersOwn) {
  TTempFolder temp;
  THostFolders host;
  host.CacheHome = temp / "cache";
  // The call also creates the folder, with its missing parents, and returns it with a slash at the
  // end.
  const std::string folder = GetTempFolder(host);
  EXPECT_EQ(folder, temp / "cache/CorvaneCorp/Temp/");
  // Only the owner may enter, as temporary files can hold user data.
  EXPECT_EQ(fs::status(folder).permissions(), fs::perms::owner_all);
  // Without a cache folder the result is empty, not a path relative to the root.
  EXPECT_EQ(GetTempFolder(THostFolders{}), "");
  // A file in the way: no folder rather than a wrong one.
  WriteTextFile(temp / "blocked/CorvaneCorp", "x");
  host.CacheHome = temp / "blocked";
  EXPECT_EQ(GetTempFolder(host), "");
}

}  // namespace
}  // namespace zn
