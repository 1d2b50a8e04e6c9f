/*
 * Finds help pages and opens web addresses on behalf of the program's windows. A link name is
 * looked up in an ini file, the topic found there becomes a file name below the pages folder, and
 * the viewer callback gets that file if it exists; popup pages take a shorter route through the
 * popups folder. Both routes build their path in HelpTopicFile, which refuses absolute names and
 * names with a ".." part. Web addresses must pass IsHttpAddress before the connection is checked
 * and the desktop's opener is called.
 */
#include "controls/panels/help_links.h"

#include <QDir>
#include <QMessageBox>
#include <QUrl>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "foundation/resources/sys_paths.h"
#include "platform/program_spawn.h"
#include "platform/profile_file.h"

namespace zn {
namespace fs = std::filesystem;

namespace {

// Whether the last part of Name (after a slash or backslash) has an
// extension.
bool HasExtension(const std::string& name) {
  // A dot that begins the last part does not count, so ".ini" and "a/.ini" have no extension.
  // Neither has "a.b/c", whose dot comes before the last slash.
  const size_t start = name.find_last_of("/\\");
  const size_t dot = name.rfind('.');
  return dot != std::string::npos && (start == std::string::npos ? dot > 0 : dot > start + 1);
}

bool IsFile(const std::string& path) {
  // With an error code the query reports failures, such as an unreadable folder, as false instead
  // of throwing.
  std::error_code error;
  return !path.empty() && fs::is_regular_file(path, error);
}

std::string FindOnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  // The default folders stand in only for an unset PATH, not for one that is set but empty.
  std::string dirs = path ? path : "/usr/local/bin:/usr/bin:/bin";
  size_t start = 0;
  while (start <= dirs.size()) {
    // find() gives npos for the last entry, which min() turns into the end of the string. For
    // "/a:/b" the entries end at 2 and 5; start then becomes 6, past the size of 5, and the loop
    // stops.
    const size_t end = std::min(dirs.find(':', start), dirs.size());
    const fs::path candidate = fs::path(dirs.substr(start, end - start)) / program;
    // Empty and relative entries are skipped, because they would make the result depend on the
    // current directory.
    if (candidate.is_absolute() && IsFile(candidate.string())) return candidate.string();
    start = end + 1;
  }
  return {};
}

}  // namespace

bool IsInternetConnected() {
  std::error_code error;
  // If the folder cannot be opened, the error code leaves the range empty and the answer is false.
  for (const fs::directory_entry& entry : fs::directory_iterator("/sys/class/net", error)) {
    if (entry.path().filename() == "lo") continue;
    std::ifstream state(entry.path() / "operstate");
    std::string word;
    // Only the word "up" counts; an interface that reports "unknown" is passed over.
    if (state >> word && word == "up") return true;
  }
  return false;
}

bool OpenWithDesktop(const std::string& target) {
  const std::string opener = FindOnPath("xdg-open");
  std::string error;
  return !opener.empty() && SpawnProgram(opener, {target}, error);
}

bool IsHttpAddress(const std::string& address) {
  const QUrl url(QString::fromStdString(address), QUrl::StrictMode);
  const QString scheme = url.scheme().toLower();
  // The host test turns down "http:", which has a scheme but names no server; "index.html" fails
  // for lack of a scheme.
  return url.isValid() && !url.host().isEmpty() && (scheme == "http" || scheme == "https");
}

THelpServices SystemHelpServices(const TSysPaths& paths) {
  THelpServices services;
  services.HelpFolder = paths.GetSysPath(kHelpFolderPath);
  services.PagesFolder = paths.GetSysPath(kHelpPagesPath);
  services.PopupsFolder = paths.GetSysPath(kHelpPopupsPath);
  services.IsConnected = IsInternetConnected;
  services.OpenExternal = OpenWithDesktop;
  services.Warn = [](const std::string& text) {
    // The warning texts break their lines with carriage returns, which are turned into line feeds
    // for the message box.
    QMessageBox::warning(nullptr, QString(), QString::fromStdString(text).replace('\r', '\n'));
  };
  return services;
}

