/*
 * Follows the program's current help topic and shows its page after a short wait. UpdateControls
 * asks the source for the name, ShowHelpTopic records it and starts a countdown, and TimerTick
 * loads the page at the end if the panel is visible. A different topic restarts the countdown, so
 * of several quick changes only the last is loaded. currentTopic_, loadCountdown_ and timer_
 * together describe the pending load and have to be changed together. SetData serves the ids of
 * the title bar's buttons, which walk the browser's history or open the help viewer.
 */
#include "controls/panels/help_tool_frame.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <filesystem>

#include "controls/core/static_hot_btn.h"
#include "foundation/data/data_values.h"

namespace zn {
namespace {

constexpr int kBarHeight = 32;
constexpr int kButtonSize = 25;
// Ctrl+click left of this x on the picture toggles the diagnostics.
constexpr int kDiagnosticsHotWidth = 5;

// The search goes on behind the inserted text, so a replacement that contains From is not replaced
// again; three ".html" in a row thus shrink to two, not one. From must not be empty, or the loop
// would not end.
void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

}  // namespace

THelpToolFrame::THelpToolFrame(const TSidePanelServices& services, THelpPanelSource source, ITool* tool)
    : TEditCtrlFrame(services.Host, kHelpPanelOwnerID, TRef<ITool>(tool)),
      source_(std::move(source)),
      clock_(services.Controls.Clock) {
  setFont(QFont(QStringLiteral("Trebuchet MS"), 8));
  resize(267, 441);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  // Has to run before the next line, because it creates the bar_ that is added to the layout; the
  // same goes for BuildDiagnostics and diagnostics_.
  BuildTitleBar(services);
  layout->addWidget(bar_);
  BuildDiagnostics();
  layout->addWidget(diagnostics_);
  browser_ = new QTextBrowser(this);
  browser_->setOpenExternalLinks(false);
  browser_->setOpenLinks(false);
  QObject::connect(browser_, &QTextBrowser::anchorClicked, [this](const QUrl& url) {
    if (url.isLocalFile() || url.isRelative())
      browser_->setSource(browser_->source().resolved(url));
    else
      OpenWebLink(source_.Help, url.toString().toStdString());
  });
  layout->addWidget(browser_, 1);
}

THelpToolFrame::~THelpToolFrame() = default;

TStaticHotBtn* THelpToolFrame::AddButton(const TSidePanelServices& services, int32_t propertyID, const char* caption,
                                         int x) {
  auto* button = new TStaticHotBtn(services.Controls, bar_);
  // The integer division gives (32 - 25) / 2 = 3, so the button has 3 pixels above it and 4 below.
  button->setGeometry(x, (kBarHeight - kButtonSize) / 2, kButtonSize, kButtonSize);
  button->OwnerID = kHelpPanelOwnerID;
  button->PropertyID = propertyID;
  button->ActionType = aaExecute;
  button->OnSubmitData = LiveSubmitProc();
  button->SetToolText(TToolText{"", caption, caption, "", ""});
  return button;
}

void THelpToolFrame::BuildTitleBar(const TSidePanelServices& services) {
  bar_ = new QWidget(this);
  bar_->setFixedHeight(kBarHeight);
  // The bar is a plain widget; its background is painted by eventFilter, which also uses the first
  // paint to ask for the start page.
  bar_->installEventFilter(this);
  picture_ = new QLabel(bar_);
  picture_->setGeometry(0, 0, kBarHeight, kBarHeight);
  static_cast<QLabel*>(picture_)->setText(QStringLiteral("?"));
  static_cast<QLabel*>(picture_)->setAlignment(Qt::AlignCenter);
  picture_->installEventFilter(this);
  auto* title = new QLabel(QStringLiteral("Fast Hints"), bar_);
  QFont bold = title->font();
  bold.setBold(true);
  title->setFont(bold);
  title->setGeometry(kBarHeight + 4, 0, 120, kBarHeight);
  // The three buttons adjoin at x = 170, 195 and 220, and the last ends at 245, within the panel's
  // initial width of 267.
  AddButton(services, kHelpBackProp, "Back", 170);
  AddButton(services, kHelpForwardProp, "Forward", 170 + kButtonSize);
  AddButton(services, kHelpViewerProp, "Help Pages", 170 + 2 * kButtonSize);
}

void THelpToolFrame::BuildDiagnostics() {
  diagnostics_ = new QWidget(this);
  auto* layout = new QVBoxLayout(diagnostics_);
  layout->addWidget(new QLabel(QStringLiteral("Help Frame"), diagnostics_));
  counterLabel_ = new QLabel(diagnostics_);
  nameLabel_ = new QLabel(diagnostics_);
  pathLabel_ = new QLabel(diagnostics_);
  useTimer_ = new QCheckBox(QStringLiteral("UseTimer"), diagnostics_);
  forceNow_ = new QCheckBox(QStringLiteral("ForceNow"), diagnostics_);
  for (QWidget* w : {static_cast<QWidget*>(counterLabel_), static_cast<QWidget*>(nameLabel_),
                     static_cast<QWidget*>(pathLabel_), static_cast<QWidget*>(useTimer_),
                     static_cast<QWidget*>(forceNow_)})
    layout->addWidget(w);
  // The two check boxes keep their effect while hidden, since ShowHelpTopic reads them either way.
  diagnostics_->hide();
}

void THelpToolFrame::UpdateControls() {
  TEditCtrlFrame::UpdateControls();
  counterLabel_->setText(QString::number(++updateCount_));
  if (!source_.HelpName) return;
  const std::string name = source_.HelpName();
  ShowHelpTopic(name);
  // Shows the name as the source gave it; ShowHelpTopic tidies its own copy.
  nameLabel_->setText(QString::fromStdString("\"" + name + ".html\""));
}

// The value is the same whatever the history holds, so it does not tell whether Back or Forward
// has a page to go to. Other ids give null.
std::unique_ptr<TData> THelpToolFrame::GetData(int32_t propertyID) {
  if (propertyID == kHelpViewerProp || propertyID == kHelpBackProp || propertyID == kHelpForwardProp)
    return std::make_unique<TDataInt>(propertyID, -1);
  return nullptr;
}

// True means that the id belongs to the panel, not that something moved: Back without a topic
// gives true as well.
bool THelpToolFrame::SetData(const TData* data) {
  if (!data) return false;
  switch (data->ID) {
    case kHelpBackProp:
      // Without a topic there is no history to walk.
      if (!currentTopic_.empty()) browser_->backward();
      return true;
    case kHelpForwardProp:
      if (!currentTopic_.empty()) browser_->forward();
      return true;
    case kHelpViewerProp:
      // The empty link name leads to the start page, whatever topic the panel shows.
      OpenHelpLink(source_.Help, {});
      return true;
    default:
      return false;
  }
}

// Without a clock timer_ is null and no tick comes, which leaves ForceNow as the only way to load
// a topic's page.
void THelpToolFrame::StartTimer() {
  timer_ = clock_ ? clock_->StartTimer(kHelpTimerInterval, TTimerHandler::Bind<&THelpToolFrame::TimerTick>(this))
                  : nullptr;
}

void THelpToolFrame::ShowHelpTopic(std::string name) {
  if (name.empty()) return;
  ReplaceAll(name, ".html.html", ".html");
  // ForceNow counts only while UseTimer is off. The timer is dropped so that a load still waiting
  // does not run after this one.
  if (forceNow_->isChecked() && !useTimer_->isChecked()) {
    currentTopic_ = name;
    timer_.reset();
    LoadCurrentPage();
    return;
  }
  // The same name again leaves a pending load running: the framework
  // refreshes the panel after every publication, and dropping the load
  // there would keep the page from ever showing.
  if (name == currentTopic_) return;
  currentTopic_ = name;
  // Countdown and timer both start afresh, so the full wait applies to the new topic.
  loadCountdown_ = kHelpLoadTicks;
  StartTimer();
}

void THelpToolFrame::TimerTick() {
  // Each timer is used for one tick: the handle is dropped first and a new timer started while the
  // countdown lasts. From a countdown of 3, two ticks restart the timer and the third goes on to
  // the load.
  timer_.reset();
  if (--loadCountdown_ > 0) {
    StartTimer();
    return;
  }
  // Visibility is judged when the wait is over, not when the topic arrives, so a panel shown in
  // the meantime still gets its page.
  if (ShownWhereItBelongs()) LoadCurrentPage();
}

// A frame without a parent counts as not shown, and an unset ParentHidesHelp counts as a parent
// that does not hide the help.
bool THelpToolFrame::ShownWhereItBelongs() const {
  const QWidget* parent = parentWidget();
  if (!parent || !isVisible()) return false;
  return !source_.ParentHidesHelp || !source_.ParentHidesHelp(parent);
}

void THelpToolFrame::LoadCurrentPage() {
  // Replaces an extension or adds one: "tool" and "tool.htm" both become "tool.html". Only what
  // follows the last dot is exchanged, so "a.b" becomes "a.html".
  const std::string page = HelpTopicFile(source_.Help.PagesFolder,
                                         std::filesystem::path(currentTopic_).replace_extension(".html").string());
  // Set before the file is tested, so the diagnostics also name a page that does not exist; in
  // that case the browser and loadedPage_ keep the previous page.
  pathLabel_->setText(QString::fromStdString(page));
  if (page.empty() || !QFileInfo(QString::fromStdString(page)).isFile()) return;
  loadedPage_ = page;
  browser_->setSource(QUrl::fromLocalFile(QString::fromStdString(page)));
}

bool THelpToolFrame::eventFilter(QObject* watched, QEvent* event) {
  // Returning false lets the bar go on with its own painting, and its label and buttons then
  // appear over the gradient.
  if (watched == bar_ && event->type() == QEvent::Paint) {
    QPainter painter(bar_);
    QLinearGradient band(0, 0, 0, kBarHeight);
    band.setColorAt(0, QColor(250, 250, 252));
    band.setColorAt(1, QColor(220, 224, 232));
    painter.fillRect(bar_->rect(), band);
    // The topic is cleared first because ShowHelpTopic ignores a name equal to the current one. A
    // topic still waiting from an earlier UpdateControls gives way to the index page here.
    if (firstPaint_) {
      // The panel starts on the index page.
      firstPaint_ = false;
      currentTopic_.clear();
      ShowHelpTopic(kHelpStartPage);
    }
    return false;
  }
  if (watched == picture_ && event->type() == QEvent::MouseButtonPress) {
    const auto* mouse = static_cast<QMouseEvent*>(event);
    // The position is relative to the picture, so with a limit of 5 the strip covers x from 0 up
    // to, but not including, 5.
    if (mouse->button() == Qt::LeftButton && (mouse->modifiers() & Qt::ControlModifier) &&
        mouse->position().x() < kDiagnosticsHotWidth)
      diagnostics_->setVisible(diagnostics_->isHidden());
    return false;
  }
  return TEditCtrlFrame::eventFilter(watched, event);
}

TEditCtrlFrame* THelpPanel_ControlFactory::CreateFrame(ITool* tool) {
  auto* frame = TEditCtrlFrame::Create<THelpToolFrame>(Services(), source_, tool);
  // Fills the diagnostics labels and starts the wait for the current topic before the caller gets
  // the frame.
  frame->UpdateControls();
  return frame;
}

}  // namespace zn
