#pragma once
// The start-up step of the font server: the server created with its
// folders from the path table, the 3-D font loader, the signature module and
// the optical kerner installed, the font library added for this process, the
// catalogue loaded, the default symbol font looked up, the pick lists and
// the inspector formatter registered with the property system, and the
// server registered with the global server registry.
//
// Create the text state first, so that the server becomes its global font
// list. The first start lists the fonts only: previews are made when a
// picker first needs them, signature files on a worker thread meanwhile.
#include <cstdint>

#include "foundation/resources/global_server_registry.h"
#include "resources/prop_formatter.h"
#include "text/font_server.h"

namespace zn {

// The property of symbol-font choices and the setting of the default font.
inline constexpr int32_t kSymbolFontDataID = 100393;
inline constexpr int32_t kDefaultFontSettingID = 300016;
// Rows and columns of the two pick lists.
inline constexpr int32_t kFontPainterRows = 24;
inline constexpr int32_t kSymbolFontPainterRows = 18;
inline constexpr int32_t kFontPainterColumns = 2;
// The family start-up keeps as the default symbol font.
inline constexpr char kDefaultSymbolFace[] = "Wingdings";

// Progress (with Form) receives the library and catalogue phases.
TRef<TFontObjServer> InstallFontServer(IPropRegistry& props, TGlobalServerRegistry& servers,
                                       TFontProgress progress = nullptr, void* form = nullptr);
// The font pick lists (painters 111 and 110) and the font formatter (120) on
// Server, registered with Props; start-up does this for every registry that
// shows font properties (the global one and the user settings').
void RegisterFontPickLists(IPropRegistry& props, TFontObjServer& server);
// The ID of the default symbol font found at start-up; 0 before.
int32_t DefaultSymbolFontID();
// The character map's font: the one chosen in the text state, else the
// default symbol font.
int32_t CurrentSymbolFontRef();

}  // namespace zn
