/*
 * Creates the texture server and makes it known to the rest of the program. The registry, the
 * painter, the formatter and the caller all share the one server object, each holding its own
 * reference.
 */
#include "resources/texture/texture_startup.h"

#include "resources/texture/texture_painter.h"
#include "resources/texture/texture_prop_formatter.h"

namespace zn {
namespace {

constexpr int32_t kTextureChoiceRows = 4;
constexpr int32_t kTextureColumns = 4;
constexpr int32_t kTextureActiveRows = 2;

}  // namespace

TRef<TGlobalTexture32Server> InstallTextureServer(IPropRegistry& props, TGlobalServerRegistry& servers,
                                                  const TSysPaths& paths, QImage icon) {
  auto server = MakeRef<TGlobalTexture32Server>();
  // The catalogue is filled before anything is registered, so nobody who finds the server through
  // a registry meets it half built.
  server->LoadCatalogue(paths);
  servers.AddServer(TRef<IGlobalServer>(server));
  props.RegisterPainter(kTexturePainterID, MakeRef<TTexture32Painter>(TRef<IGlobalServer>(server), kTextureChoiceRows,
                                                                      kTextureColumns, kTextureActiveRows));
  props.RegisterFormatter(kTextureFormatterID,
                          MakeRef<TTexture32_PropFormatter>(TRef<ITextureServer>(server), std::move(icon)));
  return server;
}

}  // namespace zn
