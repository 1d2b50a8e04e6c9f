#pragma once
// From a link to the resource servers of the document that owns it. The
// document is the root of a link tree; it answers IDocServerOwner, through
// which the fill and resource code reaches the document's local servers
// (colours 100, textures 120, gradients 130). Every lookup gives null when
// the link has no document or the document has no such server.
#include "drawing/link_interfaces.h"
#include "foundation/release_obj.h"
#include "foundation/resources/doc_server.h"

namespace zn {

class TLocalUniColorServer;
class TLocalTexture32Server;
class TLocalGradientServer;

// What the document offers the code that keeps resources in step.
class IDocServerOwner : public virtual IInterface {
 public:
  // The document's local servers (borrowed); null before set-up.
  virtual TDocServer* GetDocServer() const = 0;
};

// The root of Link's tree when that root owns a server set.
TRef<IDocServerOwner> GetLinkDocument(IznLinkObj* link);
// The local server of Link's document, never created here.
TRef<TLocalUniColorServer> GetLinkColorServer(IznLinkObj* link);
TRef<TLocalTexture32Server> GetLinkTextureServer(IznLinkObj* link);
TRef<TLocalGradientServer> GetLinkGradientServer(IznLinkObj* link);
// The current document's colour server: the local server attached to the
// registered colour server.
TRef<TLocalUniColorServer> GetActiveColorServer();

}  // namespace zn
