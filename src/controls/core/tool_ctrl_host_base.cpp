/*
 * Treats the widget tree under a root as one host, finding its tool controls by searching the tree
 * anew on each call. Since no list is cached, controls added or removed later are picked up
 * without registration. Binding completes their identities, updating pushes property values into
 * them, and the playback operations look up one control by id and forward to whichever interface
 * it implements.
 */
#include "controls/core/tool_ctrl_host_base.h"

#include <QStackedWidget>
#include <QTabWidget>

#include "controls/core/gui_server.h"
#include "controls/core/static_edit_ctrl.h"
#include "controls/core/tool_control_contract.h"
#include "foundation/commands/property_orical.h"

namespace zn {
namespace {

void CollectRows(const QObject* parent, std::vector<TStaticEditCtrl*>& rows) {
  for (QObject* child : parent->children()) {
    if (auto* row = dynamic_cast<TStaticEditCtrl*>(child)) {
      rows.push_back(row);
    } else if (child->isWidgetType()) {
      CollectRows(child, rows);
    }
  }
}

// The tab widget whose page Widget is, or null.
QTabWidget* PageOwner(QWidget* widget) {
  // QTabWidget keeps its pages in an inner stacked widget, so a page's grandparent is the tab
  // widget.
  auto* stack = qobject_cast<QStackedWidget*>(widget->parentWidget());
  return stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr;
}

}  // namespace

TToolCtrlHost::TToolCtrlHost(QWidget* root, const TToolHostServices& services,
                             std::function<bool(const QObject*)> stopsAt)
    : root_(root), services_(services), stopsAt_(std::move(stopsAt)) {}

// Lists controls depth first in child order. The search does not enter a control, so tool controls
// nested in another are not listed. stopsAt_ is asked only about widgets that are not controls
// themselves, and closes off everything below them.
void TToolCtrlHost::Collect(const QObject* parent, std::vector<IToolCtrl*>& controls) const {
  for (QObject* child : parent->children()) {
    if (auto* control = dynamic_cast<IToolCtrl*>(child)) {
      controls.push_back(control);
    } else if (child->isWidgetType() && !(stopsAt_ && stopsAt_(child))) {
      Collect(child, controls);
    }
  }
}

std::vector<IToolCtrl*> TToolCtrlHost::GetToolControls() const {
  std::vector<IToolCtrl*> controls;
  Collect(root_, controls);
  return controls;
}

IToolCtrl* TToolCtrlHost::FindCtrl(int32_t ctrlID) const {
  for (IToolCtrl* control : GetToolControls())
    if (control->GetCtrlInfo().CtrlID == ctrlID) return control;
  return nullptr;
}

QWidget* TToolCtrlHost::GetCtrl(int32_t ctrlID) {
  if (ctrlID <= 0) return root_;
  return dynamic_cast<QWidget*>(FindCtrl(ctrlID));
}

void TToolCtrlHost::BindTo(int32_t ownerID, int32_t toolID, bool bindPainters) const {
  for (IToolCtrl* control : GetToolControls()) {
    TCtrlInfo info = control->GetCtrlInfo();
    // Only ids still at -1 are filled in: a control with owner -1 and tool 7, bound to owner 3 and
    // tool 5, ends with owner 3 and tool 7. Binding again therefore does not change ids already
    // set.
    if (info.OwnerID == -1) info.OwnerID = ownerID;
    if (info.ToolID == -1) info.ToolID = toolID;
    control->SetCtrlInfo(info);
    if (!bindPainters) continue;
    if (auto* client = dynamic_cast<IPainterClient*>(control))
      client->SetPainter(services_.Painter ? services_.Painter(client->GetContentID()) : nullptr);
  }
}

void TToolCtrlHost::SetupCustomEditors() {
  if (!services_.CustomEditor) return;
  // Rows are gathered before any editor is set, because a row taking over a new widget could
  // change the child lists during the walk.
  std::vector<TStaticEditCtrl*> rows;
  CollectRows(root_, rows);
  for (TStaticEditCtrl* row : rows)
    row->SetEditCtrl(services_.CustomEditor(row->GetCtrlInfo(), row->CustomEditorID, row->CustomContentID));
}

void TToolCtrlHost::UpdateControls() {
  const int32_t ownerID = ValueOwnerID();
  const bool showsValues = services_.ShowsValues();
  for (IToolCtrl* control : GetToolControls()) {
    const TCtrlInfo info = control->GetCtrlInfo();
    std::unique_ptr<TData> value;
    // Controls of this host's own owner are answered by GetData, the others by the oracle. An
    // owner id of 0 does not count as own, so a control with owner 0 goes to the oracle as well.
    if (showsValues && info.OwnerID == ownerID && ownerID != 0) {
      value = GetData(info.PropertyID);
    } else if (showsValues) {
      // A host used on its own (without the program's oracle) shows only
      // its own values.
      const TPropertyOrical* oracle = FindPropertyOrical();
      // Skipping leaves the control's display as it was, whereas a host that shows no values
      // reaches DisplayData with null.
      if (!oracle) continue;
      value = oracle->GetPropValue(info.OwnerID, info.PropertyID);
    }
    // The value is freed at the end of this pass, so the pointer is good only during the call.
    control->DisplayData(value.get());
  }
}

TShowCtrlRes TToolCtrlHost::DisplayCtrl(int32_t ctrlID, const TData* payload) {
  // dynamic_cast of null gives null, so an unknown id and a control without the display interface
  // both end in the default result.
  auto* display = dynamic_cast<IDisplayCtrl*>(FindCtrl(ctrlID));
  return display ? display->DisplayCtrl(payload) : TShowCtrlRes{};
}

void TToolCtrlHost::UnDisplayCtrl(int32_t ctrlID) {
  if (auto* display = dynamic_cast<IDisplayCtrl*>(FindCtrl(ctrlID))) display->UnDisplayCtrl();
}

void TToolCtrlHost::HighlightCtrl(int32_t ctrlID, bool isHighlighted) {
  if (auto* display = dynamic_cast<IDisplayCtrl*>(FindCtrl(ctrlID))) display->HighlightCtrl(isHighlighted);
}

void TToolCtrlHost::SimulateCmd(IUserCmd* cmd) {
  if (!cmd) return;
  if (auto* simulate = dynamic_cast<ISimulateCtrl*>(FindCtrl(cmd->GetCtrlID()))) simulate->SimulateCmd(cmd);
}

bool TToolCtrlHost::CtrlRect(int32_t ctrlID, TRect& rect, bool switchPages) const {
  // A control that is no widget has no place on the screen: that is a
  // failure, not a success with an undefined rectangle.
  auto* widget = dynamic_cast<QWidget*>(FindCtrl(ctrlID));
  if (!widget) return false;
  // Pages are switched before measuring, so that the rectangle is taken with the control's page in
  // front. On failure rect stays untouched.
  if (switchPages && !ShowCtrlPage(widget)) return false;
  rect = TGUI_Server::GetCtrlScreenRect(widget);
  return true;
}

void TToolCtrlHost::SetDataList(const TDataList* list) { TPropertyOrical::ApplyDataList(this, list); }

bool TToolCtrlHost::ShowCtrlPage(QWidget* control) const {
  if (!control) return false;
  QWidget* parent = control->parentWidget();
  // Recurses to the parent first, so outer tab pages come to the front before inner ones. The
  // climb ends at the root's direct child, and one hidden ancestor fails the whole call.
  if (control != root_ && parent && parent != root_ && !ShowCtrlPage(parent)) return false;
  if (QTabWidget* tabs = PageOwner(control)) tabs->setCurrentWidget(control);
  // Tested after the switch, because pages that are not current are hidden. isHidden looks only at
  // the widget's own state, so a host window not yet shown does not cause a failure.
  return !control->isHidden();
}

}  // namespace zn
