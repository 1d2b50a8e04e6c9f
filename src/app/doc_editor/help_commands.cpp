// The commands that are not about one document: the help commands (help
// pages, the makers' web pages, the colour library and the palette bar's
// view), highlighting a tool in the GUI, toggling a hidden tool's setting,
// and starting the font programs that sit beside the program.
#include <filesystem>
#include <string>

#include "app/app_dialogs.h"
#include "app/doc_editor/doc_command_groups.h"
#include "app/doc_editor/doc_editor.h"
#include "foundation/commands/help_desk.h"
#include "foundation/commands/prop_query.h"
#include "foundation/data/data_values.h"
#include "platform/host_folders.h"
#include "platform/program_spawn.h"

namespace zn {
namespace {

enum : int32_t {
  kPropFlashTool = 100502,
  kPropFlashToolFor = 100503,
  kPropToggleSetting = 100505,
  kPropHelpCommand = 100506,
  kActionFontManager = 500360,
  kActionFontIdentification = 500361,
};
// The help commands (values of property 100506).
enum : int32_t {
  kHelpHook2 = 1,
  kHelpHook1 = 2,
  kPickLibraryColour = 5,
  kSwitchPaletteView = 6,
  kHelpContents = 10,
  kHelpTutorials = 11,
  kWebFaq = 20,
  kWebSupport = 21,
  kWebForums = 22,
  kWebTechRequest = 23,
  kWebServiceRequest = 24,
};

struct TWebPage {
  int32_t Command;
  const char* Address;
};
// RunHelpCommand searches these rows when no case matches, so a further web page needs a new
// command value and a row here, but no new case.
constexpr TWebPage kWebPages[] = {
    {kWebFaq, "https://www.corvanecorp.com/zantrel/faq"},
    {kWebSupport, "https://www.corvanecorp.com/zantrel/support"},
    {kWebForums, "https://forums.corvanecorp.com/zantrel"},
    {kWebTechRequest, "https://www.corvanecorp.com/zantrel/support/request"},
    {kWebServiceRequest, "https://www.corvanecorp.com/service/request"},
};

struct TFontProgram {
  int32_t ActionID;
  const char* FileName;
  const char* Title;
};
// RegisterHelpCommands keeps references to these rows inside the bound actions, so the table must
// keep static storage; rows in a local array would be gone by the time an action runs.
constexpr TFontProgram kFontPrograms[] = {
    {kActionFontManager, "ZnFontManager", "The font manager"},
    {kActionFontIdentification, "ZnFontIdent", "The font identification program"},
};

// The value of property 100506 selects the command. The fly-outs close first whatever the value
// is, and a command whose hook or help desk is not installed then does nothing more.
void RunHelpCommand(TDocEditor& editor, int32_t command) {
  CloseFlyouts(editor.State().Dialogs);
  IHelpDesk* help = editor.Services().Help;
  switch (command) {
    case kHelpHook2:
      if (editor.HelpHook2) editor.HelpHook2();
      return;
    case kHelpHook1:
      if (editor.HelpHook1) editor.HelpHook1();
      return;
    case kPickLibraryColour:
      if (editor.Services().PickLibraryColour) editor.Services().PickLibraryColour();
      return;
    case kSwitchPaletteView:
      if (editor.Services().SwitchPaletteView) editor.Services().SwitchPaletteView();
      // Runs even when no SwitchPaletteView hook is installed, so the properties are invalidated
      // in either case.
      editor.InvalidateProps();
      return;
    case kHelpContents:
      if (help) help->OpenHelpPage("_Default");
      return;
    case kHelpTutorials:
      if (help) help->OpenHelpPage("_Tutorials");
      return;
    default:
      // A value such as 21 finds its row and opens that page; a value in no row, such as 7, runs
      // through the loop without effect.
      for (const TWebPage& page : kWebPages)
        if (page.Command == command && help) help->OpenWebPage(page.Address);
  }
}

// Inverts the Boolean setting SettingID of the hidden tools' provider (true
// when it gives none).
void ToggleSetting(TDocEditor& editor, int32_t settingID) {
  const auto& settings = editor.Services().HiddenToolSettings;
  const TRef<IPropQuery> provider = settings ? settings() : nullptr;
  if (!provider) return;
  // The starting value matters when the provider has no data for the setting: true is inverted
  // below, so the first toggle stores false.
  bool value = true;
  if (const std::unique_ptr<TData> current = provider->GetData(settingID)) current->GetBool(value);
  const TDataBool inverted(settingID, !value);
  provider->SetData(&inverted);
}

// The program of that file name in the running program's folder.
std::string ProgramBeside(const char* fileName) {
  // An unknown executable path gives an empty result, which StartFontProgram treats like a program
  // that is not installed. Otherwise the last part of the path is replaced, so /opt/zn/app with
  // the name ZnFontIdent becomes /opt/zn/ZnFontIdent.
  const std::string executable = ReadHostFolders().Executable;
  if (executable.empty()) return {};
  return (std::filesystem::path(executable).parent_path() / fileName).string();
}

void StartFontProgram(IAppDialogs* dialogs, const TFontProgram& program) {
  const std::string path = ProgramBeside(program.FileName);
  // Passing an error code selects the overload of is_regular_file that reports failure through it
  // instead of throwing, so a path that cannot be examined ends in the same message as a missing
  // file.
  std::error_code failed;
  if (path.empty() || !std::filesystem::is_regular_file(path, failed)) {
    ShowMessage(dialogs, std::string(program.Title) + " is not installed beside the program.");
    return;
  }
  std::string error;
  if (!SpawnProgram(path, {}, error)) ShowMessage(dialogs, error, TMsgKind::Error);
}

}  // namespace

void RegisterHelpCommands(TDocEditor& editor) {
  TDocPropCommands& props = editor.PropCommands();
  props.Bind(kPropHelpCommand, RunHelpCommand);
  props.Bind(kPropToggleSetting, ToggleSetting);
  // The hook is looked up when the command runs, not when it is bound, so it may be installed or
  // replaced after registration.
  props.Bind(kPropFlashTool, [](TDocEditor& e, int32_t toolID) {
    if (e.Services().FlashTool) e.Services().FlashTool(toolID);
  });
  props.Bind(kPropFlashToolFor, [](TDocEditor& e, int32_t dataID) {
    if (e.Services().FlashToolFor) e.Services().FlashToolFor(dataID);
  });
  for (const TFontProgram& program : kFontPrograms)
    editor.Actions().Bind(program.ActionID,
                          [&program](TDocEditor& e) { StartFontProgram(e.State().Dialogs, program); });
}

}  // namespace zn
