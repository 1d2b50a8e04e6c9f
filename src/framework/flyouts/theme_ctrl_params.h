#pragma once
// The parameter objects the tool builder attaches to the tools of themed
// controls (buttons and edit controls in fly-out panels and tool bars).
#include <cstdint>
#include <string>

#include "foundation/commands/tool_interface.h"
#include "framework/properties/prop_constants.h"

namespace zn {

struct TThemeCtrlParams : TToolData {
  uint8_t Options = 0;  // TThemeCtrlOption bits
  int32_t IconSize = 16;
  int32_t Alignment = 0;  // 1: right-aligned at the end of a tool-bar line
};

struct TBtnThemeCtrlParams : TThemeCtrlParams {
  THotButtonStyle BtnStyle = hbsLeftTextAndIcon;
};

struct TEditThemeCtrlParams : TThemeCtrlParams {
  TEditCtrlStyle EditStyle = ecsLeftTextAndIcon;
  int32_t DefWidth = 0;
  int32_t CustomEditorID = 0;
  int32_t CustomContentID = 0;
};

// A button that can open a fly-out. Caption and IconIndex are the button's
// own face, shown again when its panel has no current tool.
struct TFlyoutBtnParams : TBtnThemeCtrlParams {
  int32_t ChildID = 0;
  int32_t LevelNo = 0;
  bool IsExternal = false;
  bool DefClick = false;
  std::string Caption;
  int32_t IconIndex = -1;
};

}  // namespace zn
