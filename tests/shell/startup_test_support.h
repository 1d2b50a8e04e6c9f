#pragma once
// A program installation and a user below a temporary folder, a debug log
// that records, and shell contexts built on them.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "drawing/background_painter.h"
#include "foundation/undo/debug_log.h"
#include "shell/shell_context.h"
#include "support/temp_folder.h"
#include "support/test_data_dir.h"

namespace zn::test {

inline const std::string kProgramDataDir = zn::test::TestDataDir() + "/../../data";

class TShellFixture {
 public:
  TShellFixture() {
    std::filesystem::create_directories(Program());
    host_.Home = temp_ / "home";
    host_.ConfigHome = temp_ / "config";
    host_.DataHome = temp_ / "data";
    host_.CacheHome = temp_ / "cache";
    host_.Executable = temp_ / "prefix/bin/zantrel";
    SetDebugger(std::make_unique<TDebugger>());
  }
  ~TShellFixture() { SetDebugger(nullptr); }

  std::string Program() const { return temp_ / "prefix/share/zantrel"; }
  // Copies a file or folder of the program's data to Relative below the
  // program folder.
  void Install(const std::string& dataName, const std::string& relative) const {
    const std::filesystem::path target = Program() + "/" + relative;
    std::filesystem::create_directories(target.parent_path());
    std::filesystem::copy(kProgramDataDir + "/" + dataName, target, std::filesystem::copy_options::recursive);
  }
  // Everything the program installs.
  void InstallAll() const {
    for (const char* list : {"pagesizes.txt", "Endcaps.txt", "GradPal.txt", "TextureList.txt", "_ColLib.dat", "vecshapes.txt"})
      Install(list, std::string("Resources/System/") + list);
    Install("textures", "Resources/Textures");
    Install("icons", "System/Icons");
    Install("cursors", "System/Cursors");
    Install("texts", "System/Data/EngRaw");
  }
  // The shipped GUI definition: menus, tool bars, the tool box and the
  // shortcuts, as the installed program loads them.
  void InstallGuiDefinition() const { Install("gui", "System/GuiData/GuiZNX"); }
  // Everything the program installs, with its GUI definition, help pages,
  // sounds and dictionaries: the program as a user starts it.
  void InstallProgram() const {
    InstallAll();
    InstallGuiDefinition();
    Install("Help", "Help");
    Install("sounds", "System/Sounds");
    Install("System/Dictionarys", "System/Dictionarys");
    for (const char* list : {"effectlist.txt", "vecpals.txt"}) Install(list, std::string("Resources/System/") + list);
    Install("effects", "Resources/EffectPresets");
    Install("Clipart", "Resources/Clipart");
    std::filesystem::create_directories(Program() + "/Resources/ZClips");
  }
  TSysPaths Paths() const { return TSysPaths::Load(host_); }
  std::unique_ptr<TShellContext> MakeContext() const {
    const TSysPaths paths = Paths();
    return std::make_unique<TShellContext>(paths, InstalledShellFolders(paths));
  }
  // The texts of the start-up's debug-log entries, oldest first.
  static std::vector<std::string> SetupLog() {
    std::vector<std::string> texts;
    for (const TLogEvent& e : Debugger()->Entries())
      if (e.Category == "Setup") texts.push_back(e.Text);
    return texts;
  }

  TTempFolder temp_;
  THostFolders host_;
};

// A test of the main window: the program paints its views in the
// background from its start on.
class TMainWindowTest : public testing::Test {
 protected:
  TMainWindowTest() { CreateBackgroundPainting(); }
  ~TMainWindowTest() override { FreeBackgroundPainting(); }
};

}  // namespace zn::test
