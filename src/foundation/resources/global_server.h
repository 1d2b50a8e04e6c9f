#pragma once
// IGlobalServer: the global resource server of one kind as the local servers
// of the documents and the server registry see it. The concrete servers
// belong to the resource libraries (and the font server to the text
// subsystem); most build on TBaseGlobalServer.
#include <cstdint>

#include "foundation/resources/dynamic_server.h"
#include "foundation/release_obj.h"

namespace zn {

class TLocalServer;

// Server IDs: what GetServerID answers, and the ID of each local server.
inline constexpr int32_t kColorServerID = 100;
inline constexpr int32_t kFontServerID = 110;
inline constexpr int32_t kTextureServerID = 120;
inline constexpr int32_t kGradientServerID = 130;
inline constexpr int32_t kPaperSizeServerID = 140;
inline constexpr int32_t kVecPalServerID = 200;
inline constexpr int32_t kShapeArtServerID = 210;
inline constexpr int32_t kEndCapServerID = 300;
inline constexpr int32_t kDashCapServerID = 301;
inline constexpr int32_t kEffectServerID = 400;

class IGlobalServer : public virtual IDynamicServer {
 public:
  // Detaches the current local server and releases the server's catalogue
  // and resources; the registry calls it once when the program ends.
  virtual void ClearServer() = 0;
  // The local server currently attached (borrowed), or null.
  virtual TLocalServer* GetCurrentLocal() const = 0;
  // A new local server bound to this server whose ID is the server ID; the
  // caller owns the one reference. Null for a kind without per-document
  // items.
  virtual TRef<TLocalServer> CreateLocalServer() = 0;
  virtual int32_t GetServerID() const = 0;
  // Makes Local the attached local server and its active list the server's;
  // nothing when Local already is attached.
  virtual void AttachLocal(TLocalServer* local) = 0;
  // Detaches Local when it is the attached one; nothing otherwise.
  virtual void DetachLocal(TLocalServer* local) = 0;
};

}  // namespace zn
