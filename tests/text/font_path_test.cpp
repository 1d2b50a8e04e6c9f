/*
 * Checks that font folder kinds resolve through the system path table to folders that exist. It
 * builds a private tree, loads the table from host folders pointing into it, and then removes
 * first a folder and later the table to see the answers change.
 */
#include "text/font_path.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "foundation/resources/sys_paths.h"

namespace zn {
namespace {

namespace fs = std::filesystem;

TEST(FontPath, KindsFromThePathTable) {
  EXPECT_EQ(GetSysPathKey(15), "CorvaneFonts");
  EXPECT_EQ(GetSysPathKey(16), "FontFolders");
  EXPECT_EQ(GetSysPathKey(18), "FontStoreDir");

  // The process ID keeps parallel runs apart, and the removal clears what an aborted run left.
  const fs::path root = fs::temp_directory_path() / ("zn_font_path_" + std::to_string(::getpid()));
  fs::remove_all(root);
  const fs::path fonts = root / "prefix/share/zantrel/Fonts";
  const fs::path data = root / "data/CorvaneCorp/ZantrelDemo";
  fs::create_directories(fonts / "CorvaneFonts/FontLibrary");
  fs::create_directories(data / "FontStore/FontBackups");
  THostFolders host;
  host.Home = root.string();
  host.ConfigHome = (root / "config").string();
  host.DataHome = (root / "data").string();
  host.CacheHome = (root / "cache").string();
  // The Fonts folder is found from the program's place: prefix/bin leads to prefix/share.
  host.Executable = (root / "prefix/bin/zantrel").string();
  LoadSysPaths(host);

  EXPECT_EQ(FontPath(kFontPathCollection), (fonts / "CorvaneFonts/").string());
  EXPECT_EQ(FontPath(kFontPathLibrary), (fonts / "CorvaneFonts/FontLibrary/").string());
  EXPECT_EQ(FontPath(kFontPathStoreBase), (data / "FontStore/").string());
  EXPECT_EQ(FontPath(kFontPathStore), (data / "FontStore/FontBackups/").string());
  EXPECT_EQ(FontPath(kFontPathSystemData), "");  // folder missing
  EXPECT_EQ(FontPath(kFontPathFixed), fs::is_directory(kFixedFontsFolder) ? kFixedFontsFolder : "");
  for (const int32_t other : {0, 1, 6, 13, -1}) EXPECT_EQ(FontPath(other), "") << other;

  // Existence is tested at each call, so a folder deleted after loading gives an empty path.
  fs::remove_all(fonts / "CorvaneFonts/FontLibrary");
  EXPECT_EQ(FontPath(kFontPathLibrary), "");
  ClearSysPaths();
  // The store folder is still on disk; just the table entry is gone.
  EXPECT_EQ(FontPath(kFontPathStore), "");
  fs::remove_all(root);
}

}  // namespace
}  // namespace zn
