#pragma once
// The start-up step of the clip-art library: the vector-palette server
// loaded from the clip-art folder (system path 1) and the category list
// (system path 32), its two pick lists (categories 1 and 2, painters 200
// and 201) given to the clip-art and logo properties, and the server
// registered with the global server registry, where it lives until exit.
#include <string>

#include "foundation/resources/global_server_registry.h"
#include "resources/prop_formatter.h"
#include "resources/vector_palette/vec_pal_server.h"

namespace zn {

TRef<TGlobalVecPalServer> InstallVecPalServer(IPropRegistry& props, TGlobalServerRegistry& servers,
                                              const std::string& clipArtFolder, const std::string& categoryFile);

}  // namespace zn
