/*
 * Decides which colour library file is opened at startup, using a made-up installation and user
 * home below a temporary folder. The order is the library named in the ini file if it exists, then
 * the custom library beside the ini file, then the default one from the installation. Falling back
 * to the custom library also writes it into the ini file, so a call can change what later calls
 * read.
 */
#include "resources/colour/colour_library_choice.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "foundation/resources/sys_paths.h"
#include "platform/profile_file.h"
#include "resources/colour/colour_library.h"
#include "resources/colour/colour_test_support.h"
#include "support/temp_folder.h"

namespace zn {
namespace {

using test::TTempFolder;
using test::WriteTextFile;

// An installation and a user below a temporary folder.
class ColourLibraryChoiceTest : public testing::Test {
 protected:
  // Each host folder points below the temporary one, which keeps the tests away from the real
  // user's settings. The installation folder is created before Load runs, and the default library
  // path comes out below it.
  ColourLibraryChoiceTest() {
    std::filesystem::create_directories(temp_ / "prefix/share/zantrel");
    THostFolders host;
    host.Home = temp_ / "home";
    host.ConfigHome = temp_ / "config";
    host.DataHome = temp_ / "data";
    host.CacheHome = temp_ / "cache";
    host.Executable = temp_ / "prefix/bin/zantrel";
    paths_ = TSysPaths::Load(host);
    ini_ = paths_.GetSysPath(kSysPathColorLibIni);
    defaultLib_ = paths_.GetSysPath(kSysPathColorLib);
    custom_ = (std::filesystem::path(ini_).parent_path() / "CustomLibrary.ColLib").string();
  }

  // Declared first, so the folder exists before the paths are worked out and is removed after the
  // other members are gone.
  TTempFolder temp_;
  TSysPaths paths_;
  std::string ini_, defaultLib_, custom_;
};

TEST_F(ColourLibraryChoiceTest, DefaultLibraryWithoutAChoice) {
  ASSERT_FALSE(ini_.empty());
  // No library file is written in this test, so the default path is returned without the file
  // having to exist.
  EXPECT_EQ(ChooseColorLibraryFile(paths_), defaultLib_);
  EXPECT_EQ(defaultLib_, temp_ / "prefix/share/zantrel/Resources/System/_ColLib.dat");
}

TEST_F(ColourLibraryChoiceTest, ChosenLibraryWhenItExists) {
  const std::string chosen = temp_ / "libs/Shop.ColLib";
  WriteTextFile(chosen, "");
  // The custom library is present too, which shows that an existing choice wins over it.
  WriteTextFile(custom_, "");
  WriteTextFile(ini_, "[Info]\nCurrentLib=" + chosen + "\n");
  EXPECT_EQ(ChooseColorLibraryFile(paths_), chosen);
  // A choice that no longer exists falls back to the custom library, which
  // becomes the choice.
  std::filesystem::remove(chosen);
  EXPECT_EQ(ChooseColorLibraryFile(paths_), custom_);
  EXPECT_EQ(ReadProfileString(ini_, "Info", "CurrentLib"), custom_);
}

TEST_F(ColourLibraryChoiceTest, CustomLibraryWithoutIniIsRecorded) {
  WriteTextFile(custom_, "");
  std::string problem;
  EXPECT_EQ(ChooseColorLibraryFile(paths_, &problem), custom_);
  // Recording the choice worked, so no problem text is set.
  EXPECT_EQ(problem, "");
  EXPECT_EQ(ReadProfileString(ini_, "Info", "CurrentLib"), custom_);
}

TEST_F(ColourLibraryChoiceTest, StartupLoadsTheChosenLibrary) {
  auto palette = test::MakePalette(1, u"V", u"P", 3);
  // With no ini file and a custom library present, startup has to go through the fallback and then
  // load the file it picked.
  WriteTextFile(custom_, test::PaletteBytes(*palette));
  auto lib = MakeRef<TColorLib>();
  LoadStartupColorLibrary(*lib, paths_);
  ASSERT_EQ(lib->GetPaletteCount(), 1);
  EXPECT_EQ(lib->GetCurrentPalette()->GetCount(), 3);
}

}  // namespace
}  // namespace zn
