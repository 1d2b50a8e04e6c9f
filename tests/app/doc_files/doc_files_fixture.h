#pragma once
// The stage of the document file command tests: the document file stage,
// an application state with stand-in windows, a private set of system
// folders, dialogs that answer from a script and record what they showed,
// and the commands under test.
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/app_dialogs.h"
#include "app/app_fakes.h"
#include "app/app_state.h"
#include "app/doc_files/doc_file_commands.h"
#include "document/file/doc_file_fixture.h"
#include "foundation/resources/sys_paths.h"
#include "framework/tools/auto_tool.h"
#include "support/temp_folder.h"

namespace zn::test {

// Answers in order; with none left a message box gives its default button
// and a file or input dialog is cancelled.
class TScriptedDialogs : public IAppDialogs {
 public:
  TMsgResult MessageBox(const std::string& text, const std::string&, TMsgKind, TMsgButtons buttons) override {
    Messages.push_back(text);
    if (!Answers.empty()) {
      const TMsgResult answer = Answers.front();
      Answers.pop_front();
      return answer;
    }
    return buttons == TMsgButtons::Ok ? TMsgResult::Ok : buttons == TMsgButtons::YesNo ? TMsgResult::No
                                                                                        : TMsgResult::Cancel;
  }
  std::optional<std::string> InputBox(const std::string&, const std::string& prompt, const std::string&) override {
    Prompts.push_back(prompt);
    return Next(Inputs);
  }
  std::optional<std::string> OpenFileName(const TFileDialogRequest& request) override {
    Requests.push_back(request);
    return Next(FileNames);
  }
  std::optional<std::string> SaveFileName(const TFileDialogRequest& request) override {
    Requests.push_back(request);
    return Next(FileNames);
  }
  void CloseFlyouts() override { ++FlyoutsClosed; }

  std::deque<TMsgResult> Answers;
  std::deque<std::optional<std::string>> FileNames, Inputs;
  std::vector<std::string> Messages, Prompts;
  std::vector<TFileDialogRequest> Requests;
  int FlyoutsClosed = 0;

 private:
  static std::optional<std::string> Next(std::deque<std::optional<std::string>>& queue) {
    if (queue.empty()) return std::nullopt;
    std::optional<std::string> value = queue.front();
    queue.pop_front();
    return value;
  }
};

class DocFilesFixture : public DocFileFixture {
 protected:
  void SetUp() override {
    DocFileFixture::SetUp();
    THostFolders host;
    host.Home = folder.Path();
    host.ConfigHome = folder / "config";
    host.DataHome = folder / "data";
    host.CacheHome = folder / "cache";
    host.Documents = folder / "docs";
    host.Executable = folder / "bin/zantrel";
    for (const std::string& name : {host.ConfigHome, host.DataHome, host.CacheHome, host.Documents})
      std::filesystem::create_directories(name);
    paths = TSysPaths::Load(host);
    state->SetWindowFactory(&factory);
    state->Dialogs = &dialogs;
    services.State = state.get();
    services.Paths = &paths;
    services.Captions = &captions;
    services.Now = [this] { return now; };
    services.AutoBackupSetting = [this] { return autoBackupSetting; };
    services.SelectPages = [this](int32_t mode) {
      selectModes.push_back(mode);
      return chosenPages;
    };
    commands = std::make_unique<TDocFileCommands>(services);
  }
  // The services the commands were made with.
  TDocFileServices services;
  void TearDown() override {
    for (const auto& w : std::vector(state->EditWindows())) w->Close(false);
    for (const TRef<TZnDocument>& doc : std::vector(state->Documents())) state->CloseDocWindows(doc->GetID(), true, true);
    state->SetShuttingDown(true);
    state.Reset();
    DocFileFixture::TearDown();
  }

  // A two-page sample document opened in a window, as if made by the user.
  TZnDocument* OpenSample() {
    TZnDocument* doc = SampleDocument();
    state->AddDocument(doc);
    state->CreateDocWindow(doc->GetID(), 0);
    return doc;
  }
  // Doc saved as Name through the save-as dialog.
  bool SaveAs(TZnDocument* doc, const std::string& name) {
    dialogs.FileNames.push_back(name);
    return commands->SaveDocumentAs(doc->GetID(), false);
  }
  std::string WorkFolder() const { return paths.GetSysPath(kWorkFolderPath); }
  std::string RecoveryList() const { return paths.GetSysPath(kRecoveryListPath); }
  // Marks Doc as changed since its last save.
  static void Touch(TZnDocument* doc) { doc->UpdateState(kUpdateBeforeChange); }

  TTempFolder folder;
  TSysPaths paths;
  TFakeWindowFactory factory;
  TRef<TAppState> state = MakeRef<TAppState>(nullptr);
  TScriptedDialogs dialogs;
  TDynamicCaptions captions;
  double now = 46000.5;
  int32_t autoBackupSetting = 1;
  std::vector<int32_t> chosenPages;
  std::vector<int32_t> selectModes;
  std::unique_ptr<TDocFileCommands> commands;
};

}  // namespace zn::test
