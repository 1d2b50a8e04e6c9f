/*
 * Fills the welcome window's name tables from the caller's services and runs the window modally.
 * RegisterStartPageNames has to come before ShowPage, because the page takes its list of recent
 * documents from Fills while it loads. The window only records the chosen command id;
 * ShowWelcomePage hands it to ExecuteAction once the modal run has ended.
 */
#include "shell/start/start_page.h"

#include <QFileInfo>
#include <algorithm>

#include "app/doc_files/doc_file_commands.h"

namespace zn {
namespace {

std::string Escaped(const std::string& text) { return QString::fromStdString(text).toHtmlEscaped().toStdString(); }

std::string RecentName(int32_t index) { return "RECENT_" + std::to_string(index + 1); }

// One link a recent document: its name, with its folder as the hint.
std::string RecentListHtml(const std::vector<std::string>& files, int32_t count) {
  std::string html;
  for (int32_t k = 0; k < count; ++k) {
    const QFileInfo file(QString::fromStdString(files[k]));
    // Names are escaped because they land in HTML text and in a quoted attribute; the script part
    // carries only RECENT_n, never a path.
    html += "<p class=\"recent\"><a href=\"javascript:zn_doit('" + RecentName(k) + "')\" title=\"" +
            Escaped(file.absolutePath().toStdString()) + "\">" + Escaped(file.fileName().toStdString()) + "</a></p>";
  }
  return html;
}

}  // namespace

void RegisterStartPageNames(TWelcomeFrm& form, const TStartPageServices& services) {
  form.Commands = {{"LOAD_RECENT", kActOpenRecentDialog},
                   {"NEW_DOC", kActNewDocument},
                   {"LOAD_DOC", kActOpenDocument},
                   {"SETTINGS", kActOpenSettings}};
  // The smallest of three limits wins: 12 recent files give at most 8 links, fewer if
  // kRecentCaptionCount is lower.
  const auto recent = static_cast<int32_t>(
      std::min<size_t>({services.RecentFiles.size(), kStartPageRecentCount, size_t{kRecentCaptionCount}}));
  // RECENT_1 stands for kActFirstRecentFile and RECENT_3 for that id plus 2, so the order of
  // RecentFiles decides which id a link yields.
  for (int32_t k = 0; k < recent; ++k) form.Commands.emplace_back(RecentName(k), kActFirstRecentFile + k);
  form.Actions = {{"RECOVER_DOCS", kRecoverDocsID, services.RecoverDocs},
                  {"ERASE_BU_DOCS", kEraseBackupDocsID, services.EraseBackupDocs}};
  form.Fills = {{kRecentListMarker, RecentListHtml(services.RecentFiles, recent)}};
}

void ShowWelcomePage(const std::string& page, const std::string& returnPage, const TStartPageServices& services,
                     QWidget* parent, const std::function<int(TWelcomeFrm&)>& runModal) {
  TWelcomeFrm form(services.Links, parent);
  RegisterStartPageNames(form, services);
  form.ReturnPage = returnPage;
  form.ShowPage(page);
  const int result = runModal ? runModal(form) : form.exec();
  // Recovering documents (id 1) also closes with Accepted, but it already ran inside the window;
  // the limit keeps it from being executed again.
  if (result == QDialog::Accepted && form.ResultID > kLastWelcomeActionID && services.ExecuteAction)
    services.ExecuteAction(form.ResultID);
}

}  // namespace zn
