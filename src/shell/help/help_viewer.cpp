/*
 * Pages reach the browser by two ways: ShowPage, for callers, the list and the Contents button,
 * and FollowLink, for links clicked in a page. The list is filled once in the constructor from the
 * pages folder, each item carrying its file path. Script and web links leave through the handlers
 * in links_, and an unset handler makes such a link do nothing.
 */
#include "shell/help/help_viewer.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QRegularExpression>
#include <QSplitter>
#include <QTextBrowser>
#include <QToolBar>
#include <QUrl>

#include "controls/panels/help_links.h"
#include "controls/panels/script_link.h"

namespace zn {
namespace {

constexpr int kContentsWidth = 190;
// Enough of a page to hold its head.
constexpr qint64 kTitleReadLimit = 4096;

// The text of the page's <title>, else its file name without extension.
QString PageTitle(const QFileInfo& file) {
  // A file that cannot be opened, or has no title within the bytes read, falls through to its
  // name: "a.b.html" gives "a.b".
  QFile page(file.filePath());
  if (page.open(QIODevice::ReadOnly)) {
    static const QRegularExpression title(QStringLiteral("<title>([^<]*)</title>"),
                                          QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = title.match(QString::fromUtf8(page.read(kTitleReadLimit)));
    if (match.hasMatch() && !match.captured(1).trimmed().isEmpty()) return match.captured(1).trimmed();
  }
  return file.completeBaseName();
}

bool IsWebScheme(const QString& scheme) {
  return scheme == QLatin1String("http") || scheme == QLatin1String("https") || scheme == QLatin1String("mailto");
}

}  // namespace

THelpViewer::THelpViewer(THelpViewerLinks links, QWidget* parent)
    : QMainWindow(parent, Qt::Window), links_(std::move(links)), browser_(new QTextBrowser), contents_(new QListWidget) {
  setObjectName(kHelpViewerName);
  setWindowTitle(kHelpViewerCaption);
  // An open help window must not keep the program running after its last main window is closed.
  setAttribute(Qt::WA_QuitOnClose, false);
  // The browser would otherwise load each clicked link itself; now it only reports the click and
  // FollowLink decides.
  browser_->setOpenLinks(false);
  QObject::connect(browser_, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) { FollowLink(url); });

  QToolBar* bar = addToolBar(QStringLiteral("Help"));
  bar->setMovable(false);
  QAction* back = bar->addAction(QStringLiteral("Back"), browser_, &QTextBrowser::backward);
  QAction* forward = bar->addAction(QStringLiteral("Forward"), browser_, &QTextBrowser::forward);
  bar->addAction(QStringLiteral("Contents"), this, [this] {
    ShowPage(HelpTopicFile(links_.PagesFolder, kHelpStartPage));
  });
  back->setShortcut(QKeySequence::Back);
  forward->setShortcut(QKeySequence::Forward);
  // Both start disabled because there is no history yet; the signals connected below enable them
  // as it grows.
  back->setEnabled(false);
  forward->setEnabled(false);
  QObject::connect(browser_, &QTextBrowser::backwardAvailable, back, &QAction::setEnabled);
  QObject::connect(browser_, &QTextBrowser::forwardAvailable, forward, &QAction::setEnabled);

  auto* split = new QSplitter;
  split->addWidget(contents_);
  split->addWidget(browser_);
  // Extra width goes to the browser when the window is resized.
  split->setStretchFactor(1, 1);
  split->setSizes({kContentsWidth, 600});
  setCentralWidget(split);
  BuildContents();
  QObject::connect(contents_, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
    ShowPage(item->data(Qt::UserRole).toString().toStdString());
  });
  // A click is passed on as an activation, so one handler serves the mouse and the keyboard.
  QObject::connect(contents_, &QListWidget::itemClicked, contents_, &QListWidget::itemActivated);
  resize(820, 600);
}

// The start page is kept out of the sort and put in front afterwards, so it leads the list
// whatever its title. A missing folder leaves the list empty.
void THelpViewer::BuildContents() {
  const QDir folder(QString::fromStdString(links_.PagesFolder));
  const QString start = QString::fromLatin1(kHelpStartPage);
  QFileInfoList pages = folder.entryInfoList({QStringLiteral("*.html")}, QDir::Files);
  std::vector<std::pair<QString, QString>> entries;
  for (const QFileInfo& page : pages)
    if (page.fileName() != start) entries.emplace_back(PageTitle(page), page.filePath());
  std::sort(entries.begin(), entries.end(),
            [](const auto& a, const auto& b) { return QString::localeAwareCompare(a.first, b.first) < 0; });
  if (folder.exists(start)) entries.insert(entries.begin(), {PageTitle(QFileInfo(folder, start)), folder.filePath(start)});
  for (const auto& [title, file] : entries) {
    auto* item = new QListWidgetItem(title, contents_);
    item->setData(Qt::UserRole, file);
  }
}

void THelpViewer::ShowPage(const std::string& file) {
  const QString path = QString::fromStdString(file);
  // A missing file leaves both the page and the window as they are; the window is not even brought
  // up.
  if (!QFileInfo(path).isFile()) return;
  // The absolute path gives relative links a full base to resolve against in FollowLink.
  browser_->setSource(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
  // Comparing file infos lets differently written paths to one file match. Selecting the row emits
  // neither itemClicked nor itemActivated, so ShowPage is not entered again.
  for (int i = 0; i < contents_->count(); ++i)
    if (QFileInfo(contents_->item(i)->data(Qt::UserRole).toString()) == QFileInfo(path))
      contents_->setCurrentRow(i);
  if (isMinimized()) showNormal();
  show();
  raise();
  activateWindow();
}

std::string THelpViewer::CurrentPage() const {
  const QUrl source = browser_->source();
  return source.isLocalFile() ? QFileInfo(source.toLocalFile()).absoluteFilePath().toStdString() : std::string();
}

void THelpViewer::FollowLink(const QUrl& url) {
  // Script links are tested first, and any link that parses as one ends here, even when its kind
  // has no handler.
  if (const std::optional<TScriptLink> link = ParseScriptLink(url.toString().toStdString())) {
    if (link->Kind == TScriptLinkKind::ShowHelp && links_.ShowTopic) links_.ShowTopic(link->Argument);
    if (link->Kind == TScriptLinkKind::WebLink && links_.OpenWebLink) links_.OpenWebLink(link->Argument);
    // Help pages run no commands.
    return;
  }
  if (IsWebScheme(url.scheme().toLower())) {
    if (links_.OpenWebLink) links_.OpenWebLink(url.toString().toStdString());
    return;
  }
  // Relative links count from the page shown: "b.html#x" on /help/a.html becomes /help/b.html#x.
  // toLocalFile leaves out the "#x" for the file test, while setSource gets the whole address and
  // scrolls to the anchor.
  const QUrl target = browser_->source().resolved(url);
  // Anything else, such as a missing file or an unknown scheme, is ignored and the current page
  // stays.
  if (target.isLocalFile() && QFileInfo(target.toLocalFile()).isFile()) browser_->setSource(target);
}

}  // namespace zn
