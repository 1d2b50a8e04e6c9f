#pragma once
// Makes the value editor a themed edit control hosts for a property: by
// editor-type code (100 text, 200-203 whole numbers, 300-303 numbers,
// 400-403 lengths, 500 check box, 600 and 700 lists; codes ending in 1 or 3
// get spin buttons) or, for code 0, by the property's type. Lengths, angles
// and text sizes follow the property's type within a numeric code, so a
// size property takes units whichever numeric editor it names.
#include <QWidget>
#include <cstdint>

#include "controls/core/tool_control_contract.h"
#include "foundation/commands/property.h"
#include "foundation/text/work_space.h"

namespace zn {

struct TValueEditorServices {
  // Where the editors' commands go.
  TCmdProc Submit;
  // Borrowed; null: the program's workspace while there is one.
  TWorkSpace* WorkSpace = nullptr;
};

// A new editor bound to Info showing Value (borrowed, may be null), or null
// for a code or property type that has no editor here.
QWidget* CreateValueEditor(const TProperty& prop, int32_t editorCode, const TCtrlInfo& info, const TData* value,
                           const TValueEditorServices& services);

}  // namespace zn
