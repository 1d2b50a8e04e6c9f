#pragma once
// The shell's way to the document editor: what the editor and its file
// commands offer goes to those of the running application (while they
// exist); the rest is still answered by the null stand-in. The start page
// shows in the modal welcome window over the main form.
#include <functional>
#include <memory>

#include "shell/doc_editor_link.h"
#include "shell/start/welcome_form.h"

namespace zn {

class TDocEditor;
class TDocFileCommands;

class TDocEditorShellLink final : public IShellDocEditor {
 public:
  // Files and Editor give the running file commands and document editor, or
  // null.
  explicit TDocEditorShellLink(const TSysPaths& paths, std::function<TDocFileCommands*()> files = {},
                               std::function<TDocEditor*()> editor = {})
      : paths_(paths), fallback_(paths), files_(std::move(files)), editor_(std::move(editor)) {}

  void PrepareStart() override;
  bool LoadDocument(const std::string& fileName) override;
  // The first time the prepared page when it exists, else the normal start
  // page; nothing when neither exists.
  void ShowStartPage() override;
  int32_t CountRecoverableDocs() override;

  // How the welcome window runs (QDialog::exec unless set) and where its
  // help and web links go (nowhere unless set).
  void SetWelcomeRunner(std::function<int(TWelcomeFrm&)> run) { runWelcome_ = std::move(run); }
  void SetWelcomeLinks(TWelcomeLinks links) { links_ = std::move(links); }

 private:
  TDocFileCommands* Files() const { return files_ ? files_() : nullptr; }
  TDocEditor* Editor() const { return editor_ ? editor_() : nullptr; }
  // Runs the document editor's action of ActionID when it is published now.
  void ExecuteAction(int32_t actionID) const;

  const TSysPaths& paths_;
  TNullDocEditor fallback_;
  std::function<TDocFileCommands*()> files_;
  std::function<TDocEditor*()> editor_;
  std::function<int(TWelcomeFrm&)> runWelcome_;
  TWelcomeLinks links_;
  bool startPageShown_ = false;
};

}  // namespace zn
