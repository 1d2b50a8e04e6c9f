#pragma once
// The side panels on the running program: what their factories are made
// with once the tool builder exists. The clip buffer reads the program's
// clipboard (while an application manager lives) and pastes into the
// application state's active page; the font symbol panel shows the symbol
// font the text tools publish (the default symbol font until one is
// chosen); the help panel follows the context engine's help name and opens
// pages and web links through the desktop.
#include "controls/panels/clip_buffer_frame.h"
#include "controls/panels/font_symbol_frame.h"
#include "controls/panels/help_tool_frame.h"
#include "controls/panels/panel_services.h"

namespace zn {

class TBaseToolBuilder;
struct TShellContext;

// Builder (borrowed) outlives every panel made with the result; the help
// panel opens its pages through Help.
TSidePanelServices ShellSidePanelServices(TBaseToolBuilder& builder, const TControlServices& controls);
TClipBufferSource ShellClipBufferSource(TShellContext& context);
TFontSymbolSource ShellFontSymbolSource(TShellContext& context);
THelpPanelSource ShellHelpPanelSource(TBaseToolBuilder& builder, const THelpServices& help);

}  // namespace zn
