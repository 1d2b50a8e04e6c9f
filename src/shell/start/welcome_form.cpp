#include "shell/start/welcome_form.h"

#include <algorithm>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "controls/panels/script_link.h"
#include "foundation/commands/help_desk.h"

namespace zn {
namespace {

constexpr QSize kWelcomeClientSize(800, 614);

QString WelcomeText(const std::string& text) { return QString::fromStdString(text); }

// The address as the page wrote it: a script's quoted part is no URL, so
// nothing of it stays percent-encoded.
std::string AddressOf(const QUrl& url) { return QUrl::fromPercentEncoding(url.toEncoded()).toStdString(); }

}  // namespace

TWelcomeLinks WelcomeLinksOf(IHelpDesk& help) {
  TWelcomeLinks links;
  links.ShowHelp = [&help](const std::string& topic) { help.OpenHelpTopic(topic); };
  links.OpenWebLink = [&help](const std::string& address) { help.OpenWebPage(address); };
  return links;
}

TWelcomeFrm::TWelcomeFrm(TWelcomeLinks links, QWidget* parent) : QDialog(parent), links_(std::move(links)) {
  setObjectName(kWelcomeFormName);
  setWindowTitle(kWelcomeCaption);
  // A QTextBrowser stands in for the embedded web browser: no web engine, no
  // scripts; its link signal is the browser's before-navigate event.
  browser_ = new QTextBrowser;
  browser_->setObjectName("WebBrowser");
  browser_->setOpenLinks(false);
  browser_->setFrameShape(QFrame::NoFrame);
  // The pages draw their own edges.
  browser_->document()->setDocumentMargin(0);
  browser_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  browser_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(browser_);
  setFixedSize(kWelcomeClientSize);
  connect(browser_, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) { Navigate(AddressOf(url)); });
}

TWelcomeFrm::~TWelcomeFrm() = default;

void TWelcomeFrm::ShowPage(const std::string& fileName) {
  PageFile = fileName;
  QFile file(WelcomeText(fileName));
  if (!QFileInfo(file).isFile() || !file.open(QIODevice::ReadOnly)) return;
  QString html = QString::fromUtf8(file.readAll());
  for (const auto& [marker, text] : Fills) html.replace(WelcomeText(marker), WelcomeText(text));
  // Pictures and style sheets of the page sit beside it.
  browser_->setSearchPaths({QFileInfo(file).absolutePath()});
  browser_->setHtml(html);
}

void TWelcomeFrm::Navigate(const std::string& address) {
  if (!IsScriptAddress(address)) {
    NavigateNormally(address);
    return;
  }
  // Another script would run in a web browser; there is none here.
  if (!RunScriptLink(address)) return;
  if (ResultID > 0) done(QDialog::Accepted);
}

bool TWelcomeFrm::RunScriptLink(const std::string& address) {
  const std::optional<TScriptLink> link = ParseScriptLink(address);
  if (!link) return false;
  switch (link->Kind) {
    case TScriptLinkKind::ShowHelp:
      if (links_.ShowHelp) links_.ShowHelp(link->Argument);
      break;
    case TScriptLinkKind::WebLink:
      if (links_.OpenWebLink) links_.OpenWebLink(link->Argument);
      break;
    case TScriptLinkKind::DoIt:
      RunDoIt(link->Argument);
      break;
  }
  return true;
}

void TWelcomeFrm::RunDoIt(const std::string& name) {
  for (const TWelcomeAction& action : Actions) {
    if (action.Name != name) continue;
    ResultID = action.ID;
    if (action.Run) action.Run();
    if (ResultID >= 0) ShowPage(ReturnPage);
    return;
  }
  const auto command = std::find_if(Commands.begin(), Commands.end(), [&](const auto& c) { return c.first == name; });
  ResultID = command == Commands.end() ? 0 : command->second;
}

void TWelcomeFrm::NavigateNormally(const std::string& address) {
  const QUrl url(WelcomeText(address));
  if (url.isRelative() && url.path().isEmpty()) {
    browser_->scrollToAnchor(url.fragment());
  } else if (url.isRelative()) {
    ShowPage(QFileInfo(WelcomeText(PageFile)).dir().filePath(url.path()).toStdString());
  } else if (url.isLocalFile()) {
    ShowPage(url.toLocalFile().toStdString());
  } else if (links_.OpenWebLink) {
    // The page browser shows no web pages: the system's browser does.
    links_.OpenWebLink(address);
  }
}

}  // namespace zn
