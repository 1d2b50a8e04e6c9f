#pragma once
// The start-up step of the paper-size server: the server loaded from the
// paper-size list, its first palette shown, its pick lists and inspector
// formatter registered with the property system, and the server registered
// with the global server registry.
#include <string>

#include "foundation/resources/global_server_registry.h"
#include "resources/paper_size_server.h"
#include "resources/prop_formatter.h"

namespace zn {

// ListFile is the paper-size list (system path 31); a missing or unreadable
// file gives the built-in palettes. Sizes are matched and shown in Units
// (borrowed, null: millimetres).
TRef<TGlobalPaperSizeServer> InstallPaperSizeServer(IPropRegistry& props, TGlobalServerRegistry& servers,
                                                    const std::string& listFile, const TWorkSpace* units);

}  // namespace zn
