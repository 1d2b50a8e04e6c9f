#pragma once
// The start-up step of the shape-art library: the shape-art server loaded
// from the shape-art list (system path 29), the five group pick lists
// (painters 220 to 224) given to their properties, the fixed-caption
// formatters that title the clip-art and shape-art pick lists (200, 201,
// 220 to 224), and the server registered with the global server registry,
// where it lives until exit.
#include <string>

#include "foundation/resources/global_server_registry.h"
#include "resources/prop_formatter.h"
#include "resources/shape_art/shape_art_server.h"

namespace zn {

// A missing or unreadable list leaves the server without groups.
TRef<TGlobalShapeArtServer> InstallShapeArtServer(IPropRegistry& props, TGlobalServerRegistry& servers,
                                                  const std::string& shapeListFile);

}  // namespace zn
