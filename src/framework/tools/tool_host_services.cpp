/*
 * Bundles framework lookups into callbacks for control hosts, so that a host needs only the
 * resulting struct.
 */
#include "framework/tools/tool_host_services.h"

namespace zn {

static_assert(kGuiFlagShowValues == kCmdFlagExecute, "hosts show values exactly while live commands run");

TToolHostServices FrameworkHostServices(const TGuiFlags& flags, const TPropRegistry& registry,
                                        TCustomEditorHook customEditor) {
  TToolHostServices services;
  // Captured by reference: each call reads the flags as they are then, not as they were at
  // creation.
  services.GuiFlags = [&flags] { return flags.Get(); };
  services.Painter = [&registry](int32_t contentID) { return registry.GetPainter(contentID); };
  services.CustomEditor = std::move(customEditor);
  return services;
}

}  // namespace zn
