#pragma once
// The start-up step of the effect preset library: the effect preset server
// loaded from the index list (system path 28) with the presets of the
// preset folder (system path 2), its first palette shown, its pick list
// (painter 250) given to the effect preset property, and the server
// registered with the global server registry, where it lives until exit.
#include <string>

#include "foundation/resources/global_server_registry.h"
#include "resources/effect_presets/effect_server.h"
#include "resources/prop_formatter.h"

namespace zn {

// A missing or unreadable index list gives no palettes. The user's own
// presets (UserFolder, empty: none) follow the program's.
TRef<TGlobalEffectServer> InstallEffectServer(IPropRegistry& props, TGlobalServerRegistry& servers,
                                              const std::string& indexListFile, const std::string& presetFolder,
                                              const std::string& userFolder = {});

}  // namespace zn
