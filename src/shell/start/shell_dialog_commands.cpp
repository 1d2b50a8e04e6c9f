/*
 * Binds two editor commands that build their modal form on the stack, run it and destroy it when
 * it closes. FeedbackServices packs what the feedback form asks for into plain values and
 * callbacks. System paths, the active document and the parent window are looked up when a command
 * runs, not when it is bound.
 */
#include "shell/start/shell_dialog_commands.h"

#include <QDesktopServices>
#include <QUrl>
#include <QWidget>

#include "app/app_dialogs.h"
#include "app/app_state.h"
#include "app/doc_editor/doc_editor.h"
#include "foundation/resources/sys_paths.h"
#include "shell/start/about_form.h"
#include "shell/start/feedback_form.h"
#include "foundation/commands/help_desk.h"

namespace zn {
namespace {

TFeedbackServices FeedbackServices(TDocEditor& editor, const TSysPaths& paths) {
  TFeedbackServices services;
  services.FileName = paths.GetSysPath(kFeedbackFilePath);
  services.Drawers = editor.Services().Drawers;
  // Asked anew on each call, so it follows the active document; with none active it gives an empty
  // name.
  services.CurrentDocumentFile = [&editor] {
    const TZnDocument* doc = editor.State().GetActiveDocument();
    return doc ? doc->FileName : std::string();
  };
  services.OpenFile = [](const std::string& fileName) {
    QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(fileName)));
  };
  services.ShowMessage = [dialogs = editor.State().Dialogs](const std::string& text) {
    if (dialogs) dialogs->MessageBox(text, "", TMsgKind::Information, TMsgButtons::Ok);
  };
  return services;
}

}  // namespace

void BindShellDialogCommands(TDocEditor& editor, const TSysPaths& paths, IHelpDesk* help,
                             std::function<QWidget*()> parent) {
  editor.Actions().Bind(kActShowAbout, [&paths, help, parent](TDocEditor& e) {
    e.PrepareStart();
    // Stays an empty function when there is no help desk, so the lambda never captures a null
    // pointer.
    std::function<void(const std::string&)> showHelp;
    if (help) showHelp = [help](const std::string& topic) { help->OpenHelpTopic(topic); };
    TAboutForm form(ProgramAboutInfo(paths), showHelp, parent ? parent() : nullptr);
    form.exec();
  });
  editor.Actions().Bind(kActFeedbackForm, [&paths, parent](TDocEditor& e) {
    e.PrepareStart();
    TBuglistFrm form(FeedbackServices(e, paths), parent ? parent() : nullptr);
    form.exec();
  });
}

}  // namespace zn
