/*
 * Ties a document window to the page it shows, the zoom view and the application's status events.
 * Navigation ends in ShowPage, which binds a page link and an editable layer and records what
 * changed; the records are applied when the outermost BeginPageChange/EndPageChange bracket
 * closes. An undo opens that bracket before the change and closes it afterwards, so thumbnails,
 * controls and redraw follow the finished state. Property values the page accepts are turned into
 * undo steps of the document. Registration with the host also attaches the status listeners, and
 * destroying_ turns late callbacks away.
 */
#include "app/doc_window/doc_window.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QString>
#include <cmath>

#include "app/api/edit_ids.h"
#include "app/app_state.h"
#include "app/doc_window/page_navigation.h"
#include "app/doc_window/redraw_areas.h"
#include "controls/core/static_hot_btn.h"
#include "controls/themed/edits/general_edit.h"
#include "document/pages/page_obj.h"
#include "document/undo/undo_builders.h"
#include "document/zn_document.h"
#include "drawing/link_tree_utils.h"
#include "drawing/mouse_clients/editable_rulers.h"
#include "drawing/mouse_clients/window_zoom.h"
#include "framework/status/app_status.h"
#include "foundation/data/data_action.h"
#include "foundation/data/data_values.h"
#include "foundation/text/work_space.h"

