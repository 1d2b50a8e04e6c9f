#pragma once
// The standard property editors: registered in a property registry under
// their editor-type codes, each makes the editor widget of its kind for one
// bound property (number fields with units and spin buttons, Off/On and
// item lists, resource pickers, colour swatches, text fields).
#include <array>
#include <cstdint>

#include "controls/themed/value_editor_factory.h"
#include "framework/properties/prop_editor.h"

class QWidget;

namespace zn {

class TPropRegistry;

// A property editor that makes a control.
class IPropCtrlEditor : public IPropEditor {
 public:
  // A new editor bound to Info showing Value (borrowed, may be null), or
  // null when Prop cannot be edited this way.
  virtual QWidget* CreateCtrl(const TCtrlInfo& info, const TProperty& prop, const TData* value) = 0;
};

// The editor-type codes of the standard editors, in the order they are
// registered: text, whole numbers, numbers and lengths (each plain, with
// spin buttons, with a slider, with both), their small twins 210-413,
// check box, item list, the two dynamic lists, text with a button, colour.
inline constexpr std::array<int32_t, 31> kStdPropEditorCodes = {
    100, 200, 201, 202, 203, 300, 301, 302, 303, 400, 401, 402, 403, 210, 211, 212,
    213, 310, 311, 312, 313, 410, 411, 412, 413, 500, 600, 700, 701, 101, 800};

// Registers a new editor under every code of kStdPropEditorCodes in
// Registry (which must outlive them), each replacing an earlier one;
// Services' submit handler receives their commands. Resource pickers take
// their painter, formatter and action from Registry.
void RegisterThemedPropEditors(TPropRegistry& registry, const TValueEditorServices& services);

// The painter (the property's ContentID, else the painter set for the
// property), formatter and action (the property's, else the one set for
// it) of a property's resource picker.
TPickerParts PickerParts(const TPropRegistry& registry, const TProperty& prop);

}  // namespace zn
