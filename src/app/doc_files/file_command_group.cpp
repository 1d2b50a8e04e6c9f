/*
 * Connects the file commands to a document editor. The services are completed with the editor's
 * state and hooks before they are moved into the commands object, since that object keeps them.
 * Menu actions then run from the editor's action table into the commands, while closing questions
 * and work file removal reach them through the editor's callbacks.
 */
#include "app/doc_files/file_command_group.h"

#include "app/doc_editor/doc_editor.h"
#include "app/doc_files/own_document_filter.h"

namespace zn {

namespace {

void BindFileActions(TDocActionTable& actions, TDocFileCommands& files) {
  // The member pointer type picks the overload of RevertDocument without parameters. Commands that
  // return bool do not fit this type and get their own lambdas below, which drop the result.
  const std::pair<int32_t, void (TDocFileCommands::*)()> plain[] = {
      {kActNewDocument, &TDocFileCommands::NewDocument},
      {kActOpenDocument, &TDocFileCommands::OpenDocumentDialog},
      {kActOpenRecentDialog, &TDocFileCommands::OpenRecentDialog},
      {kActOpenAsTemplate, &TDocFileCommands::OpenAsTemplate},
      {kActLoadBackupFile, &TDocFileCommands::LoadBackupFile},
      {kActImportOlderFile, &TDocFileCommands::ImportOlderFile},
      {kActFlashSave, &TDocFileCommands::FlashSaveActive},
      {kActRevertDocument, &TDocFileCommands::RevertDocument},
      {kActExtractPages, &TDocFileCommands::ExtractPages},
  };
  for (const auto& entry : plain)
    actions.Bind(entry.first, [&files, method = entry.second](TDocEditor&) { (files.*method)(); });
  actions.Bind(kActionSaveDocument, [&files](TDocEditor&) { files.SaveActiveDocument(); });
  actions.Bind(kActionSaveDocumentAs, [&files](TDocEditor&) { files.SaveActiveDocumentAs(); });
  actions.Bind(kActCloseDocument, [&files](TDocEditor&) { files.CloseActiveDocument(); });
  actions.Bind(kActCloseAllDocuments, [&files](TDocEditor&) { files.CloseAllDocuments(); });
  // Each slot captures its own k by value, so action 500284 + 2 opens entry 2.
  for (int32_t k = 0; k < kRecentCaptionCount; ++k)
    actions.Bind(kActFirstRecentFile + k, [&files, k](TDocEditor&) { files.OpenRecentFile(k); });
}

}  // namespace

std::unique_ptr<TDocFileCommands> InstallFileCommands(TDocEditor& editor, TDocFileServices services) {
  services.State = &editor.State();
  services.AutoBackupSetting = [&editor] { return editor.AutoBackupSetting; };
  services.RecentFilesChanged = [&editor](const std::vector<std::string>& entries) { editor.RecentFiles = entries; };
  auto files = std::make_unique<TDocFileCommands>(std::move(services));
  // The lambdas refer to the heap object, so they stay valid when the unique_ptr is handed to the
  // caller.
  TDocFileCommands& commands = *files;
  BindFileActions(editor.Actions(), commands);
  editor.AskClose = [&commands](int32_t docID) { return commands.CanCloseDocument(docID); };
  editor.RemoveWorkFiles = [&commands](TZnDocument& doc) {
    commands.RemoveWorkFiles(doc.ProjectFileName);
    // With the name cleared, a later quick save makes a new work file.
    doc.ProjectFileName.clear();
  };
  if (TImportFilterReg* imports = editor.Services().Imports) RegisterOwnDocumentFilter(*imports, commands);
  commands.LoadRecentFiles();
  return files;
}

}  // namespace zn
