/*
 * Supplies the two callbacks through which the welcome window leaves the program. A help topic is
 * turned into a file below the help folder and opened only if that file exists; a web address is
 * opened only if IsWebAddress accepts its scheme. What fails its check ends in the log and nothing
 * opens.
 */
#include "shell/start/system_links.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

#include "foundation/resources/sys_paths.h"
#include "foundation/undo/debug_log.h"

namespace zn {
namespace {

constexpr char kLinkLogCategory[] = "WebLink";

void OpenFile(const std::string& file) { QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(file))); }

}  // namespace

std::string HelpPageFile(const std::string& helpFolder, const std::string& topic) {
  return HelpTopicFile(helpFolder, MakeHelpTopic(topic));
}

bool IsWebAddress(const std::string& address) {
  // Lower-casing lets a scheme written "HTTPS" pass; an address without a scheme yields an empty
  // string and is refused.
  const QString scheme = QUrl(QString::fromStdString(address)).scheme().toLower();
  return scheme == "http" || scheme == "https" || scheme == "mailto";
}

TWelcomeLinks SystemWelcomeLinks(const TSysPaths& paths) {
  TWelcomeLinks links;
  // There is no separate help viewer: the topic's page opens like a document.
  links.ShowHelp = [folder = paths.GetSysPath(kHelpPagesPath)](const std::string& topic) {
    // The folder was looked up once, when the links were made, and is kept in the closure.
    const std::string file = HelpPageFile(folder, topic);
    if (!file.empty() && QFileInfo(QString::fromStdString(file)).isFile())
      OpenFile(file);
    else
      DebugLog(kLinkLogCategory, "No help page for the topic", topic);
  };
  links.OpenWebLink = [](const std::string& address) {
    if (IsWebAddress(address))
      QDesktopServices::openUrl(QUrl(QString::fromStdString(address)));
    else
      DebugLog(kLinkLogCategory, "Not a web address", address);
  };
  return links;
}

}  // namespace zn
