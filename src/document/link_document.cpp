/*
 * Finds the resource servers that belong to a link's document. The link's root is asked for the
 * document interface, the document for its server set, and the set for a local server by ID. A
 * null at one step is handed on as a null result, so callers test just the final reference. The
 * active colour server is reached without a link, through the global registry.
 */
#include "document/link_document.h"

#include "drawing/link_tree_utils.h"
#include "foundation/resources/global_server_registry.h"
#include "resources/colour/local_colour_server.h"
#include "resources/gradient/gradient_local_server.h"
#include "resources/texture/texture_local_server.h"

namespace zn {
namespace {

template <class T>
TRef<T> LinkLocalServer(IznLinkObj* link, int32_t serverID) {
  // The reference holds the document while its borrowed server set is searched.
  const TRef<IDocServerOwner> document = GetLinkDocument(link);
  TDocServer* servers = document ? document->GetDocServer() : nullptr;
  // A server of another type under this ID also gives null, through the cast.
  return TRef<T>(servers ? dynamic_cast<T*>(servers->GetLocalServer(serverID, false)) : nullptr);
}

}  // namespace

TRef<IDocServerOwner> GetLinkDocument(IznLinkObj* link) {
  const TRef<IznLinkObj> root = GetRootLink(link);
  return Supports<IDocServerOwner>(root);
}

TRef<TLocalUniColorServer> GetLinkColorServer(IznLinkObj* link) {
  return LinkLocalServer<TLocalUniColorServer>(link, kColorServerID);
}

TRef<TLocalTexture32Server> GetLinkTextureServer(IznLinkObj* link) {
  return LinkLocalServer<TLocalTexture32Server>(link, kTextureServerID);
}

TRef<TLocalGradientServer> GetLinkGradientServer(IznLinkObj* link) {
  return LinkLocalServer<TLocalGradientServer>(link, kGradientServerID);
}

TRef<TLocalUniColorServer> GetActiveColorServer() {
  const TGlobalServerRegistry* registry = GlobalServerRegistry();
  // The registry itself may be null, which counts as no server.
  const TRef<IGlobalServer> server = registry ? registry->FindServer(kColorServerID) : nullptr;
  return TRef<TLocalUniColorServer>(server ? dynamic_cast<TLocalUniColorServer*>(server->GetCurrentLocal()) : nullptr);
}

}  // namespace zn