void OpenWebLink(const THelpServices& services, const std::string& address) {
  if (address.empty() || !IsHttpAddress(address)) return;
  // An unset IsConnected counts as no connection and leads to the warning.
  if (services.IsConnected && services.IsConnected()) {
    if (services.OpenExternal) services.OpenExternal(address);
  } else if (services.Warn) {
    services.Warn(kConnectionWarning + address);
  }
}

std::string MakeHelpTopic(const std::string& pageName) {
  if (pageName.empty()) return {};
  const std::string name = HasExtension(pageName) ? pageName : pageName + ".html";
  std::string topic;
  // Each pair of backslashes gives one: after copying the first, the loop steps over the second.
  // Three in a row therefore become two.
  for (size_t i = 0; i < name.size(); ++i) {
    topic += name[i];
    if (name[i] == '\\' && i + 1 < name.size() && name[i + 1] == '\\') ++i;
  }
  return topic;
}

std::string HelpTopicFile(const std::string& folder, const std::string& topic) {
  if (folder.empty() || topic.empty()) return {};
  // Backslashes are converted first, so that "..\page" is split into its parts and refused as
  // well. A leading slash is refused because joining an absolute path would replace the folder.
  const QString name = QString::fromStdString(topic).replace('\\', '/');
  // Topics are names below the folder, never a way out of it.
  if (name.startsWith('/') || name.split('/').contains(QStringLiteral(".."))) return {};
  return (fs::path(folder) / name.toStdString()).string();
}

std::string FindHelpPage(const THelpServices& services, const std::string& pageName) {
  if (pageName.empty()) return {};
  const std::string file =
      HelpTopicFile(services.PopupsFolder, HasExtension(pageName) ? pageName : pageName + ".html");
  return IsFile(file) ? file : std::string();
}

void RunHelpViewer(const THelpServices& services, const std::string& topic) {
  const std::string page = HelpTopicFile(services.PagesFolder, topic.empty() ? kHelpStartPage : MakeHelpTopic(topic));
  if (IsFile(page) && services.ShowPage) services.ShowPage(page);
}

void OpenHelpLink(const THelpServices& services, const std::string& linkName) {
  std::string topic;
  if (!linkName.empty() && !services.HelpFolder.empty()) {
    const std::string links = (fs::path(services.HelpFolder) / kHelpLinksFile).string();
    if (IsFile(links)) topic = ReadProfileString(links, kHelpLinksSection, linkName).value_or(std::string());
  }
  RunHelpViewer(services, topic);
}

// With a 304 x 357 popup on a single 1920 x 1080 screen, a 25 x 25 anchor at (100, 200) puts it at
// (100, 225), as 225 + 357 = 582 is below 1080. An anchor at (1900, 1000) leaves no room below: y
// becomes 1080 - 357 = 723, and as 1925 + 304 passes the right edge, the popup goes left to 1900 -
// 304 = 1596. The x shifted to fit the desktop's width is used only below the anchor.
QRect FitPopupRect(const QRect& anchor, const QSize& popup, const QSize& desktop, int primaryHeight) {
  const int w = popup.width();
  const int h = popup.height();
  const int anchorRight = anchor.x() + anchor.width();
  const int anchorBottom = anchor.y() + anchor.height();
  int x = anchor.x();
  if (x + w > desktop.width()) x = desktop.width() - w;
  if (anchorBottom + h < primaryHeight) return QRect(x, anchorBottom, w, h);
  int y = anchor.y();
  if (y + h > desktop.height()) y = desktop.height() - h;
  const int left = anchorRight + w > desktop.width() ? anchor.x() - w : anchorRight;
  return QRect(left, y, w, h);
}

}  // namespace zn
