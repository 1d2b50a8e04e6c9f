/*
 * Creates one clip-art server with its catalogue loaded, gives both of its categories a painter
 * and a property, and registers it last; the painters and the registry get the same counted
 * reference.
 */
#include "resources/vector_palette/vec_pal_startup.h"

#include "resources/vector_palette/vec_pal_painter.h"

namespace zn {
namespace {

// The logo list uses this size as well: 6 rows by 6 columns make 36 cells.
constexpr int32_t kClipArtChoiceRows = 6;
constexpr int32_t kClipArtColumns = 6;
constexpr int32_t kClipArtCategory = 1;
constexpr int32_t kLogoCategory = 2;

}  // namespace

TRef<TGlobalVecPalServer> InstallVecPalServer(IPropRegistry& props, TGlobalServerRegistry& servers,
                                              const std::string& clipArtFolder, const std::string& categoryFile) {
  auto server = MakeRef<TGlobalVecPalServer>();
  server->LoadCatalogue(clipArtFolder, categoryFile);
  const TRef<IGlobalServer> global(server);
  struct TList {
    int32_t Category, PainterID, PropID;
  };
  for (const TList list : {TList{kClipArtCategory, kClipArtPainterID, kClipArtPropID},
                           TList{kLogoCategory, kLogoPainterID, kLogoPropID}}) {
    // The painter is registered first, so the ID given to the property already has one.
    props.RegisterPainter(list.PainterID,
                          MakeRef<TVecPalPainter>(global, list.Category, kClipArtChoiceRows, kClipArtColumns));
    props.SetPropertyPainters(list.PropID, list.PainterID, 0, 0);
  }
  servers.AddServer(global);
  return server;
}

}  // namespace zn
