/*
 * Looks the server up afresh on each call and reads the name or size from its entry, so no pointer
 * to an entry outlives the call.
 */
#include "document/pages/paper_size_lookup.h"

#include "foundation/resources/global_server_registry.h"
#include "resources/paper_size_server.h"

namespace zn {

TRef<TGlobalPaperSizeServer> GetPaperSizeServer() {
  const TGlobalServerRegistry* registry = GlobalServerRegistry();
  const TRef<IGlobalServer> server = registry ? registry->FindServer(kPaperSizeServerID) : nullptr;
  // A server of another class under this id gives null, just as a missing registry or server does.
  return TRef<TGlobalPaperSizeServer>(dynamic_cast<TGlobalPaperSizeServer*>(server.get()));
}

std::string GetPaperSizeName(int32_t id) {
  const TRef<TGlobalPaperSizeServer> server = GetPaperSizeServer();
  const TStoredPaperSize* size = server ? server->GetActivePaperSize(id) : nullptr;
  return size ? size->GetName() : std::string();
}

TPoint2D GetPaperSize(int32_t id) {
  const TRef<TGlobalPaperSizeServer> server = GetPaperSizeServer();
  const TStoredPaperSize* size = server ? server->GetActivePaperSize(id) : nullptr;
  return size ? TPoint2D{size->GetWidth(), size->GetHeight()} : TPoint2D{0, 0};
}

}  // namespace zn
