#pragma once
// TLocalTexture32Server: the textures one document uses, each with a usage
// count. Objects name them by local index (texture fills and property
// 100111). The native document file stores the textures itself, so the
// server's own stream operations are not used.
#include <cstdint>
#include <memory>

#include "foundation/resources/local_server.h"
#include "resources/texture/stored_texture.h"

namespace zn {

class TGlobalTexture32Server;

// The texture property: a texture's local index, or its item ID in the low
// 28 bits when a command names it.
inline constexpr int32_t kTexturePropertyID = 100111;

class TLocalTexture32Server : public TLocalServer {
 public:
  explicit TLocalTexture32Server(TRef<TGlobalTexture32Server> server);

  // Null outside the active list.
  TStoredTexture32* GetTexture(int32_t index) const;
  // Adds the texture of ResourceID to the document: 1 is the blank texture
  // (32 x 32 of $FFE0E0E0), any other ID a catalogued texture file. An equal
  // texture already in the document is reused. With AddUsage one usage is
  // counted. False without global server or when the texture cannot be had.
  bool AddTexture(int32_t resourceID, bool addUsage);
  // Drops the images of every unused texture that can read them back.
  void UnloadUnused();

  // Property 100111 naming an item ID: a new value holding the local index
  // of that texture (a catalogue texture is taken into the document first);
  // null for other properties, values without an integer and IDs that name
  // no texture.
  std::unique_ptr<TData> TranslateData(const TData& data) override;
  // Not supported: the internal error "Not Implimented!".
  void LoadFromStream(TDataStream& stream) override;
  bool SaveNewToStream(TDataStream& stream, int32_t generation) override;
  // Writes nothing.
  bool SaveToStream(TDataStream& stream) override;

 private:
  TRef<TGlobalTexture32Server> textures_;
};

}  // namespace zn
