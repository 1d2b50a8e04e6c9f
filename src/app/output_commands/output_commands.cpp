#include "app/output_commands/output_commands.h"

#include <filesystem>
#include <utility>

#include "app/app_dialogs.h"
#include "app/doc_editor/doc_action_table.h"
#include "app/output_commands/doc_cut_page.h"
#include "document/output_tree/cmf_file.h"
#include "document/pages/page_obj.h"
#include "document/zn_document.h"
#include "foundation/data/data_list.h"
#include "output/cutting/cut_maker.h"
#include "output/cutting/cut_spooler_start.h"
#include "output/page/page_to_cmf.h"
#include "platform/host_folders.h"
#include "platform/program_spawn.h"
#include "platform/settings_store.h"

namespace zn {
namespace {

IOutputDialogs* g_outputDialogs = nullptr;

class TSystemLauncher final : public IProgramLauncher {
 public:
  bool Start(const std::string& program, const std::vector<std::string>& arguments, std::string& error) override {
    return SpawnProgram(program, arguments, error);
  }
};

std::string RunningProgramFolder() {
  const std::string executable = ReadHostFolders().Executable;
  return executable.empty() ? std::string() : std::filesystem::path(executable).parent_path().string();
}

}  // namespace

IOutputDialogs* OutputDialogs() { return g_outputDialogs; }
void SetOutputDialogs(IOutputDialogs* dialogs) { g_outputDialogs = dialogs; }

IProgramLauncher& SystemProgramLauncher() {
  static TSystemLauncher launcher;
  return launcher;
}

std::string SpoolerProgramPath(const std::string& settingsFile, const char* value, const char* defaultName,
                               const std::string& programFolder) {
  std::string name;
  try {
    if (!settingsFile.empty()) name = TSettingsStore(settingsFile).ReadString(kSpoolerSettingsKey, value, "");
  } catch (const ESettingsError&) {
    // An unreadable settings file leaves the default in force.
  }
  if (name.empty()) name = defaultName;
  const std::filesystem::path path(name);
  if (path.is_absolute() || programFolder.empty()) return path.string();
  return (std::filesystem::path(programFolder) / path).string();
}

TOutputCommands::TOutputCommands(TOutputCommandServices services) : services_(std::move(services)) {
  if (!services_.ActiveDocument) services_.ActiveDocument = [] { return static_cast<TZnDocument*>(nullptr); };
  if (!services_.ActivePage) services_.ActivePage = [] { return static_cast<TznPageObj*>(nullptr); };
  if (!services_.Launcher) services_.Launcher = &SystemProgramLauncher();
  if (!services_.MakeCutMaker)
    services_.MakeCutMaker = [](TZnDocument* doc, int32_t mode, TznPageObj* page) {
      return TCutMaker::Create(MakeDocCutPage(doc, page), mode);
    };
  if (!services_.BuildArtwork) services_.BuildArtwork = [](TznPageObj* page) { return PageToCmf(true, page); };
  if (services_.SettingsFile.empty()) services_.SettingsFile = UserSettingsFileName();
  if (services_.ProgramFolder.empty()) services_.ProgramFolder = RunningProgramFolder();
}

IOutputDialogs* TOutputCommands::Dialogs() const {
  return services_.Dialogs ? services_.Dialogs : OutputDialogs();
}

void TOutputCommands::ShowPrintDialog() {
  CloseFlyouts();
  if (IOutputDialogs* dialogs = Dialogs())
    dialogs->ShowPrintDialog(kPrintDialogID, services_.ActivePage(), services_.ActiveDocument());
}

void TOutputCommands::ShowCutFileManager() {
  IOutputDialogs* dialogs = Dialogs();
  if (!dialogs) return;
  CloseFlyouts();
  dialogs->ShowCutFileManager(kCutManagerDialogID, kCutManagerMode, services_.ActivePage(),
                              services_.ActiveDocument());
}

bool TOutputCommands::CutWithMode(int32_t mode) {
  // The maker is a counted object: the reference goes also when cutting
  // throws.
  const TRef<TCutMaker> maker = services_.MakeCutMaker(services_.ActiveDocument(), mode, services_.ActivePage());
  if (!maker || !maker->WriteCutSpoolFiles()) return false;
  return StartSpooler(kCutSpoolerValue, kDefaultCutSpooler, maker->WrittenFiles);
}

void TOutputCommands::SendToRip() {
  TznPageObj* page = services_.ActivePage();
  IOutputDialogs* dialogs = Dialogs();
  if (!services_.ActiveDocument() || !page || !dialogs) return;
  const TRef<TcmfFile> artwork = services_.BuildArtwork(page);
  if (artwork) dialogs->ShowRipTileDialog(*artwork);
}

bool TOutputCommands::StartSpooler(const char* value, const char* defaultName,
                                   const std::vector<std::string>& arguments) {
  const std::string program = SpoolerProgramPath(services_.SettingsFile, value, defaultName, services_.ProgramFolder);
  std::string error;
  if (services_.Launcher->Start(program, arguments, error)) return true;
  // The user learns which setting names the program; written spool files
  // stay in the spool folder for the spooler's next run.
  ShowMessage("The program " + program + " cannot be started: " + error + ". Set the value \"" + value +
                  "\" of section [" + kSpoolerSettingsKey + "] in the settings to its path.",
              TMsgKind::Warning);
  return false;
}

bool TOutputCommands::StartCutSpooler() { return StartSpooler(kCutSpoolerValue, kDefaultCutSpooler, {}); }

bool TOutputCommands::StartRipSpooler() { return StartSpooler(kRipSpoolerValue, kDefaultRipSpooler, {}); }

void TOutputCommands::RipSelected() { ShowMessage(kRipSelectedPlaceholder); }

TDataActionEvent TOutputCommands::OutputActionHandler(int32_t actionID) {
  using T = TOutputCommands;
  switch (actionID) {
    case kActionStartCutSpooler: return TDataActionEvent::Bind<&T::RunAction<&T::StartCutSpooler>>(this);
    case kActionStartRipSpooler: return TDataActionEvent::Bind<&T::RunAction<&T::StartRipSpooler>>(this);
    case kActionPrintPage: return TDataActionEvent::Bind<&T::RunAction<&T::ShowPrintDialog>>(this);
    case kActionCutFileManager: return TDataActionEvent::Bind<&T::RunAction<&T::ShowCutFileManager>>(this);
    case kActionCutPage: return TDataActionEvent::Bind<&T::RunAction<&T::CutPage>>(this);
    case kActionContourCutPage: return TDataActionEvent::Bind<&T::RunAction<&T::ContourCutPage>>(this);
    case kActionSendToRip: return TDataActionEvent::Bind<&T::RunAction<&T::SendToRip>>(this);
    default: return {};
  }
}

void TOutputCommands::RegisterOutputActions(TDataList& list, bool replace) {
  auto add = [&](int32_t id) { list.SetAction(id, replace, OutputActionHandler(id)); };
  add(kActionStartCutSpooler);
  add(kActionStartRipSpooler);
  if (!services_.ActiveDocument()) return;
  for (int32_t id : {kActionPrintPage, kActionCutFileManager, kActionCutPage, kActionContourCutPage, kActionSendToRip})
    add(id);
}

}  // namespace zn
