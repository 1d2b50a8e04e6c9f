#pragma once
// The standard property editors of value tools: registered in the property
// registry under their editor-type codes, each makes the editor widget of
// its kind for one bound property (number fields with units and spin
// buttons, check boxes, item lists, text fields).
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

// Registers an editor under the code of every standard editor kind
// (gpeString to gpeStringBtn); Services' submit handler receives their
// commands.
void RegisterThemedPropEditors(TPropRegistry& registry, const TValueEditorServices& services);

}  // namespace zn
