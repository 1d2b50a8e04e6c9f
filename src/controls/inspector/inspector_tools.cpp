/*
 * Two tools each wrap an inspector widget: CreateControl builds it and hooks it up, PublishState
 * brings it up to date, and FreeControl unhooks and deletes it. The property tool fills a grid
 * from the published list and repaints it on workspace changes. The object tool registers a
 * provider with the oracle and records its tree as the live one. CurrentObjectInspector returns a
 * single adapter that looks up the live tree at each call, so its reference stays valid while
 * inspectors come and go.
 */
#include "controls/inspector/inspector_tools.h"

#include "controls/core/gui_server.h"
#include "controls/core/tool_ctrl_host.h"
#include "controls/inspector/prop_grid.h"
#include "controls/inspector/prop_inspector.h"
#include "foundation/assertion.h"
#include "foundation/commands/prop_query.h"
#include "foundation/commands/property_orical.h"
#include "foundation/text/work_space.h"
#include "framework/builder/main_form_messages.h"
#include "framework/properties/prop_constants.h"

namespace zn {
namespace {

// How command playback points at the grid.
constexpr uint8_t kShowStyleGrid = 46;

// Without a GuiFlags callback values count as shown; otherwise the flag decides.
bool ShowsValues(const TInspectorServices& services) {
  return !services.GuiFlags || (services.GuiFlags() & kGuiFlagShowValues) != 0;
}

// The inspector tree the idle pass drives; null while none exists.
TDocObjectInspector*& LiveObjectInspector() {
  static TDocObjectInspector* inspector = nullptr;
  return inspector;
}

// The slot's (or parent host's) answer first; then the control's place.
bool PlacedRect(bool placed, const QWidget* control, TRect& rect) {
  // A false answer ends the matter. Otherwise the control's screen rectangle replaces the one
  // found, which stands only when there is no control.
  if (!placed) return false;
  if (control) rect = TGUI_Server::GetCtrlScreenRect(control);
  return true;
}

class TCurrentObjectInspector final : public IObjectInspector {
 public:
  void ShowDocumentTree(bool active) override {
    TDocObjectInspector* inspector = LiveObjectInspector();
    if (!inspector) return;
    inspector->SetDocument(active ? DocumentRoot() : nullptr);
  }
  void ReselectDocument() override {
    if (TDocObjectInspector* inspector = LiveObjectInspector()) inspector->Reselect();
  }
  void Refresh() override {
    if (TDocObjectInspector* inspector = LiveObjectInspector()) inspector->Refresh();
  }

  // Copied from the object tool whose control was created last.
  TInspectorServices Services;

