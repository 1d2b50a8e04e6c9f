/*
 * A frame that stacks the controls of several tools as pages and brings one to the front, chosen
 * from a menu under a bar. InsertTool and RemoveTool change pages_ and set modified_; the next
 * Update rebuilds the menu and settles which page is current. SelectPage does the switching for
 * SetData, GetToolRect and the rebuild. A menu choice reaches it directly or is submitted as a
 * command instead, when there is a submitter and an owner id.
 */
#include "framework/host/page_host.h"

#include <QMenu>
#include <algorithm>
#include <QResizeEvent>

#include "controls/core/demo_ctrl.h"
#include "controls/core/gui_server.h"
#include "controls/core/gui_sounds.h"
#include "foundation/data/data_values.h"
#include "foundation/text/utf_text.h"
#include "framework/host/page_sel_bar.h"
#include "framework/tools/tool_man.h"

namespace zn {
namespace {

constexpr int32_t kHostWidth = 280;
// Pages start 4 to the right and 22 down, so a host 280 wide gives a page 276 wide.
constexpr int32_t kLeftStrip = 4;
constexpr int32_t kTopHeight = 22;
// How command playback points at the bar.
constexpr uint8_t kShowStyleSelBar = 46;
// Set on a played command that took effect.
constexpr uint16_t kCmdPlayedBit = 0x1000;

// Casts across from the control interface to the widget; null when the control is not a QWidget.
QWidget* WidgetOf(ITool* tool) { return dynamic_cast<QWidget*>(tool->GetControl()); }

}  // namespace

TPageHost::TPageHost(const TPageHostServices& services, int32_t ownerID, TRef<ITool> tool)
    : TEditCtrlFrame(services.Host, ownerID, std::move(tool)), pageServices_(services) {
  resize(kHostWidth, height());
  panelTop_ = new QWidget(this);
  selBar_ = new TPageSelBar(*this, panelTop_);
  menu_ = new QMenu(this);
  demoCtrl_ = new TDemoCtrl(this);
  demoCtrl_->CtrlID = kPageHostDemoCtrlID;
  demoCtrl_->PropertyID = kPageHostPageProp;
  demoCtrl_->ToolText.Name = "ctrl2";
  demoCtrl_->OnDisplayCtrl = [this](const TData*) {
    TShowCtrlRes result;
    const TRect bar = TGUI_Server::GetCtrlScreenRect(selBar_);
    result.Shown = true;
    result.Style = kShowStyleSelBar;
    result.Bounds = bar;
    // The middle of the bar: edges at 100 and 376 give 238.
    result.Anchor = TPoint{(bar.Left + bar.Right) / 2, (bar.Top + bar.Bottom) / 2};
    return result;
  };
  demoCtrl_->OnHighlightCtrl = [this](bool value) { SetHighlighted(value); };
  demoCtrl_->OnUnDisplayCtrl = [this](TDemoCtrl*) { SetHighlighted(false); };
  // The sound plays whether or not the command succeeds. The played bit is set only when SetData
  // finds an integer in the payload.
  demoCtrl_->OnSimulateCmd = [this](IUserCmd* cmd) {
    PlayGuiSound(pageServices_.Sounds, 0, true);
    if (cmd && SetData(cmd->GetPayload())) cmd->SetCmdID(cmd->GetCmdID() | kCmdPlayedBit);
  };
  // Starts with no page and a disabled bar. This has to follow the creation of selBar_ and menu_,
  // which SelectPage uses.
  SelectPage(0);
}

TPageHost::~TPageHost() {
  // Pages belong to their tools; a host freed without DoneFrame lets go of
  // their widgets all the same.
  for (auto& [id, tool] : pages_)
    if (QWidget* widget = WidgetOf(tool.get()); widget && widget->parentWidget() == this) widget->setParent(nullptr);
}

void TPageHost::InitFrame() { UpdateControls(); }

void TPageHost::DoneFrame() { Clear(); }

// The steady clock never runs backwards, so changing the system time does not disturb the menu
// delay. A clock given in the services takes its place.
int64_t TPageHost::Now() const {
  if (pageServices_.Now) return pageServices_.Now();
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

bool TPageHost::InsertTool(ITool* tool) {
  if (!tool || pages_.contains(tool->GetToolID())) return false;
  tool->CreateControl();
  QWidget* widget = tool->GetControl() ? WidgetOf(tool) : nullptr;
  // A control that is no widget cannot be a page; it is freed again, and pages_ stays as it was.
  if (!widget) {
    tool->FreeControl();
    return false;
  }
  pages_.emplace(tool->GetToolID(), TRef<ITool>(tool));
  // Qt hides a widget when its parent changes, so a new page stays unseen until SelectPage shows
  // it.
  widget->setParent(this);
  // The height is kept at 1 or more: a host 22 high would otherwise give 0.
  widget->setGeometry(kLeftStrip, kTopHeight, width() - kLeftStrip, std::max(1, height() - kTopHeight));
  modified_ = true;
  return true;
}

bool TPageHost::RemoveTool(ITool* tool) {
  if (!tool) return false;
  const auto it = pages_.find(tool->GetToolID());
  if (it == pages_.end()) return false;
  // Holds the tool while its map entry is erased; Clear passes in a pointer taken from that very
  // entry.
  const TRef<ITool> page = it->second;
  pages_.erase(it);
  if (QWidget* widget = page->GetControl() ? WidgetOf(page.get()) : nullptr) widget->setParent(nullptr);
  page->FreeControl();
  // currentPageID_ may still name the removed page; the rebuild in Update then picks another.
  modified_ = true;
  return true;
}

bool TPageHost::GetToolRect(int32_t toolID, TRect& rect) {
  const auto it = pages_.find(toolID);
  if (it == pages_.end()) return false;
  ITool* page = it->second.get();
  bool answer = true;
  // The parent's rectangle is the answer for a page whose widget is missing or hidden. Without a
  // parent, rect is left as the caller passed it.
  if (const TRef<ITool> parent = page->FindTool(page->GetParentID())) answer = parent->GetCtrlRect(0, rect);
  if (!answer) return false;
  QWidget* widget = page->GetControl() ? WidgetOf(page) : nullptr;
  if (!widget || widget->isHidden()) return answer;
  // Asking for the rectangle also switches to the page, so that the area reported is the one in
  // front.
  SelectPage(toolID);
  rect = TGUI_Server::GetCtrlScreenRect(widget);
  return true;
}

void TPageHost::Clear() {
  while (!pages_.empty()) RemoveTool(std::prev(pages_.end())->second.get());
  menu_->clear();
  modified_ = true;
}

void TPageHost::Update() {
  // Several insertions and removals between two updates cost one rebuild.
  if (!modified_) return;
  modified_ = false;
  RebuildMenu();
}

std::unique_ptr<TData> TPageHost::GetData(int32_t propertyID) {
  if (propertyID != kPageHostPageProp) return nullptr;
  return std::make_unique<TDataInt>(kPageHostPageProp, currentPageID_);
}

bool TPageHost::SetData(const TData* data) {
  int32_t id = 0;
  // Any integer is accepted, even one that names no page; SelectPage then shows the caption for no
  // tools.
  if (!data || !data->GetInt(id)) return false;
  SelectPage(id);
  return true;
}

void TPageHost::SelectPage(int32_t id) {
  const bool enable = id > 0;
  // update() only schedules a repaint, so the bar is drawn later, with the fields set below.
  if (enable != barEnabled_ || id != currentPageID_) selBar_->update();
  barEnabled_ = enable;
  selBar_->setEnabled(enable);
  currentPageID_ = id;
  const auto it = pages_.find(id);
  if (it != pages_.end()) {
    ITool* page = it->second.get();
    caption_ = page->GetCaption();
    iconIndex_ = page->GetToolParam3();
    if (QWidget* widget = page->GetControl() ? WidgetOf(page) : nullptr) {
      widget->show();
      // Other pages are not hidden but covered, as they share the same geometry.
      widget->raise();
    }
  } else {
    caption_ = kNoToolsCaption;
    iconIndex_ = -1;
  }
  RefreshMenuItems();
}

void TPageHost::RebuildMenu() {
  menu_->clear();
  std::vector<TRef<ITool>> ordered;
  for (auto& [id, tool] : pages_) ordered.push_back(tool);
  // Pages with equal GetToolParam1 keep their order in pages_.
  std::stable_sort(ordered.begin(), ordered.end(),
                   [](const TRef<ITool>& a, const TRef<ITool>& b) { return a->GetToolParam1() < b->GetToolParam1(); });
  const int32_t previous = currentPageID_;
  bool previousPresent = false;
  for (const TRef<ITool>& page : ordered) {
    const int32_t id = page->GetToolID();
    previousPresent = previousPresent || id == previous;
    QAction* item = menu_->addAction(QString::fromStdString(page->GetCaption()));
    item->setData(id);
    item->setCheckable(true);
    // With menu_ as context the connection ends when the menu is destroyed. The id is captured by
    // value, so the action holds no pointer to the tool.
    QObject::connect(item, &QAction::triggered, menu_, [this, id] { ChoosePage(id); });
  }
  // An item is at least as wide as the bar.
  menu_->setMinimumWidth(selBar_->width());
  // Forgetting the current id makes SelectPage see a change and repaint the bar even when the same
  // page returns, as its caption may differ. If page 7 was current and is gone, the first page in
  // menu order is taken, or -1 when there is none.
  currentPageID_ = -1;
  SelectPage(previousPresent ? previous : ordered.empty() ? -1 : ordered.front()->GetToolID());
}

void TPageHost::RefreshMenuItems() {
  for (QAction* item : menu_->actions()) {
    const int32_t id = item->data().toInt();
    const auto it = pages_.find(id);
    // The page was removed after the menu was built; its item stays, unchecked, until the next
    // rebuild.
    if (it == pages_.end()) {
      item->setChecked(false);
      continue;
    }
    ITool* page = it->second.get();
    const TToolState state = page->GetState();
    item->setEnabled((state & kToolEnabled) != 0);
    // Visible only with the available bit set and the hidden bit clear.
    item->setVisible((state & (kToolAvailable | kToolHidden)) == kToolAvailable);
    if (state & kToolCaptionChanged) item->setText(QString::fromStdString(page->GetCaption()));
    item->setChecked(id == currentPageID_);
  }
}

bool TPageHost::InteractionAllowed() {
  ILiveCmdSubmitter* submitter = GlobalLiveCmdSubmitter();
  return !submitter || submitter->GetMode() != 3;
}

void TPageHost::OpenMenu() {
  // A menu closed less than kMenuReopenDelayMs ago stays closed, or the click on the bar that
  // closes it could open it again at once.
  if (!InteractionAllowed() || Now() - lastMenuClose_ < kMenuReopenDelayMs) return;
  menuShowing_ = true;
  selBar_->update();
  const QPoint at = selBar_->mapToGlobal(QPoint(2, selBar_->height() - 1));
  // exec returns when the menu has closed, so the closing time below is right; an ExecMenu
  // replacement has to block in the same way.
  if (ExecMenu)
    ExecMenu(*menu_, at);
  else
    menu_->exec(at);
  menuShowing_ = false;
  selBar_->update();
  lastMenuClose_ = Now();
}

void TPageHost::ChoosePage(int32_t id) {
  ILiveCmdSubmitter* submitter = GlobalLiveCmdSubmitter();
  // Without a submitter or a positive owner id the page changes at once. Otherwise this method
  // only submits the command and selects nothing itself.
  if (!submitter || OwnerID() <= 0) return SelectPage(id);
  auto payload = std::make_unique<TDataInt>(kPageHostPageProp, id);
  const auto it = pages_.find(id);
  // An id without a page is described by its number, such as "Client: 12".
  payload->Desc = Utf8ToUtf16(it != pages_.end() ? it->second->GetCaption() : "Client: " + std::to_string(id));
  const int32_t toolID = Tool() ? Tool()->GetToolID() : 0;
  const TRef<IUserCmd> cmd = MakeRef<TUserCmd>(OwnerID(), std::move(payload), toolID, demoCtrl_->CtrlID, -1, 0,
                                               ctChildSelect, kCmdAllStages, kControlCmdID);
  submitter->SubmitCmd(cmd.get());
}

void TPageHost::UpdateControls() {
  TEditCtrlFrame::UpdateControls();
  // The bar takes input only while this panel is enabled and SelectPage has enabled the bar
  // itself.
  const bool enabled = Services().ShowsValues();
  if (panelTop_->isEnabled() == enabled) return;
  panelTop_->setEnabled(enabled);
  selBar_->update();
}

void TPageHost::SetHighlighted(bool value) {
  if (highlighted_ == value) return;
  highlighted_ = value;
  selBar_->update();
}

void TPageHost::resizeEvent(QResizeEvent* event) {
  TEditCtrlFrame::resizeEvent(event);
  panelTop_->setGeometry(kLeftStrip, 0, width() - kLeftStrip, kTopHeight);
  selBar_->setGeometry(0, 0, panelTop_->width(), kTopHeight);
  // Covered pages are resized too, so SelectPage needs no layout step.
  for (auto& [id, page] : pages_)
    if (QWidget* widget = page->GetControl() ? WidgetOf(page.get()) : nullptr)
      widget->setGeometry(kLeftStrip, kTopHeight, width() - kLeftStrip, std::max(1, height() - kTopHeight));
}

bool TPageHost::event(QEvent* event) {
  // Moves the event filter from the old parent to the new one, and takes over the new parent's
  // height at once. The width stays the host's own.
  if (event->type() == QEvent::ParentChange) {
    if (holder_) holder_->removeEventFilter(this);
    holder_ = parentWidget();
    if (holder_) {
      holder_->installEventFilter(this);
      resize(width(), holder_->height());
    }
  }
  return TEditCtrlFrame::event(event);
}

bool TPageHost::eventFilter(QObject* watched, QEvent* event) {
  // Follows later height changes of the parent.
  if (watched == holder_ && event->type() == QEvent::Resize) resize(width(), holder_->height());
  return TEditCtrlFrame::eventFilter(watched, event);
}

TEditCtrlFrame* TPageHostControlFractory::CreateFrame(ITool* tool) {
  TPageHost* host = TEditCtrlFrame::Create<TPageHost>(services_, kPageHostOwnerID, TRef<ITool>(tool));
  // Sets the bar's enabled state before the frame is handed out.
  host->UpdateControls();
  return host;
}

}  // namespace zn
