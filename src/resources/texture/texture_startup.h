#pragma once
// The start-up step of the texture server: the catalogue built from the
// texture folders and lists (TGlobalTexture32Server::LoadCatalogue), the
// pick-list painter (120) and inspector formatter (102) registered with the
// property system, and the server registered with the global server registry.
#include <QImage>

#include "foundation/resources/global_server_registry.h"
#include "resources/prop_formatter.h"
#include "resources/texture/texture_server.h"

namespace zn {

// Icon: the texture icon the formatter draws before a value (none when null).
TRef<TGlobalTexture32Server> InstallTextureServer(IPropRegistry& props, TGlobalServerRegistry& servers,
                                                  const TSysPaths& paths, QImage icon = QImage());

}  // namespace zn