 private:
  TRef<IznTreeLink> DocumentRoot() const {
    const TObjectInspectorServices& objects = Services.Objects;
    TRef<IznTreeLink> root;
    // With the page filter on, the active page is the root; if there is none, the document takes
    // its place. The result is null when neither is available.
    if (ObjectFilter().CurrentPageOnly && objects.ActivePage) root = objects.ActivePage();
    if (!root && objects.ActiveDocument) root = objects.ActiveDocument();
    return root;
  }
};

TCurrentObjectInspector& CurrentInspectorAdapter() {
  static TCurrentObjectInspector adapter;
  return adapter;
}

}  // namespace

// ---- Property inspector -----------------------------------------------------

TPropInspectorTool::TPropInspectorTool(const TToolInit& init, TInspectorServices services, IToolUsage* tools)
    : TGenericTool(init, tools), services_(std::move(services)) {}

// The workspace observer is bound to this object, so it has to be removed before the tool is gone.
TPropInspectorTool::~TPropInspectorTool() { FreeControl(); }

TPropertyInspector* TPropInspectorTool::Inspector() const { return dynamic_cast<TPropertyInspector*>(Control); }

TPropertyGrid* TPropInspectorTool::Grid() const { return Inspector() ? &Inspector()->Grid() : nullptr; }

void TPropInspectorTool::CreateControl() {
  // A repeated call must not build a second widget or add the observer twice.
  if (Control) return;
  ZN_ASSERT(services_.Registry != nullptr);
  auto* inspector = new TPropertyInspector(*services_.Registry);
  inspector->Grid().OwnerID = 0;
  inspector->Grid().ToolID = ToolID;
  Control = inspector;
  if (services_.WorkSpace)
    services_.WorkSpace->Observers.Add(TWorkSpace::TChangeEvent::Bind<&TPropInspectorTool::UnitChanged>(this));
  // Fills the new grid at once instead of leaving it empty until the next PublishState.
  ShowValues();
}

void TPropInspectorTool::FreeControl() {
  // The binding must equal the one added in CreateControl. A second call finds Control null and
  // does nothing.
  if (Control && services_.WorkSpace)
    services_.WorkSpace->Observers.Remove(TWorkSpace::TChangeEvent::Bind<&TPropInspectorTool::UnitChanged>(this));
  delete Inspector();
  Control = nullptr;
}

void TPropInspectorTool::UnitChanged(TWorkSpace*) {
  // Only repaints; the list of properties is not fetched again.
  if (TPropertyGrid* grid = Grid()) grid->viewport()->update();
}

void TPropInspectorTool::SimulateCmd(IUserCmd* cmd) {
  if (TPropertyGrid* grid = Grid()) grid->SimulateCmd(cmd);
}

void TPropInspectorTool::PublishState() {
  TGenericTool::PublishState();
  ShowValues();
}

void TPropInspectorTool::ShowValues() {
  TPropertyGrid* grid = Grid();
  if (!grid) return;
  // The grid gets its list even when values are hidden; it is then merely disabled. Without a
  // PublishedList callback it gets null.
  grid->SetProperties(services_.PublishedList ? services_.PublishedList() : nullptr);
  grid->SetEnabled(ShowsValues(services_));
}

bool TPropInspectorTool::GetCtrlRect(int32_t ctrlID, TRect& rect) {
  // The base call fills rect before PlacedRect runs, which then overwrites it with the grid's
  // place on screen.
  return PlacedRect(TGenericTool::GetCtrlRect(ctrlID, rect), Grid(), rect);
}

TShowCtrlRes TPropInspectorTool::DisplayCtrl(int32_t, TData* payload) {
  TShowCtrlRes result;
  TPropertyGrid* grid = Grid();
  if (!grid) return result;
  result.Shown = true;
  result.Style = kShowStyleGrid;
  // Without a payload the row is null, which clears the current one. A different row is reached by
  // way of null, so the old row is left first; the row already current is not touched.
  if (TPublishedProp* row = payload ? grid->FindPublishedProp(payload->ID) : nullptr; row != grid->Current()) {
    grid->SetCurrentProp(nullptr);
    grid->SetCurrentProp(row);
  }
  result.Bounds = TGUI_Server::GetCtrlScreenRect(grid->viewport());
  // The anchor is the middle of the visible grid: Left 100 and Right 300 give 200.
  result.Anchor = TPoint{(result.Bounds.Left + result.Bounds.Right) / 2, (result.Bounds.Top + result.Bounds.Bottom) / 2};
  return result;
}

// Drops lock and highlight but leaves the current row as it is.
void TPropInspectorTool::UnDisplayCtrl(int32_t) {
  if (TPropertyGrid* grid = Grid()) {
    grid->SetLocked(false);
    grid->SetHighlighted(false);
  }
}

void TPropInspectorTool::HighlightCtrl(int32_t, bool isHighlighted) {
  if (TPropertyGrid* grid = Grid()) grid->SetHighlighted(isHighlighted);
}

// ---- Object inspector -------------------------------------------------------

class TObjectInspectorTool::TContextProvider final : public TInterfacedObj, public IPropQuery {
 public:
  explicit TContextProvider(TObjectInspectorTool& tool) : tool_(tool) {}
  std::unique_ptr<TData> GetData(int32_t) override { return nullptr; }
  // Accepts just the context flyout property and answers it by sending the tree's centre, in
  // screen coordinates, to the main form. The result is true even when no message target is found.
  bool SetData(const TData* data) override {
    TDocObjectInspector* inspector = tool_.Inspector();
    if (!inspector || !data || data->ID != kContextFlyoutProp) return false;
    const QPoint centre = inspector->Tree()->mapToGlobal(inspector->Tree()->rect().center());
    if (TMainFormMessages* messages = TMainFormMessages::Of(inspector->Tree()))
      messages->Send(kFlyoutPopupPointMsg, centre.x(), centre.y());
    return true;
  }
  void SetDataList(const TDataList* list) override { TPropertyOrical::ApplyDataList(this, list); }