namespace zn {
namespace {

// A typed page number beyond any document's page count.
constexpr double kMaxTypedPage = 1e9;

// Pre-order from Link: the first editable layer that Accepts takes.
template <class TAccept>
TRef<IEditableLayer> FindLayer(IznLinkObj* link, const TAccept& accepts) {
  if (!link) return nullptr;
  if (auto layer = Supports<IEditableLayer>(link); layer && accepts(layer.get())) return layer;
  for (int32_t i = 0; i < link->GetCount(); ++i) {
    TRef<IznLinkObj> child;
    if (!link->GetChild(i, child) || !child) continue;
    if (TRef<IEditableLayer> found = FindLayer(child.get(), accepts)) return found;
  }
  return nullptr;
}

// A layer the window may bind: a link with capability 4 that is not being
// deleted.
bool BindableLayer(IEditableLayer* layer) {
  if (!layer || (layer->GetLayerCaps() & 4) == 0) return false;
  auto link = Supports<IznLinkObj>(layer);
  return link && !IsLinkDeleting(link.get(), nullptr);
}

// Cuts at the last dot only, so "*Plan 1.2.zDoc" gives "*Plan 1.2": dots in the title and the mark
// of an unsaved document stay.
std::string WithoutExtension(const std::string& caption) {
  const auto dot = caption.rfind('.');
  return dot == std::string::npos ? caption : caption.substr(0, dot);
}

}  // namespace

TZnDocWindow::~TZnDocWindow() {
  // Set before anything is taken down, because the steps below call into other objects, and
  // handlers such as SetActive and OnUpdateRegions test this flag to return early.
  destroying_ = true;
  // The strip's editors outlive this part of the window: when the focus
  // leaves them as the widgets go, they finish their edit (the zoom list
  // then activates its row), which must not reach this window any more.
  if (pageEdit_) pageEdit_->OnValidEntry = nullptr;
  if (zoomList_) {
    QObject::disconnect(zoomList_, nullptr, this, nullptr);
    QObject::disconnect(zoomList_->lineEdit(), nullptr, this, nullptr);
  }
  ConnectWheel(false);
  DetachStatusListeners();
  services_.WorkSpace->Observers.Remove(TWorkSpace::TChangeEvent::Bind<&TZnDocWindow::WorkSpaceChanged>(this));
  if (editWindow_) {
    editWindow_->Active = false;
    editWindow_->Deactivate();
    editWindow_->BindViewBox(nullptr);
  }
  if (viewBox_) {
    // Painting is stopped while the rulers, the pan client and the page sizer still exist; they
    // are released only afterwards.
    viewBox_->CancelPaintJobs();
    viewBox_->SetIsEnabled(false);
    viewBox_->SetIsPrimary(false);
  }
  rulers_.reset();
  panClient_.reset();
  pageSizer_.Reset();
  if (registered_) {
    // Cleared before the host is told, so a call back into this window finds it unregistered and
    // cannot unregister it a second time.
    registered_ = false;
    if (host_) host_->UnregisterEditWindow(this);
  }
}

// ---- Registration and activation ---------------------------------------------

void TZnDocWindow::SetRegistered(bool value) {
  if (value == registered_) return;
  if (value) {
    if (!host_) return;
    // The flag is set before the host is called, so an activation made from within
    // RegisterEditWindow already passes the registered_ tests of SetActive and NotifyActivated.
    // Without a host the window simply stays unregistered.
    registered_ = true;
    host_->RegisterEditWindow(this);
    AttachStatusListeners();
  } else {
    DetachStatusListeners();
    registered_ = false;
    if (host_) host_->UnregisterEditWindow(this);
  }
}

void TZnDocWindow::SetHost(IEditWindowHost* host) {
  // The old host must be told while host_ still points to it. A null host then leaves the window
  // unregistered.
  if (registered_) SetRegistered(false);
  host_ = host;
  SetRegistered(host != nullptr);
}

void TZnDocWindow::SetActive(bool value) {
  if (!registered_ || destroying_) return;
  // Taken before active_ is overwritten, so that only the change from inactive to active moves the
  // focus and rebuilds the layers. Repeating SetActive(true) leaves the focus where the user put
  // it.
  const bool activated = value && !active_;
  active_ = value;
  if (value) {
    if (QMdiArea* area = mdiArea(); area && area->activeSubWindow() != this) area->setActiveSubWindow(this);
    raise();
    // A window that becomes current takes the keys, so that shortcuts and
    // the edit modes' keys work before the first click into it.
    if (activated) viewBox_->setFocus(Qt::OtherFocusReason);
    if (auto* state = dynamic_cast<TAppState*>(host_)) {
      state->ActivePageSize = {RectWidth(PageRect), RectHeight(PageRect)};
      state->DocInfoPoint = Grid.Spacing;
    }
  }
  editWindow_->Active = value;
  viewBox_->SetIsLayered(value);
  viewBox_->SetIsPrimary(value);
  // Layers made by a silent activation refused the overlays of a window not
  // yet current (the rulers of a new document): they come now.
  if (activated) RebuildLayers(nullptr);
}

void TZnDocWindow::SetSilentActivate(bool value) {
  TChildToolForm::SetSilentActivate(value);
  if (destroying_) return;
  // active_ stays as it is here, so a SetActive(true) that follows a silent activation of an
  // inactive window still counts as a change and rebuilds the layers.
  viewBox_->SetIsLayered(value);
  viewBox_->SetIsPrimary(value);
  if (value) NotifyActivated();
}

void TZnDocWindow::NotifyActivated() {
  if (!host_ || !registered_ || destroying_) return;
  host_->EditWindowActivated(this);
  if (services_.StatusText) services_.StatusText(caption_, kStatusCaptionChannel);
}

void TZnDocWindow::SetWasActive(bool value) {
  TChildToolForm::SetWasActive(value);
  ConnectWheel(value && !destroying_);
  if (value && focusProxy_->hasFocus())
    if (QWidget* edit = KeyboardEdit()) edit->setFocus();
}

void TZnDocWindow::Show(bool visible) { setVisible(visible); }

void TZnDocWindow::Close(bool freeWindow) {
  // Unregistering comes first, while the page and layer are still bound, so the host and the
  // status events are cut off before the references go. The destructor then finds registered_
  // false and does not unregister again.
  SetRegistered(false);
  active_ = false;
  editWindow_->Active = false;
  viewBox_->SetIsLayered(false);
  viewBox_->SetIsPrimary(false);
  pageLink_.Reset();
  layer_.Reset();
  if (!freeWindow) return;
  hide();
  // Destruction waits for the event loop, so callers further up the stack can still return through
  // this window.
  deleteLater();
}

// ---- The edit-window contract ---------------------------------------------------

void TZnDocWindow::SetDocument(int32_t docID, IznLinkObj* page) {
  docID_ = docID;
  ShowPage(page, nullptr);
  // ShowPage refreshes only when the page link changes. These explicit calls cover the case where
  // the page was already bound and only the document number or its settings are new.
  RefreshPage();
  UpdatePageControls();
}

TRef<IMouseEditWindow> TZnDocWindow::GetMouseWindow() { return TRef<IMouseEditWindow>(editWindow_.get()); }

TRef<IEditableLayer> TZnDocWindow::GetLayerForMode(IAppEditMode* mode) {
  if (!mode) return nullptr;
  auto usable = [&](IEditableLayer* layer) { return mode->AcceptsLayer(layer) && AcceptsLayer(layer); };
  // Narrows the choice to layers directly below the shown page; a layer that has no link at all
  // passes too. The bound layer is tried first, so a mode keeps working on it whenever it
  // qualifies, and the page's tree is searched only after that.
  auto qualifies = [&](IEditableLayer* layer) {
    if (!usable(layer)) return false;
    auto link = Supports<IznLinkObj>(layer);
    if (!link) return true;
    TRef<IznLinkObj> parent;
    return link->GetParent(parent) && parent.get() == pageLink_.get();
  };
  if (layer_ && qualifies(layer_.get())) return layer_;
  if (TRef<IEditableLayer> found = FindLayer(pageLink_.get(), qualifies)) return found;
  const uint8_t required = mode->GetRequiredCaps();
  // The search over the whole document is open only to modes that require bit 8 without bit 4:
  // required caps of 8 lead to it, while 12 or 4 end with no layer. The parent rule is dropped
  // there, since such a layer need not belong to the page.
  if ((required & 4) == 0 && (required & 8) != 0) return FindLayer(GetRootLink(pageLink_.get()).get(), usable);
  return nullptr;
}

bool TZnDocWindow::AcceptsLayer(IEditableLayer* layer) {
  return layer && (layer->GetLayerCaps() & kLayerCapEditable) != 0;
}

bool TZnDocWindow::ShowItem(IznLinkObj* item) {
  if (!item || item == pageLink_.get()) return false;
  TRef<IEditableLayer> layer;
  if (auto editable = Supports<IEditable>(item))
    layer = editable->GetEditableLayer();
  else
    layer = Supports<IEditableLayer>(item);
  if (!layer) return false;
  TRef<IznLinkObj> link = layer->GetLayerLink();
  // A layer inside a page is refused unless its link is of the page class or it has capability 4.
  // True means that the item was handed to ShowPage, which still keeps the current page if it
  // finds nothing to bind.
  if (!link || !(IsPageClassLink(link.get()) || (layer->GetLayerCaps() & 4) != 0)) return false;
  ShowPage(link.get(), layer.get());
  return true;
}

// ---- Pages ----------------------------------------------------------------------

TZnDocument* TZnDocWindow::Document() const {
  IznLinkObj* link = layer_ ? layer_->GetLayerLink().get() : pageLink_.get();
  if (!link) link = pageLink_.get();
  return dynamic_cast<TZnDocument*>(GetLinkDocument(link).get());
}

void TZnDocWindow::ShowPage(IznLinkObj* link, IEditableLayer* layer) {
  IznLinkObj* target = link ? link : pageLink_.get();
  // The requested layer is used when it can be bound, otherwise the first bindable one below the
  // target. With neither a link nor a current page the target is null and the search finds
  // nothing.
  TRef<IEditableLayer> bound = BindableLayer(layer) ? TRef<IEditableLayer>(layer) : FindLayer(target, BindableLayer);
  // A page without an editable layer cannot be shown: the current one stays.
  if (!bound) return;
  // The bracket joins both records below, so a new page with a new layer is applied in one pass,
  // after both references are in place.
  BeginPageChange();
  if (link && link != pageLink_.get()) {
    pageLink_ = TRef<IznLinkObj>(link);
    IsPageLink = IsPageClassLink(link);
    AddPageChange(kPageLinkChanged);
  }
  if (bound.get() != layer_.get()) {
    layer_ = bound;
    AddPageChange(kLayerChanged);
  }
  EndPageChange();
}

void TZnDocWindow::BeginPageChange() {
  if (ChangeDepth++ == 0) ChangeFlags = 0;
}

void TZnDocWindow::EndPageChange() {
  // Only the outermost end applies the collected flags. If an undo opens the bracket (depth 1) and
  // ShowPage nests in it (2, back to 1), nothing is applied until the undo closes it at 0. An end
  // without a begin is ignored.
  if (ChangeDepth > 0 && --ChangeDepth == 0) ApplyPageChanges(ChangeFlags);
}

void TZnDocWindow::AddPageChange(uint8_t flags) {
  ChangeFlags |= flags;
  if (ChangeDepth == 0) ApplyPageChanges(flags);
}

void TZnDocWindow::ApplyPageChanges(uint8_t flags) {
  bool corrected = false;
  const int32_t pageCount = LastPageIndex() + 1;
  // Comparing the counts catches added or removed pages even when no flag reports them. With 3
  // thumbnails and 4 pages the strip is resized, and the view and controls are refreshed although
  // flags may be 0.
  if (thumbnails_->NodeCount() != pageCount) {
    thumbnails_->SetNodeCount(pageCount);
    corrected = true;
  }
  if (corrected || (flags & kPageLinkChanged) != 0) RefreshPage();
  constexpr uint8_t kControlFlags = kPageLinkChanged | kLayerChanged | kPageListChanged | kPageStatusChanged;
  if (!corrected && (flags & kControlFlags) == 0) return;
  UpdatePageControls();
  if (services_.Status) services_.Status->SetFlags(AppFlagBit(afRebuildToolsGUI));
}

int32_t TZnDocWindow::PageIndex() const { return PageIndexOf(pageLink_.get()); }

int32_t TZnDocWindow::LastPageIndex() const { return zn::LastPageIndex(pageLink_.get(), IsPageLink); }

void TZnDocWindow::GoToPage(int32_t index) {
  TRef<IznLinkObj> page = PageAtIndex(pageLink_.get(), IsPageLink, index);
  if (!page) return;
  viewBox_->BeginUpdate();
  ShowPage(page.get(), nullptr);
  viewBox_->EndUpdate();
  if (host_ && registered_) host_->SelectWindowLayer(this);
}

void TZnDocWindow::RefreshPage() {
  SyncDocumentSettings();
  auto* page = dynamic_cast<TznPageObj*>(pageLink_.get());
  // A link that is not a page object leaves PageRect at its last value, which the extent and the
  // zoom below then use.
  if (page) PageRect = {0, 0, page->GetPageWidth(), page->GetPageHeight()};
  UpdateExtent();
  if (pageSizer_) pageSizer_->SetPageCorner({PageRect.Right, PageRect.Bottom});
  viewBox_->BeginUpdate();
  // This replaces the zoom the user had chosen, which is why the undo and region handlers call
  // RefreshPage only when the page reports changed geometry. The extent has to be set before
  // ZoomToExtent runs.
  viewBox_->ZoomToRect(PageRect);
  viewBox_->ZoomToExtent();
  viewBox_->ZoomOut();
  viewBox_->EndUpdate();
  thumbnails_->SetCaption(WithoutExtension(caption_));
}

void TZnDocWindow::UpdateExtent() {
  ExtentRect = PageRect;
  if (auto bounds = Supports<IDrawBounds>(pageLink_.get())) {
    const TRect2D drawn = bounds->GetDrawBounds(nullptr, 0);
    // Without valid drawn bounds the page rectangle remains the extent, so the view always gets
    // one to work with.
    if (RectIsValid(drawn)) ExtentRect = drawn;
  }
  viewBox_->SetExtentRect(ExtentRect);
}

bool TZnDocWindow::SyncDocumentSettings() {
  TZnDocument* doc = Document();
  if (!doc) return false;
  std::string title;
  doc->GetTitle(title);
  caption_ = (doc->Saved ? "" : "*") + title + ".zDoc";
  SetToolCaption(QString::fromStdString(caption_).toStdU16String());
  // The values are read into a copy, so a property that is missing or cannot be read keeps its
  // present setting. The comparison at the end then tells UpdateControls whether a redraw is
  // needed.
  TDocGrid grid = Grid;
  auto readBool = [doc](int32_t id, bool& value) {
    if (auto data = doc->GetPropData(id)) data->GetBool(value);
  };
  auto readFloat = [doc](int32_t id, float& value) {
    if (auto data = doc->GetPropData(id)) data->GetFloat(value);
  };
  readBool(kPropShowGrid, grid.Show);
  readBool(kPropSnapToGrid, grid.Snap);
  if (auto dots = doc->GetPropData(kPropGridDots)) {
    int32_t value = 0;
    if (dots->GetInt(value)) grid.Dots = value != 0;
  }
  readFloat(kPropGridSpacingX, grid.Spacing.X);
  readFloat(kPropGridSpacingY, grid.Spacing.Y);
  const bool changed = grid != Grid;
  Grid = grid;
  return changed;
}

void TZnDocWindow::UpdateControls() {
  TChildToolForm::UpdateControls();
  thumbnails_->FollowSetting();
  // The grid is not confined to the objects' bounds, so a change of it redraws a wide fixed square
  // instead of the areas the page's objects report.
  if (SyncDocumentSettings()) InvalidateArea({-10000, -10000, 10000, 10000}, false);
}

void TZnDocWindow::UpdatePageControls() {
  const int32_t index = PageIndex();
  const int32_t last = LastPageIndex();
  pageFormat_ = zn::PageNumberFormat(last + 1);
  // Page indexes count from 0 and the edit shows them from 1. On the first of 5 pages index is 0
  // and last is 4: the edit shows 1, the previous button is off and the next one on. A single page
  // disables the edit as well.
  pageEdit_->SetValue(index + 1);
  const bool hasPrev = index > 0, hasNext = index < last;
  if (TStaticHotBtn* prev = Button(kPropPrevPage)) prev->setEnabled(hasPrev);
  if (TStaticHotBtn* next = Button(kPropNextPage)) next->setEnabled(hasNext);
  pageEdit_->setEnabled(hasPrev || hasNext);
  thumbnails_->SetNodeCount(last + 1);
  thumbnails_->Repaint();
}

void TZnDocWindow::GoToTypedPage() {
  // Beyond any page count: the value stays as typed and nothing moves.
  const double typed = pageEdit_->Value();
  if (std::fabs(typed) > kMaxTypedPage) return;
  // The limit above also keeps the cast in range, as 1e9 is below the int32_t maximum of
  // 2147483647. A typed 3.4 rounds to 3 and gives index 2.
  const int32_t index = static_cast<int32_t>(std::nearbyint(typed)) - 1;
  if (index != PageIndex()) GoToPage(index);
}

// ---- Document changes ---------------------------------------------------------------

void TZnDocWindow::AttachStatusListeners() {
  // The flag keeps the handlers from being added twice. Each event added here needs its
  // counterpart in DetachStatusListeners, or the status object would go on calling a window that
  // is gone.
  if (listening_ || !services_.Status) return;
  listening_ = true;
  TAppStatus& status = *services_.Status;
  status.AddListener(afUndoBeforeChange, TAppStatus::TTaskEvents::THandler::Bind<&TZnDocWindow::TaskUndoBefore>(this));
  status.AddListener(afUndoAfterChange, TAppStatus::TTaskEvents::THandler::Bind<&TZnDocWindow::TaskUndoAfter>(this));
  status.AddListener(afBeforeLinkRemoved,
                     TAppStatus::TTaskEvents::THandler::Bind<&TZnDocWindow::TaskLinkRemoved>(this));
  status.AddListener(afHandleReLink, TAppStatus::TTaskEvents::THandler::Bind<&TZnDocWindow::TaskReLink>(this));
  status.AddListener(afUpdateRegions, TAppStatus::TTaskEvents::THandler::Bind<&TZnDocWindow::TaskUpdateRegions>(this));
  status.AddListener(afRebuildToolsGUI,
                     TAppStatus::TTaskEvents::THandler::Bind<&TZnDocWindow::TaskRebuildTools>(this));
}

void TZnDocWindow::DetachStatusListeners() {
  if (!listening_ || !services_.Status) return;
  listening_ = false;
  TAppStatus& status = *services_.Status;
  status.RemoveListener(afUndoBeforeChange,
                        TAppStatus::TTaskEvents::THandler::Bind<&TZnDocWindow::TaskUndoBefore>(this));
  status.RemoveListener(afUndoAfterChange, TAppStatus::TTaskEvents::THandler::Bind<&TZnDocWindow::TaskUndoAfter>(this));
  status.RemoveListener(afBeforeLinkRemoved,
                        TAppStatus::TTaskEvents::THandler::Bind<&TZnDocWindow::TaskLinkRemoved>(this));
  status.RemoveListener(afHandleReLink, TAppStatus::TTaskEvents::THandler::Bind<&TZnDocWindow::TaskReLink>(this));
  status.RemoveListener(afUpdateRegions,
                        TAppStatus::TTaskEvents::THandler::Bind<&TZnDocWindow::TaskUpdateRegions>(this));
  status.RemoveListener(afRebuildToolsGUI,
                        TAppStatus::TTaskEvents::THandler::Bind<&TZnDocWindow::TaskRebuildTools>(this));
}

void TZnDocWindow::OnUndoBeforeChange() {
  if (destroying_ || !pageLink_) return;
  // The old area has to be collected now: once the change has run, the objects no longer tell
  // where they were drawn. The bracket opened here stays open until OnUndoAfterChange.
  AreaBefore = CollectRedrawAreas(pageLink_.get());
  AreaAfter = kNoRedrawArea;
  BeginPageChange();
}

void TZnDocWindow::OnUndoAfterChange() {
  if (destroying_ || !pageLink_) {
    // The bracket opened before the change still closes.
    if (ChangeDepth > 0) EndPageChange();
    return;
  }
  TZnDocument* doc = Document();
  if (doc && PageListChanging(doc->PageList.get())) AddPageChange(kPageListChanged);
  EndPageChange();
  if (!pageLink_) return;
  AreaAfter = CollectRedrawAreas(pageLink_.get());
  const bool before = RectIsValid(AreaBefore), after = RectIsValid(AreaAfter);
  // Overlapping areas are redrawn as one, distant ones separately to spare the space between them.
  // An object moved from 0..10 to 5..15 redraws 0..15 once; moved to 100..110 it causes two small
  // redraws.
  if (before && after && RectsOverlap(AreaBefore, AreaAfter, 0)) {
    InvalidateArea(RectUnion(AreaBefore, AreaAfter), false);
  } else {
    if (before) InvalidateArea(AreaBefore, false);
    if (after) InvalidateArea(AreaAfter, false);
  }
  UpdateExtent();
  if (pageLink_->HasStatus(lsChangedGeo, false)) RefreshPage();
  if (thumbnails_->IsShown()) thumbnails_->Repaint();
}

void TZnDocWindow::OnBeforeLinkRemoved() { FollowDeletedPage(); }

void TZnDocWindow::OnHandleReLink() { FollowDeletedPage(); }

void TZnDocWindow::FollowDeletedPage() {
  if (destroying_ || !pageLink_) return;
  TZnDocument* doc = Document();
  IznLinkObj* pageList = doc ? doc->PageList.get() : nullptr;
  if (PageListChanging(pageList)) AddPageChange(kPageListChanged);
  // Two queries tell two cases apart. If the page itself carries lsDeleting, a replacement is
  // looked up; if only the wider query reports it, the link of the bound layer is tried instead,
  // and ShowItem does nothing when that is the page already shown.
  if (!pageLink_->HasStatus(lsDeleting, true)) return;
  if (pageLink_->HasStatus(lsDeleting, false)) {
    TRef<IznLinkObj> parent;
    pageLink_->GetParent(parent);
    if (TRef<IznLinkObj> replacement = ReplacementPage(parent ? parent.get() : pageList, PageIndex()))
      ShowItem(replacement.get());
    return;
  }
  ShowItem(layer_ ? layer_->GetLayerLink().get() : pageLink_.get());
}

void TZnDocWindow::OnUpdateRegions() {
  if (destroying_ || !pageLink_) return;
  const TRect2D area = CollectRedrawAreas(pageLink_.get());
  if (RectIsValid(area)) InvalidateArea(area, false);
  UpdateExtent();
  if (pageLink_->HasStatus(lsChangedGeo, false)) RefreshPage();
}

void TZnDocWindow::InvalidateArea(const TRect2D& r, bool quick) {
  // The margin is given in pixels and scaled by the zoom, so it stays equally wide on screen: at
  // 0.5 units per pixel it is half as many units as pixels. Normalizing comes first, since growing
  // a rectangle with swapped corners would shrink it.
  const TRect2D grown = RectInflate(RectNormalize(r), kRedrawMarginPixels * viewBox_->GetUnitsPerPixel());
  TDrawQualitys levels = TDrawQualitys::FromBits(16);
  if (quick) {
    levels = viewBox_->DrawLevels();
    levels.Exclude(dqRealtime);
  }
  viewBox_->InvalidateDocRect(grown, levels);
}

// ---- Properties ---------------------------------------------------------------------

std::unique_ptr<TData> TZnDocWindow::GetData(int32_t id) {
  auto* page = dynamic_cast<TznPageObj*>(pageLink_.get());
  switch (id) {
    case kPropShowRulers:
      return std::make_unique<TDataBool>(id, false);
    case kPropPrevPage:
      // The first page yields null, as the last one does for kPropNextPage, by the same limits
      // that enable the buttons in UpdatePageControls.
      return PageIndex() > 0 ? std::make_unique<TDataInt>(id, 0) : nullptr;
    case kPropNextPage:
      return PageIndex() < LastPageIndex() ? std::make_unique<TDataInt>(id, 0) : nullptr;
    case kPropZoomIn:
    case kPropZoomOut:
    case kPropZoomAll:
    case kPropFirstPage:
    case kPropLastPage:
    case kPropNewPage:
    case kPropDeletePage:
    case kPropPageSettings:
      return std::make_unique<TDataInt>(id, 0);
    case kPropPageThumbnails:
      // Gives the opposite of the present state, unlike kPropFrostMaster and kPropRulersShown,
      // which report the state as it is.
      return std::make_unique<TDataBool>(id, !thumbnails_->IsShown());
    case kPropFrostMaster:
      return std::make_unique<TDataBool>(id, FrostShown);
    case kPropShowMaster:
      return page ? std::make_unique<TDataBool>(id, page->GetPageData().Size.GetBool(kPageShowMasterSlot)) : nullptr;
    case kPropSetMaster:
      return page ? std::make_unique<TDataBool>(id, page->GetPageData().IsMasterPage()) : nullptr;
    case kPropRulersShown:
      return std::make_unique<TDataBool>(id, RulersShown);
    default:
      return nullptr;
  }
}

bool TZnDocWindow::SetData(const TData* data) {
  if (!data || !pageLink_) return false;
  // Window commands are taken first and end here, so they never become undo steps of the document.
  if (HandleWindowCommand(*data)) return true;
  if (data->ID == kFillKindDataID || data->ID == kFillRefDataID) return false;
  const TInterfaceList objects{TRef<IInterface>(pageLink_.get())};
  TZnDocument* doc = Document();
  // A value the page does not take is left to others (the settings of the
  // action engines, shown beside the page's in the inspector).
  if (!doc || !doc->UndoMan || !AnyObjectHandlesProp(data, objects)) return false;
  // The undo builder works on a clone because the caller's data is const. The result is true even
  // when no step comes back, since the page does handle this property and nobody else should take
  // the value.
  std::unique_ptr<TData> value = data->Clone();
  if (TRef<TznUndo_PreviewChanges> step = MakeUserPropChangeUndo(value.get(), objects, 0))
    doc->UndoMan->AddUndo(step.Detach(), true);
  return true;
}

void TZnDocWindow::SetDataList(const TDataList* list) {
  if (!list) return;
  // Each item is handled on its own: a refused value does not stop the rest, and accepted page
  // values become separate undo steps.
  for (int32_t i = 0; i < list->GetCount(); ++i) SetData(list->GetItem(i));
}

void TZnDocWindow::PublishProps(TDataList& list, bool onlyExisting) {
  TZnDocument* doc = Document();
  bool publishPage = pageLink_ != nullptr;
  if (doc && doc->Selection && doc->Selection->GetCount() > 0) {
    const TInterfaceList& selected = doc->Selection->GetList();
    // With a selection the page's properties are published only if the page itself is among the
    // selected objects; with nothing selected they are published whenever a page is bound.
    publishPage = publishPage && std::any_of(selected.begin(), selected.end(), [this](const TRef<IInterface>& item) {
                    return Supports<IznLinkObj>(item).get() == pageLink_.get();
                  });
  }
  if (publishPage)
    if (auto host = Supports<IPropHost>(pageLink_.get())) host->GetPropList(list, onlyExisting ? 1 : 0);
  list.SetBool(kPropRulersShown, RulersShown, false);
}

void TZnDocWindow::PublishActions(TDataList& list) {
  using TAction = TDataActionEvent;
  // The actions are bound to this window, so a published list must not be run after the window is
  // destroyed.
  list.SetAction(kActionFitExtent, true, TAction::Bind<&TZnDocWindow::ActFitExtent>(this));
  list.SetAction(kActionFitPage, true, TAction::Bind<&TZnDocWindow::ActFitPage>(this));
  TZnDocument* doc = Document();
  // Zooming to the selection is offered only while something is selected, so the list has to be
  // published again when the selection changes.
  if (doc && doc->Selection && doc->Selection->GetCount() > 0)
    list.SetAction(kActionZoomSelection, true, TAction::Bind<&TZnDocWindow::ActZoomSelection>(this));
  list.SetAction(kActionFitWidth, true, TAction::Bind<&TZnDocWindow::ActFitWidth>(this));
  list.SetAction(kActionFitHeight, true, TAction::Bind<&TZnDocWindow::ActFitHeight>(this));
  list.SetAction(kActionZoomIn, true, TAction::Bind<&TZnDocWindow::ActZoomIn>(this));
  list.SetAction(kActionZoomOut, true, TAction::Bind<&TZnDocWindow::ActZoomOut>(this));
}

}  // namespace zn
