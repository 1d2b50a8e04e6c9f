#pragma once
// The services the hosts of tool controls (docked frames, MDI child forms)
// take from the tool framework: the GUI flags of the command processor, the
// painters of the property registry and the tool builder's custom-editor
// hook.
#include "controls/core/tool_ctrl_host.h"
#include "framework/commands/cmd_processor.h"
#include "framework/properties/prop_registry.h"

namespace zn {

// Flags and Registry (borrowed) must outlive every host given the result.
TToolHostServices FrameworkHostServices(const TGuiFlags& flags, const TPropRegistry& registry,
                                        TCustomEditorHook customEditor = {});

}  // namespace zn