 private:
  TObjectInspectorTool& tool_;
};

TObjectInspectorTool::TObjectInspectorTool(const TToolInit& init, TInspectorServices services, IToolUsage* tools)
    : TGenericTool(init, tools), services_(std::move(services)) {}

TObjectInspectorTool::~TObjectInspectorTool() { FreeControl(); }

TDocObjectInspector* TObjectInspectorTool::Inspector() const { return dynamic_cast<TDocObjectInspector*>(Control); }

void TObjectInspectorTool::CreateControl() {
  if (Control) return;
  if (services_.Oracle) {
    // Registered before the widget exists; until then SetData finds no inspector and returns
    // false.
    provider_ = MakeRef<TContextProvider>(*this);
    services_.Oracle->RegisterProvider(kObjectInspectorProviderID, provider_.get());
  }
  auto* inspector = new TDocObjectInspector(services_.Objects);
  inspector->ToolID = ToolID;
  Control = inspector;
  LiveObjectInspector() = inspector;
  CurrentInspectorAdapter().Services = services_;
  // The tree starts empty; ShowDocumentTree gives it a root later.
  inspector->SetDocument(nullptr);
}

void TObjectInspectorTool::FreeControl() {
  // Unregistered while provider_ still holds its reference, so the oracle is not left with a
  // pointer to a released provider.
  if (provider_ && services_.Oracle) services_.Oracle->UnregisterProvider(kObjectInspectorProviderID);
  provider_.Reset();
  TDocObjectInspector* inspector = Inspector();
  // Clears the entry only if it is this tool's own: when a second object tool was created later,
  // freeing the first leaves the second one live.
  if (LiveObjectInspector() == inspector) LiveObjectInspector() = nullptr;
  delete inspector;
  Control = nullptr;
}

void TObjectInspectorTool::PublishState() {
  TGenericTool::PublishState();
  TDocObjectInspector* inspector = Inspector();
  if (!inspector) return;
  inspector->Refresh();
  inspector->SetEnabled(ShowsValues(services_));
}

bool TObjectInspectorTool::GetCtrlRect(int32_t ctrlID, TRect& rect) {
  return PlacedRect(TGenericTool::GetCtrlRect(ctrlID, rect), Inspector(), rect);
}

void TObjectInspectorTool::HighlightCtrl(int32_t, bool isHighlighted) {
  if (TDocObjectInspector* inspector = Inspector()) inspector->SetHighlighted(isHighlighted);
}

// ---- Making them --------------------------------------------------------------

TInspectorToolMaker MakeInspectorToolMaker(TInspectorServices services) {
  // The lambda keeps its own copy of the services and passes a copy to each tool, so the maker can
  // outlive the caller's struct. For other types it returns null.
  return [services](uint8_t facType, const TToolInit& init, IToolUsage* tools) -> TRef<TGenericTool> {
    if (facType == ftPropInsp) return MakeRef<TPropInspectorTool>(init, services, tools);
    if (facType == ftObjInsp) return MakeRef<TObjectInspectorTool>(init, services, tools);
    return nullptr;
  };
}

// Can be called before an object inspector exists; the adapter's methods then do nothing.
IObjectInspector& CurrentObjectInspector() { return CurrentInspectorAdapter(); }

}  // namespace zn
