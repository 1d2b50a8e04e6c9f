// The document window's form: its controls, their layout and the Qt events
// it answers.
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMdiArea>
#include <QScrollBar>
#include <QWheelEvent>

#include <array>
#include <cmath>
#include <span>

#include "app/doc_window/doc_window.h"
#include "app/doc_window/page_navigation.h"
#include "app/doc_window/plain_thumbnail_panel.h"
#include "app/doc_window/zoom_math.h"
#include "controls/core/icon_resources.h"
#include "controls/core/static_hot_btn.h"
#include "controls/themed/edits/general_edit.h"
#include "document/def_props.h"
#include "drawing/generic_painters.h"
#include "drawing/mouse_clients/editable_rulers.h"
#include "drawing/mouse_clients/window_zoom.h"
#include "foundation/assertion.h"
#include "foundation/commands/user_cmd.h"
#include "foundation/text/work_space.h"

namespace zn {
namespace {

// The buttons of the tool strip in their order: four before the page number,
// the page and zoom buttons before the zoom list, the thumbnails button
// after it. The two with handlers of their own share property 215.
// The strip's pictures, on 22-pixel buttons.
constexpr int32_t kStripIconSize = 16;

// Name does three jobs: it is the button's object name, the name in its tool text and the name its
// icon is loaded by. A renamed row therefore needs its icon and any FindButton call to follow.
struct TStripButton {
  const char* Name;
  int32_t Property;
  TAutoActionType Action;
  const char* Hint;
  const char* LongHint;
};
// Position decides placement, because BuildToolStrip cuts the table by index: rows 0 to 3, then 4
// to 16, then 17. Moving a row across one of these borders moves its button past the page number
// or the zoom list.
constexpr std::array<TStripButton, 18> kStripButtons = {{
    {"staticShowRulers", kPropShowRulers, aaToggle, "Display Rulers",
     "Turn the Rulers on or off. Note: you can move the rulers with the mouse by clicking on the grip bars."},
    {"staticPageList", kPropPageThumbnails, aaToggle, "Display Page Thumbnails",
     "Use Page Thumbnails to quickly navigate between pages, and use the right mouse button to perform additional "
     "operations quickly."},
    {"dFirstPg", kPropFirstPage, aaSetValue, "Go to First Page", ""},
    {"staticPrev", kPropPrevPage, aaSetValue, "Previous Page", "Go to the previous page."},
    {"staticNext", kPropNextPage, aaSetValue, "Next Page", "Go to the Next Page."},
    {"dLastPg", kPropLastPage, aaSetValue, "Go to Last Page", "Go to the last page in the Document."},
    {"StaticHotBtn1", kPropZoomAll, aaSetValue, "Insert New Page", "Create a new page,  based on the current page."},
    {"dTile", kPropNewPage, aaSetValue, "New Page", "Create a New Page"},
    {"dObjIns", kPropDeletePage, aaSetValue, "Delete Page", "Delete the current page(s)"},
    {"dExpand", kPropPageSettings, aaSetValue, "Page Settings",
     "Activate the Page Settings screen to alter current page size, background, etc."},
    {"StaticHotBtn3", kPropShowMaster, aaToggle, "Show Master Page", "Show or hide the current Master Page."},
    {"StaticHotBtn4", kPropSetMaster, aaToggle, "Set Master Page",
     "Set this page as a Master Page. When you print, you can elect to supress Master Pages from being printed."},
    {"StaticHotBtn5", kPropFrostMaster, aaToggle, "Frost Master Page",
     "When this feature is set, the background Master Page is frosted to make it easy to identify what page "
     "objects belong to."},
    {"staticZoomIn", kPropZoomIn, aaSetValue, "Zoom In", "Increase the current zoom level."},
    {"staticZoomOut", kPropZoomOut, aaSetValue, "Zoom Out", "Decrease the current zoom level"},
    {"staticZoomAll", kPropZoomAll, aaSetValue, "Zoom to All", "Zoom to show all objects on current page."},
    {"StaticHotBtn2", kPropZoomAll, aaSetValue, "Zoom to Selected",
     "Zoom out to show the extent of the currently selected items."},
    {"StaticHotBtn11", kPropPageThumbnails, aaToggle, "Display Page Thumbnails",
     "Show/Hide the Page Thumbnail viewer. Note: you can reorder pages using the mouse in the Page Thumbnail "
     "Viewer."},
}};

}  // namespace

// The steps depend on each other: BuildForm makes the view, the edit window is then bound to it,
// and the mouse clients need both. The base class reads the services before they are moved into
// services_, so the body uses only the member.
TZnDocWindow::TZnDocWindow(TDocWindowServices services, QWidget* parent)
    : TChildToolForm(services.Host, services.Manager, parent), services_(std::move(services)) {
  ZN_ASSERT(services_.Painter);
  ZN_ASSERT(services_.WorkSpace);
  // Qt must not free the form on close, since closeEvent schedules the deletion itself once a
  // close is accepted.
  setAttribute(Qt::WA_DeleteOnClose, false);
  RulersShown = DefPropBool(kSettingRulersShown, true);
  FrostShown = FrostLevel() != 0;
  TWorkSpace& workSpace = *services_.WorkSpace;
  const float side = static_cast<float>(workSpace.FromMM(kInitialPageMillimetres));
  PageRect = {0, 0, side, side};
  ExtentRect = PageRect;
  AreaBefore = AreaAfter = TRect2D{};
  BuildForm();

  // The two limits lie a factor of one million apart: a scale denominator of 1 allows radii from
  // 0.000001 to 1, and 100 allows 0.0001 to 100.
  viewBox_->SetMinRadius(static_cast<float>(workSpace.ScaleDenominator() / 1000000.0));
  viewBox_->SetMaxRadius(static_cast<float>(workSpace.ScaleDenominator()));
  viewBox_->SetExtentRect(PageRect);
  // The zoom out is relative to the fitted page, so it has to come second; it leaves the new page
  // with some space around it.
  viewBox_->BeginUpdate();
  viewBox_->ZoomToExtent();
  viewBox_->ZoomOut();
  viewBox_->EndUpdate();

  editWindow_ = MakeRef<TGenericEditWindow>(services_.EditWindow);
  editWindow_->SubmitHandler = TCmdProc::Bind<&TZnDocWindow::DispatchCommand>(this);
  // The hook is set only when the service exists, which is why the lambda calls it without a
  // check. It reads services_ at call time, so the service must stay set as long as the edit
  // window can snap.
  if (services_.SnapRectToGrid)
    editWindow_->OnSnapRect = [this](const TRect2D& r, TSnapEdges edges, TSnapData& data, float scale) {
      services_.SnapRectToGrid(*this, r, edges, data, scale);
    };
  if (services_.SnapPointToGrid)
    editWindow_->OnSnapPoint = [this](const TPoint2D& p, TSnapData& data, float scale) {
      services_.SnapPointToGrid(*this, p, data, scale);
    };
  editWindow_->OnStatusText = [this](int32_t index) { SetStatusChannel(index); };
  // The binding holds a plain pointer to this window, so it must be gone from the workspace's
  // observers before the window is.
  workSpace.Observers.Add(TWorkSpace::TChangeEvent::Bind<&TZnDocWindow::WorkSpaceChanged>(this));
  editWindow_->BindViewBox(viewBox_);
  CreateMouseClients();

  // The view's handlers are attached only now, so the initial zoom above cannot reach them while
  // the edit window and the rulers do not exist yet.
  viewBox_->SetOnViewChange(TViewNotifyEvent::Bind<&TZnDocWindow::ViewChanged>(this));
  viewBox_->SetOnUpdateScrollbars(TUpdateScrollBarProc::Bind<&TZnDocWindow::UpdateScrollbars>(this));
  viewBox_->SetOnRebuildLayers(TRebuildLayerProc::Bind<&TZnDocWindow::RebuildLayers>(this));
  // Painters are installed last because the callback receives the window itself and may use its
  // view, edit window and mouse clients.
  if (services_.InstallPainters) services_.InstallPainters(*this);
}

// Lays out a grid of two rows and three columns: the view with the vertical bar beside it, the
// tool strip below both, and the thumbnail panel at the right over both rows. Only the view's cell
// stretches, so it takes the spare space. The horizontal bar is made by BuildToolStrip, which must
// run before the bars are connected.
void TZnDocWindow::BuildForm() {
  auto* client = new QWidget;
  auto* grid = new QGridLayout(client);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setSpacing(0);

  viewBox_ = new TViewBoxEx(*services_.Painter, client);
  viewBox_->setObjectName("ViewBox1");
  viewBox_->CtrlID = kViewBoxCtrlID;
  viewBox_->PropertyID = kViewBoxPropertyID;
  viewBox_->SetDrawLevels({dqNormal, dqHighQuality});
  // The filter is active from here on, before the rulers exist; eventFilter checks rulers_ for
  // that reason.
  viewBox_->installEventFilter(this);
  viewBox_->setMinimumSize(1, 1);

  vertBar_ = new QScrollBar(Qt::Vertical, client);
  vertBar_->setObjectName("RangeBarV");

  toolStrip_ = new QWidget(client);
  toolStrip_->setObjectName("Panel1");
  BuildToolStrip(toolStrip_);

  // The factory may be absent or may return null. Either way the plain panel steps in, so
  // thumbnails_ is set once the form is built.
  thumbnails_ = services_.MakeThumbnailPanel ? services_.MakeThumbnailPanel(*this) : nullptr;
  if (!thumbnails_) thumbnails_ = std::make_unique<TPlainThumbnailPanel>();
  QWidget* panel = thumbnails_->Widget();
  panel->setObjectName("panelRight");
  panel->setParent(client);
  thumbnails_->SetShown(false);

  focusProxy_ = new QLineEdit(client);
  focusProxy_->setObjectName("Edit1");
  focusProxy_->hide();
  viewBox_->FocusEdit = focusProxy_;

  grid->addWidget(viewBox_, 0, 0);
  grid->addWidget(vertBar_, 0, 1);
  grid->addWidget(toolStrip_, 1, 0, 1, 2);
  grid->addWidget(panel, 0, 2, 2, 1);
  grid->setRowStretch(0, 1);
  grid->setColumnStretch(0, 1);
  setWidget(client);

  QObject::connect(vertBar_, &QScrollBar::valueChanged, this, [this] { ScrollBarMoved(false); });
  QObject::connect(horzBar_, &QScrollBar::valueChanged, this, [this] { ScrollBarMoved(true); });
  // Dragging a bar can take the focus from the text-input control; it is given back when the
  // slider is released, if the host supplies such a control.
  for (QScrollBar* bar : {horzBar_, vertBar_})
    QObject::connect(bar, &QScrollBar::sliderReleased, this, [this] {
      if (QWidget* edit = KeyboardEdit()) edit->setFocus();
    });
}

TStaticHotBtn* TZnDocWindow::AddButton(QWidget* strip, const char* name, int32_t propertyID, TAutoActionType action,
                                       const char* hint, const char* longHint) {
  auto* button = new TStaticHotBtn(services_.Controls, strip);
  button->setObjectName(name);
  button->OwnerID = kMdiChildOwnerID;
  button->PropertyID = propertyID;
  // Taken before the button joins buttons_, so the first gets 0 + 10 + 1 = 11 and the eighteenth
  // 28. The view itself has 10, which keeps the numbers distinct.
  button->CtrlID = static_cast<int32_t>(buttons_.size()) + kViewBoxCtrlID + 1;
  button->ActionType = action;
  button->DefaultValue = 1;
  TToolText text;
  text.Name = name;
  text.Hint = hint;
  text.FullHint = longHint;
  button->SetToolText(text);
  // This is the common route for the strip's buttons; BuildToolStrip replaces it afterwards for
  // the two that have handlers of their own.
  button->OnSubmitData = TCmdProc::Bind<&TZnDocWindow::SubmitToolCmd>(this);
  if (services_.Icons)
    button->ToolIcon.SetPicture(isNormal, TIconPicture::FromIcon(services_.Icons->LoadIcon(name, kStripIconSize)));
  button->setFixedSize(22, 22);
  strip->layout()->addWidget(button);
  buttons_.push_back(button);
  return button;
}

void TZnDocWindow::BuildToolStrip(QWidget* strip) {
  // The layout has to exist before the first AddButton call, which adds its button through
  // strip->layout().
  auto* row = new QHBoxLayout(strip);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(1);
  auto addButtons = [&](std::span<const TStripButton> buttons) {
    for (const TStripButton& b : buttons) AddButton(strip, b.Name, b.Property, b.Action, b.Hint, b.LongHint);
  };
  addButtons(std::span(kStripButtons).first(4));

  pageEdit_ = new TGeneralEdit(strip);
  pageEdit_->setObjectName("GeneralEdit1");
  pageEdit_->setFixedWidth(64);
  pageEdit_->setAlignment(Qt::AlignCenter);
  // The edit holds a plain number and only its display goes through the page format. The lambda
  // reads pageFormat_ on each call, so a changed format applies the next time the text is made.
  // The value is rounded to a whole page first, 2.9 to 3 for example.
  pageEdit_->SetDisplayFormat([this](double value) {
    return QString::fromStdString(FormatPageNumber(pageFormat_, static_cast<int32_t>(std::nearbyint(value))));
  });
  pageEdit_->OnValidEntry = [this] { GoToTypedPage(); };
  row->addWidget(pageEdit_);

  // With 18 rows this takes 18 - 5 = 13 from index 4, leaving out the four already added and the
  // last one. A row inserted in this range needs no change here.
  addButtons(std::span(kStripButtons).subspan(4, kStripButtons.size() - 5));  // up to the zoom list
  // This button and the zoom-to-selection button carry the same property as staticZoomAll, so a
  // submitted property could not tell the three apart. Each gets a direct handler instead. Both
  // names must stay in the table, as the lookup's result is used at once.
  newPageBtn_ = FindButton("StaticHotBtn1");
  newPageBtn_->OnSubmitData = TCmdProc::Bind<&TZnDocWindow::NewPageClicked>(this);
  zoomSelectionBtn_ = FindButton("StaticHotBtn2");
  zoomSelectionBtn_->OnSubmitData = TCmdProc::Bind<&TZnDocWindow::ZoomSelectionClicked>(this);

  zoomList_ = new QComboBox(strip);
  zoomList_->setObjectName("ComboBox1");
  zoomList_->setEditable(true);
  // Typed text must not become a row, or the indices given to ChooseZoomRow would no longer match
  // kZoomListRows.
  zoomList_->setInsertPolicy(QComboBox::NoInsert);
  zoomList_->setMaxVisibleItems(kZoomListVisibleRows);
  zoomList_->setToolTip("Zoom Levels");
  for (std::string_view rowText : kZoomListRows) zoomList_->addItem(QString::fromUtf8(rowText.data(), rowText.size()));
  // Set after the rows are added, because Qt selects the first row added to an empty list and
  // shows its text.
  zoomList_->setEditText(QString::fromUtf8(kInitialZoomText.data(), kInitialZoomText.size()));
  zoomList_->setFixedWidth(90);
  row->addWidget(zoomList_);
  // Qt emits activated for the user's choice only, so code that updates the list's row or text
  // does not trigger another zoom.
  QObject::connect(zoomList_, &QComboBox::activated, this, [this](int index) { ChooseZoomRow(index); });
  QObject::connect(zoomList_->lineEdit(), &QLineEdit::returnPressed, this,
                   [this] { ApplyTypedZoom(zoomList_->lineEdit()->text().toStdString()); });

  addButtons(std::span(kStripButtons).last(1));

  // The buttons, page number and zoom list have fixed widths, so the stretch of 1 gives the bar
  // the rest of the strip.
  horzBar_ = new QScrollBar(Qt::Horizontal, strip);
  horzBar_->setObjectName("RangeBarW");
  row->addWidget(horzBar_, 1);
}

// The rulers and the pan client share the edit window as their host and view, so editWindow_ and
// viewBox_ must exist already. The edit window is handed bare pointers, while this window's
// members keep the clients alive. The page sizer is optional and joins only if the service makes
// one.
void TZnDocWindow::CreateMouseClients() {
  rulers_ = std::make_unique<TEditableRulers>(*services_.WorkSpace);
  rulers_->SetUnitText(kRulerUnitText);
  rulers_->Host = TRef<IMouseEditWindow>(editWindow_.get());
  rulers_->View = TRef<IViewLayer>(editWindow_.get());
  // The view has not been laid out at this point, so this size is provisional; eventFilter sets it
  // again whenever the view is resized.
  rulers_->SetPixelRect({0, 0, viewBox_->width(), viewBox_->height()});
  rulers_->SetWorldRect(viewBox_->GetVisibleRect());
  panClient_ = std::make_unique<TWindowZoom>();
  panClient_->Host = rulers_->Host;
  panClient_->View = rulers_->View;
  panClient_->ViewBox = viewBox_;
  if (services_.MakePageSizer) pageSizer_ = services_.MakePageSizer(*this);
  editWindow_->AddClient(rulers_.get());
  editWindow_->AddClient(panClient_.get());
  if (pageSizer_) editWindow_->AddClient(pageSizer_.get());
  rulers_->Visible = RulersShown;
}

TStaticHotBtn* TZnDocWindow::FindButton(const char* name) const {
  for (TStaticHotBtn* button : buttons_)
    if (button->objectName() == QLatin1String(name)) return button;
  return nullptr;
}

// The first match in strip order wins, without the two buttons that have handlers of their own.
// Button(215) thus gives staticZoomAll although two other rows share the number, and Button(219)
// gives staticPageList rather than StaticHotBtn11. Null when no button fits.
TStaticHotBtn* TZnDocWindow::Button(int32_t propertyID) const {
  for (TStaticHotBtn* button : buttons_)
    if (button->PropertyID == propertyID && button != newPageBtn_ && button != zoomSelectionBtn_) return button;
  return nullptr;
}

// Tries three routes in order: the host's SubmitCmd, then the live command submitter if there is a
// manager as well, and last the window itself. The last needs a command with a payload and
// otherwise does nothing.
void TZnDocWindow::SubmitToolCmd(IUserCmd* cmd, TCmdContext context) {
  if (services_.SubmitCmd) {
    services_.SubmitCmd(cmd, context);
  } else if (services_.Manager && GlobalLiveCmdSubmitter()) {
    SubmitLiveCmd(cmd);
  } else if (cmd && cmd->GetPayload()) {
    // Without the MDI child manager nobody serves this window's properties:
    // the window applies its button's command itself.
    SetData(cmd->GetPayload());
    // The controls are refreshed by hand on this route so that the buttons show the state the
    // command left behind.
    UpdateControls();
  }
}

void TZnDocWindow::NewPageClicked(IUserCmd*, TCmdContext) {
  if (services_.PageCommands && pageLink_) services_.PageCommands->NewPage(pageLink_.get());
}

void TZnDocWindow::ZoomSelectionClicked(IUserCmd*, TCmdContext) { ZoomToSelection(); }

// Maps the edit window's text index to the main form's channel, which is one lower: 1 goes to
// channel 0 and 2 to channel 1. Other indices are ignored.
void TZnDocWindow::SetStatusChannel(int32_t index) {
  if (!services_.StatusText) return;
  if (index == 1)
    services_.StatusText(editWindow_->GetStatusText(index), kStatusInfoChannel);
  else if (index == 2)
    services_.StatusText(editWindow_->GetStatusText(index), kStatusPointerChannel);
}

// ---- Qt events ------------------------------------------------------------------------

void TZnDocWindow::showEvent(QShowEvent* event) {
  TChildToolForm::showEvent(event);
  toolStrip_->show();
  viewBox_->SetIsEnabled(true);
  // Layers made while the window was hidden (a new document opened from the
  // start page) got no rulers or overlays: they wait for a visible window.
  RebuildLayers(nullptr);
}

void TZnDocWindow::resizeEvent(QResizeEvent* event) {
  TChildToolForm::resizeEvent(event);
  repaint();
}

// RequestClose may unregister the window while it runs, so registered_ is read again afterwards. A
// registered window that is hidden, or has no RequestClose service, refuses to close; an
// unregistered one closes without asking.
void TZnDocWindow::closeEvent(QCloseEvent* event) {
  if (registered_ && isVisible() && services_.RequestClose) services_.RequestClose(WindowID);
  // The main form decided: the window stays while it is still registered.
  if (registered_) {
    event->ignore();
    return;
  }
  event->accept();
  // Deferred deletion lets this handler and its callers finish before the object goes.
  deleteLater();
}

// Only a wheel event that zooms is consumed; everything else returns false and still reaches its
// control, including the resize the rulers follow.
bool TZnDocWindow::eventFilter(QObject* watched, QEvent* event) {
  if (destroying_) return false;
  if (event->type() == QEvent::Wheel && (watched == viewBox_ || (wheelSource_ && watched == wheelSource_))) {
    auto* wheel = static_cast<QWheelEvent*>(event);
    // A purely horizontal scroll has y = 0 and passes through. Otherwise the sign alone counts:
    // 120 zooms in, -120 zooms out.
    if (wheel->angleDelta().y() == 0) return false;
    WheelZoom(wheel->angleDelta().y() > 0, wheel->globalPosition().toPoint());
    return true;
  }
  if (event->type() == QEvent::Resize && watched == viewBox_ && rulers_) {
    rulers_->SetPixelRect({0, 0, viewBox_->width(), viewBox_->height()});
    if (RulersShown) rulers_->ShowRulers(true);
  }
  return false;
}

QWidget* TZnDocWindow::KeyboardEdit() const { return services_.KeyboardEdit ? services_.KeyboardEdit() : nullptr; }

// The old control is released first, so at most one text-input control is filtered even after
// repeated calls. The QPointer turns null if that control is destroyed meanwhile, and connecting
// without a keyboard control leaves it null.
void TZnDocWindow::ConnectWheel(bool connect) {
  if (wheelSource_) wheelSource_->removeEventFilter(this);
  wheelSource_ = connect ? KeyboardEdit() : nullptr;
  if (wheelSource_) wheelSource_->installEventFilter(this);
}

}  // namespace zn
