/*
 * Binds four editor actions to modal dialogs, each built afresh when its action runs. The settings
 * action edits the shared TUserSettings through callbacks made here; the three document actions
 * differ in the page they open and meet in ShowDocInfo. That step hands the form the document's
 * information, waits, and on OK passes the result to TakeEditedDocInfo, which compares it with the
 * old record before replacing it.
 */
#include "shell/job_info/info_dialog_commands.h"

#include <QDesktopServices>
#include <QInputDialog>
#include <QUrl>
#include <QWidget>

#include "app/app_dialogs.h"
#include "app/doc_editor/doc_editor.h"
#include "app/text_commands/text_commands.h"
#include "document/info/customer_files.h"
#include "document/zn_document.h"
#include "foundation/resources/sys_paths.h"
#include "framework/settings/user_settings.h"
#include "shell/job_info/job_info_form.h"
#include "shell/settings/user_settings_form.h"
#include "shell/shell_output_services.h"

namespace zn {
namespace {

constexpr char kSettingsFilter[] = "Znp Setting File (*.znconfig)|*.znconfig|All Files (*.*)|*.*";
constexpr char kSettingsExtension[] = ".znconfig";

std::string ChooseSettingsFile(IAppDialogs* dialogs, const std::string& current, bool save) {
  if (!dialogs) return {};
  TFileDialogRequest request;
  request.Filter = kSettingsFilter;
  request.DefaultExtension = kSettingsExtension;
  request.FileName = current;
  if (save) request.Title = "Save User Settings Data";
  const std::optional<std::string> chosen = save ? dialogs->SaveFileName(request) : dialogs->OpenFileName(request);
  // A cancelled dialog and a missing dialog service both come back as an empty name, so callers
  // cannot tell them apart.
  return chosen.value_or(std::string());
}

TUserSettingsServices SettingsServices(const TSysPaths& paths, TWorkSpace* units, const IIconResources* icons,
                                       IHelpDesk* help, IAppDialogs* dialogs, std::function<void(QFont&)> editorFont) {
  TUserSettingsServices services;
  services.EditorFont = std::move(editorFont);
  services.WorkSpace = units;
  services.Icons = icons;
  services.SettingsFileName = paths.GetSysPath(kUserSettingsPathID);
  // Holds paths by reference, while the callbacks below hold the dialogs pointer; both must
  // outlive the form that takes these services.
  services.EmptySettingMeaning = [&paths](int32_t id) { return DefaultOutputFolder(paths, id); };
  services.ChooseLoadFile = [dialogs](const std::string& current) {
    return ChooseSettingsFile(dialogs, current, false);
  };
  services.ChooseSaveFile = [dialogs](const std::string& current) {
    return ChooseSettingsFile(dialogs, current, true);
  };
  services.Confirm = [dialogs](const std::string& question) {
    // Without a dialog service the answer counts as No, so a question nobody saw confirms nothing.
    return dialogs && dialogs->MessageBox(question, "", TMsgKind::Question, TMsgButtons::YesNo) == TMsgResult::Yes;
  };
  services.ShowError = [dialogs](const std::string& text) {
    if (dialogs) dialogs->MessageBox(text, "", TMsgKind::Error, TMsgButtons::Ok);
  };
  services.Help = help;
  return services;
}

TJobInfoServices JobInfoServices(const TSysPaths& paths, IHelpDesk* help, QWidget* parent, IAppDialogs* dialogs) {
  TJobInfoServices services;
  services.CustomerFolder = paths.GetSysPath(kCustomerFolderPath);
  const std::string dataFolder = paths.GetSysPath(kProgramDataPath);
  // An empty data folder leaves the template name empty too; joining them would give a bare file
  // name, looked up in the working directory.
  if (!dataFolder.empty()) services.DefaultInvoiceTemplate = dataFolder + kInvoiceTemplateName;
  services.OpenFile = [](const std::string& fileName) {
    QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(fileName)));
  };
  // Passwords are typed into hidden fields.
  services.AskPassword = [parent](const std::string& caption,
                                  const std::string& prompt) -> std::optional<std::string> {
    bool ok = false;
    const QString text = QInputDialog::getText(parent, QString::fromStdString(caption), QString::fromStdString(prompt),
                                               QLineEdit::Password, QString(), &ok);
    // The ok flag keeps cancelling apart from an empty password: OK on an empty field returns an
    // empty string, not nullopt.
    if (!ok) return std::nullopt;
    return text.toStdString();
  };
  services.ShowWarning = [dialogs](const std::string& text) {
    if (dialogs) dialogs->MessageBox(text, "", TMsgKind::Warning, TMsgButtons::Ok);
  };
  services.Help = help;
  return services;
}

void ShowDocInfo(TDocEditor& editor, const TSysPaths& paths, IHelpDesk* help, QWidget* parent, TDocInfoPage page) {
  TZnDocument* doc = editor.State().GetActiveDocument();
  if (!doc) return;
  // A document without information gets a blank record that is not stored in it yet, so Cancel
  // leaves the document as it was.
  const TRef<TznDocInfo> current = doc->DocInfo ? doc->DocInfo : MakeRef<TznDocInfo>();
  TJobInfoServices services = JobInfoServices(paths, help, parent, editor.State().Dialogs);
  services.Drawers = editor.Services().Drawers;
  TDocInfoFrm form(*current, std::move(services), page, parent);
  form.SetStatistics(GetDocStatistics(doc));
  if (form.ShowModal() != QDialog::Accepted) return;
  TakeEditedDocInfo(*doc, form.Info());
  editor.InvalidateProps();
}

}  // namespace

bool TakeEditedDocInfo(TZnDocument& doc, const TRef<TznDocInfo>& edited) {
  if (!edited) return false;
  // Compared before SetDocInfo, while the document still has its old record to compare with. A
  // document that had no information counts as changed even when the fields were left blank.
  const bool changed = !doc.DocInfo || doc.DocInfo->Texts != edited->Texts || !(doc.DocInfo->Rec == edited->Rec);
  doc.SetDocInfo(edited);
  if (changed) doc.Saved = false;
  return changed;
}

void BindInfoDialogCommands(TDocEditor& editor, TUserSettings& settings, const TSysPaths& paths, TWorkSpace* units,
                            const IIconResources* icons, IHelpDesk* help, std::function<QWidget*()> parent,
                            std::function<void(QFont&)> editorFont) {
  // Parent is captured as a function and called when the action runs, so the dialog gets the
  // window current at that moment; settings and paths are held by reference.
  editor.Actions().Bind(kActEditUserSettings, [&settings, &paths, units, icons, help, parent, editorFont](TDocEditor& e) {
    e.PrepareStart();
    TUserSettingsServices services = SettingsServices(paths, units, icons, help, e.State().Dialogs, editorFont);
    // Capturing the editor by reference is enough here, because exec returns before the form and
    // this callback go away.
    services.ApplySettings = [&e] { e.State().LoadSettings(); };
    TUserSettingsFrm form(settings, std::move(services), parent ? parent() : nullptr);
    form.exec();
  });
  const std::pair<int32_t, TDocInfoPage> pages[] = {{kActDocumentInfo, TDocInfoPage::Information},
                                                    {kActDocumentStatistics, TDocInfoPage::Statistics},
                                                    {kActDocumentSecurity, TDocInfoPage::Security}};
  for (const auto& entry : pages) {
    const TDocInfoPage page = entry.second;
    editor.Actions().Bind(entry.first, [&paths, help, parent, page](TDocEditor& e) {
      ShowDocInfo(e, paths, help, parent ? parent() : nullptr, page);
    });
  }
}

}  // namespace zn
