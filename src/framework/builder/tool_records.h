#pragma once
// What the tool builder reads out of a tool component before it makes the
// tool: the ids and texts every tool has, and per kind of tool the binding,
// the slot and the look of its control.
#include <cstdint>
#include <string>

#include "foundation/commands/tool_interface.h"

namespace zn {

struct TToolInfo {
  int32_t ToolID = 0;
  int32_t ParentID = 0;
  int32_t ContextID = 0;
  int32_t PosNo = 0;
  int32_t GroupNo = 0;
  int32_t IconIndex = -1;
  std::string Name;
  std::string Caption;
  std::string Hint;
  std::string FullHint;
  std::string FullCmdDesc;
};

// An entry of a menu that holds other entries.
struct TMenuSectionInfo : TToolInfo {
  int32_t SlotID = 0;
  bool IsMainMenu = false;
};

// A menu entry (or an on-screen icon) that runs a command.
struct TMenuItemInfo : TToolInfo {
  int32_t PropertyID = 0;
  int32_t OwnerID = 0;
  TAutoActionType ActionKind = aaNone;
  int32_t Value = 0;
  bool IsMainMenu = false;
  int32_t SlotID = 0;
};

// How a themed control looks.
struct TThemeLook {
  uint8_t Style = 0;
  int32_t IconSize = 0;
  uint8_t ThemeCtrlOptions = 0;
  int32_t AlignmentValue = 0;
};

struct TBtnCtrlInfo : TToolInfo {
  int32_t PropertyID = 0;
  int32_t OwnerID = 0;
  TAutoActionType ActionKind = aaNone;
  int32_t Value = 0;
  int32_t SlotID = 0;
  TThemeLook Look;
};

struct TEditCtrlInfo : TToolInfo {
  int32_t PropertyID = 0;
  int32_t OwnerID = 0;
  int32_t SlotID = 0;
  TThemeLook Look;
  int32_t DefWidth = 0;
  int32_t CustomEditorID = 0;
  int32_t CustomContentID = 0;
};

struct TFlyoutBtnInfo : TToolInfo {
  int32_t SlotID = 0;
  TThemeLook Look;
  int32_t ChildID = 0;
  int32_t LevelNo = 0;
  bool DefClick = false;
  bool IsExternal = false;
};

struct TFlyoutPanelInfo : TToolInfo {
  int32_t ParentTID = 0;
  int32_t ParentCID = 0;
  int32_t FlyoutLevel = 0;
  bool Vertical = false;
  int32_t RowCount = 0;
  uint8_t BtnStyle = 0;
  uint8_t EditStyle = 0;
  int32_t IconSize = 0;
};

struct TGenericToolInfo : TToolInfo {
  int32_t SlotID = 0;
  int32_t ControlFactoryID = 0;
  uint8_t FacType = 0;  // a TFacToolType
};

class TMultiStateIcon;

// What takes the records that the reading of a tool store produces: the
// tool builder.
class IToolRecordSink {
 public:
  virtual void CreateMenuSection(const TMenuSectionInfo& info) = 0;
  virtual void CreateMenuItem(const TMenuItemInfo& info) = 0;
  virtual void CreateButton(const TBtnCtrlInfo& info) = 0;
  virtual void CreateEditCtrl(const TEditCtrlInfo& info) = 0;
  virtual void CreateFlyoutBtn(const TFlyoutBtnInfo& info) = 0;
  virtual void CreateFlyoutPanel(const TFlyoutPanelInfo& info) = 0;
  virtual void CreateGenericTool(const TGenericToolInfo& info) = 0;
  // The texts of a component that makes no tool.
  virtual void RegisterTexts(const TToolInfo& info) = 0;
  // The icon-set handle of Icon; -1 when icons are not registered.
  virtual int32_t RegisterIcon(const TMultiStateIcon& icon) = 0;
  // Phase 0 starts a store (Text names it), phase 1 gives the percentage.
  virtual void Progress(int32_t phase, int32_t percent, const std::string& text) = 0;
  // A component whose record was inconsistent was left out.
  virtual void ComponentFailed(int32_t toolID, const std::string& message) = 0;

 protected:
  ~IToolRecordSink() = default;
};

}  // namespace zn
