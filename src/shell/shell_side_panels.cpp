/*
 * Builds the bundles of callbacks through which the side panels reach the builder, the clipboard,
 * the fonts and the help. The callbacks look up their objects when a panel calls them, so a panel
 * follows later changes of state without being made again. They hold references to the builder or
 * the shell context, which therefore must outlive them.
 */
#include "shell/shell_side_panels.h"

#include "app/app_state.h"
#include "app/clipboard/global_clipboard.h"
#include "document/app_state.h"
#include "foundation/commands/property_orical.h"
#include "framework/builder/tool_builder.h"
#include "framework/flyouts/flyout_slot_man.h"
#include "shell/shell_context.h"
#include "text/font_server.h"
#include "text/font_server_startup.h"

namespace zn {

TSidePanelServices ShellSidePanelServices(TBaseToolBuilder& builder, const TControlServices& controls) {
  TSidePanelServices services;
  services.Host = builder.HostServices();
  // Replaces the host's own editor callback: the panel's control info is turned into the property,
  // owner and tool IDs from which the builder makes the editor.
  services.Host.CustomEditor = [&builder](const TCtrlInfo& info, int32_t editorID, int32_t contentID) {
    return builder.CreatePropCtrl({info.OwnerID, info.PropertyID, info.ToolID, 0}, editorID, contentID);
  };
  services.Controls = controls;
  services.CloseFlyouts = [&builder] {
    if (TBaseFlyoutSlotMan* flyouts = builder.FlyoutSlotMan()) flyouts->CancelFlyouts();
  };
  return services;
}

TClipBufferSource ShellClipBufferSource(TShellContext& context) {
  TClipBufferSource source;
  // The list stays the clipboard's property; null tells the panel that there is no clipboard at
  // present.
  source.Bundles = [&context]() -> const std::vector<TRef<TClipboardObject>>* {
    return context.Clipboard ? &context.Clipboard->Bundles() : nullptr;
  };
  source.State = [] { return dynamic_cast<TAppState*>(AppState()); };
  return source;
}

TFontSymbolSource ShellFontSymbolSource(TShellContext& context) {
  TFontSymbolSource source;
  source.CurrentFontRef = [] {
    const TPropertyOrical* oracle = FindPropertyOrical();
    const TData* chosen = oracle ? oracle->FindPropValue(0, kSymbolFontPropID) : nullptr;
    int32_t ref = 0;
    // A published value counts when it reads as an integer other than 0. A missing oracle, a
    // missing value or a reference of 0 all lead to the current symbol font.
    return chosen && chosen->GetInt(ref) && ref != 0 ? ref : CurrentSymbolFontRef();
  };
  source.FindFont = [&context](int32_t ref) -> std::optional<TSymbolFont> {
    return context.Fonts ? ResolveFontRef(*context.Fonts, ref) : std::nullopt;
  };
  return source;
}

THelpPanelSource ShellHelpPanelSource(TBaseToolBuilder& builder, const THelpServices& help) {
  THelpPanelSource source;
  source.HelpName = [&builder] { return builder.ContextEngine().HelpText(); };
  source.Help = help;
  return source;
}

}  // namespace zn
