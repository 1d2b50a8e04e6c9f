#pragma once
// Makes the value editor for a property by editor-type code: 100 text, 101
// text with an action button; 200-213 whole numbers, 300-313 numbers,
// 400-413 lengths (x10-x13 the small twins; a last digit of 1 adds the
// arrows, 2 the slider, 3 both); 500 the Off/On list of a Boolean; 600 a
// list of the property's items; 700 and 701 the resource picker (a
// drop-down of the list painter's items, or without a painter a button for
// the property's action); 800 the colour swatch. Code 0 chooses by the
// property's type. Lengths, angles and text sizes follow the property's
// type within a numeric code, so a size property takes units whichever
// numeric editor it names.
#include <QFont>
#include <QWidget>
#include <cstdint>
#include <functional>

#include "controls/core/control_services.h"
#include "controls/core/tool_control_contract.h"
#include "controls/themed/pickers/clr_edit_ctrl.h"
#include "drawing/dynamic_painter.h"
#include "foundation/commands/property.h"
#include "foundation/text/work_space.h"
#include "resources/prop_formatter.h"

namespace zn {

class IIconResources;

struct TValueEditorServices {
  // Where the editors' commands go.
  TCmdProc Submit;
  // Borrowed: the units the size editors read and write; null: millimetres.
  TWorkSpace* WorkSpace = nullptr;
  // Borrowed, may be null: the icons of list items.
  const IIconResources* Icons = nullptr;
  TColourEditServices Colours = {};
  // Borrowed, may be null: pauses and sounds of command playback.
  const TControlServices* Controls = nullptr;
  // Set: dresses the font of every new editor but the text-with-button and
  // the colour swatch, which keep the font they inherit.
  std::function<void(QFont&)> EditorFont = {};
};

// What a resource picker shows its items and value with; both may be null.
struct TPickerParts {
  TRef<IDynamicPainter> Painter;
  TRef<IPropFormatter> Formatter;
  // The property's action (the list's extra entry); 0: none.
  int32_t ActionID = 0;
};

// A new editor bound to Info showing Value (borrowed, may be null), or null
// for a code or property type that has no editor here. Prop must outlive
// the editor.
QWidget* CreateValueEditor(const TProperty& prop, int32_t editorCode, const TCtrlInfo& info, const TData* value,
                           const TValueEditorServices& services, const TPickerParts& picker = {});

}  // namespace zn
