// The data commands that reach the application state: resource references
// translated, the document information, its own commands (mode and tool
// picks, settings), a property applied to the selection as one undo step,
// and what is left handed to the current edit mode and window; and the
// creation templates of the tools.
#include "app/api/edit_ids.h"
#include "app/app_state.h"
#include "document/undo/undo_builders.h"
#include "drawing/shapes/shape_interfaces.h"
#include "foundation/commands/prop_query.h"
#include "foundation/resources/global_server_registry.h"

namespace zn {
namespace {

enum : int32_t {
  kCmdEditMode = 131,
  kCmdDocID = 139,
  kCmdToolPick = 1285,
  kCmdAllRedraw = 11006,
  kCmdKeptFlag = 11007,
  kCmdKeptNumber = 100340,
  kCmdDrawOption = 100268,
  kCmdRebuildGui = 100422,
  kCmdObjectSubMode = 100522,
  kCmdZoomSubMode = 100523,
  kCmdRedrawWithAllRedraw = 100524,
};
// The tool called when the setting that rebuilds the GUI turns on.
inline constexpr int32_t kToolAfterRebuild = 506;
// Tool picks below this are edit-mode numbers.
inline constexpr int32_t kFirstTemplateTool = 100;

// An object handles a property it can answer for.
bool ObjectHandles(IInterface* obj, int32_t id) {
  auto access = Supports<IPropAccess>(obj);
  return access && access->GetPropData(id) != nullptr;
}

}  // namespace

bool TAppState::ExecuteAppData(const TData& item) {
  std::unique_ptr<TData> translated;
  if (TGlobalServerRegistry* registry = GlobalServerRegistry()) translated = registry->QueryLocalData(item);
  const TData& data = translated ? *translated : item;

  TZnDocument* doc = current_.Document.get();
  if (doc && doc->ApplyDocInfoProp(&data)) {
    if (InvalidateProps) InvalidateProps();
    return true;
  }
  if (ExecuteOwnCommand(data)) return true;
  if (doc && ApplyToSelection(*doc, data)) return true;
  if (auto access = Supports<IPropAccess>(current_.EditMode.get()); access && access->SetPropData(&data)) return true;
  auto query = Supports<IPropQuery>(current_.EditWindow.get());
  return query && query->SetData(&data);
}

bool TAppState::ApplyToSelection(TZnDocument& doc, const TData& data) {
  const TInterfaceList selected = GetSelectionList();
  bool handled = false;
  for (const auto& obj : selected) handled = handled || ObjectHandles(obj.get(), data.ID);
  if (!handled) return false;
  std::unique_ptr<TData> value = data.Clone();
  if (TRef<TznUndo_PreviewChanges> step = MakeUserPropChangeUndo(value.get(), selected, current_.GetModeID())) {
    doc.UndoMan->AddUndo(step.Detach(), true);
    return true;
  }
  if (!doc.SetPropData(&data)) return false;
  if (InvalidateProps) InvalidateProps();
  return true;
}

bool TAppState::ExecuteOwnCommand(const TData& data) {
  int32_t number = 0;
  bool flag = false;
  switch (data.ID) {
    case kCmdEditMode:
      if (data.GetInt(number)) SetEditModeByID(number);
      return true;
    case kCmdDocID:
      return true;
    case kCmdToolPick:
      if (data.GetInt(number)) PickTool(number);
      return true;
    case kCmdAllRedraw:
    case kCmdDrawOption:
      if (data.GetBool(flag) && flag != Settings.Bool(data.ID)) {
        Settings.SetBool(data.ID, flag);
        RefreshAllDocuments();
      }
      return true;
    case kCmdKeptFlag:
      if (data.GetBool(flag) && flag != Settings.Bool(data.ID)) {
        Settings.SetBool(data.ID, flag);
        if (InvalidateProps) InvalidateProps();
      }
      return true;
    case kCmdKeptNumber:
      if (data.GetInt(number) && number != Settings.Int(data.ID)) {
        Settings.SetInt(data.ID, number);
        if (InvalidateProps) InvalidateProps();
      }
      return true;
    case kCmdRebuildGui:
      if (data.GetBool(flag) && flag != Settings.Bool(data.ID)) {
        Settings.SetBool(data.ID, flag);
        if (InvalidateProps) InvalidateProps();
        if (RebuildGui) RebuildGui();
        // What the tool does with the call is its own business; a failure
        // there must not undo the setting.
        if (flag && PokeTool) try {
            PokeTool(kToolAfterRebuild);
          } catch (...) {
          }
      }
      return true;
    case kCmdObjectSubMode:
    case kCmdZoomSubMode:
      if (data.GetInt(number)) {
        (data.ID == kCmdObjectSubMode ? ObjectSubMode : ZoomSubMode) = number;
        SetEditModeByID(data.ID == kCmdObjectSubMode ? kModeObject : kModeZoom);
        if (InvalidateProps) InvalidateProps();
      }
      return true;
    case kCmdRedrawWithAllRedraw:
      if (data.GetInt(number) && number != Settings.Int(data.ID)) {
        Settings.SetInt(data.ID, number);
        Settings.SetBool(kCmdAllRedraw, true);
        RefreshAllDocuments();
      }
      return true;
    default:
      return ApplySetting(data);
  }
}

void TAppState::PickTool(int32_t toolID) {
  if (toolID < kFirstTemplateTool) {
    SetEditModeByID(toolID);
  } else if (MakeTextTemplate(toolID)) {
    // Through no mode, so that the text mode starts again with the template.
    SetEditModeByID(0);
    SetEditModeByID(kModeText);
  } else if (MakeDimTemplate(toolID)) {
    SetEditModeByID(kModeCreate);
  } else if (MakeShapeTemplate(toolID)) {
    SetEditModeByID(0);
    SetEditModeByID(kModeCreate);
  }
}

bool TAppState::MakeTemplate(TTemplateKind kind, int32_t toolID) {
  const TTemplateRecipe* recipe = FindTemplate(kind, toolID);
  if (!recipe) return false;
  TemplateID = toolID;
  Template = TemplateBuilder ? TemplateBuilder->BuildTemplate(*recipe, ActivePageSize) : nullptr;
  return true;
}

void TAppState::SetToolTemplate(int32_t toolID) {
  if (MakeTextTemplate(toolID) || MakeDimTemplate(toolID) || MakeShapeTemplate(toolID)) return;
  TemplateID = toolID;
  Template = nullptr;
}

}  // namespace zn
