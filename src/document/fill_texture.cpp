/*
 * Picks the image of a texture to paint with and derives grey maps from it. Both map routines
 * check the index, find the texture in the document's or the global server, and leave the rest to
 * GreyMapOf. That in turn relies on ChooseTextureImage, so loading happens only when an image is
 * needed.
 */
#include "document/fill_texture.h"

#include <algorithm>
#include <exception>

#include "document/link_document.h"
#include "foundation/resources/global_server_registry.h"
#include "foundation/resources/item_reference.h"
#include "resources/texture/texture_local_server.h"
#include "resources/texture/texture_server.h"

namespace zn {
namespace {

bool ValidTextureIndex(int32_t index) { return index >= 1 && index <= kMaxActiveItems; }

std::unique_ptr<TByteMap> GreyMapOf(TFileTexture32& texture, float size) {
  const int32_t side = std::max(texture.Width, texture.Height);
  if (side <= 0) return nullptr;
  // For a 400 by 200 texture, size 100 gives 0.25 and so the preview, size 200 gives 0.5 and the
  // full image. The image is not resampled to Size.
  const float scale = size == 0 ? 1.0f : size / static_cast<float>(side);
  const TTextureBitmap image = ChooseTextureImage(texture, scale);
  if (!image || image->Width() <= 0 || image->Height() <= 0) return nullptr;
  auto map = std::make_unique<TByteMap>(image->Width(), image->Height());
  for (int32_t y = 0; y < image->Height(); ++y)
    for (int32_t x = 0; x < image->Width(); ++x) {
      const TColor32 c = image->Pixel(x, y);
      // The sum is at most 765, so a third of it fits a byte; (255, 128, 0) gives 127.
      map->SetValue(x, y, static_cast<uint8_t>((((c >> 16) & 0xFF) + ((c >> 8) & 0xFF) + (c & 0xFF)) / 3));
    }
  return map;
}

}  // namespace

TTextureBitmap ChooseTextureImage(TFileTexture32& texture, float scale) {
  // The scale is tested first, so a larger scale does not load the preview unless the full image
  // fails.
  if (scale <= kTexturePreviewScale && texture.LoadPreview()) return texture.Preview();
  if (texture.LoadImage()) return texture.Image();
  return texture.LoadPreview() ? texture.Preview() : nullptr;
}

std::unique_ptr<TByteMap> CreateTextureMap(IznLinkObj* link, int32_t textureIndex, float size) {
  if (!ValidTextureIndex(textureIndex)) return nullptr;
  const TRef<TLocalTexture32Server> textures = GetLinkTextureServer(link);
  const TStoredTexture32* item = textures ? textures->GetTexture(textureIndex) : nullptr;
  return item ? GreyMapOf(*item->Texture(), size) : nullptr;
}

std::unique_ptr<TByteMap> CreateGlobalTextureMap(int32_t textureID, float size) {
  if (!ValidTextureIndex(textureID)) return nullptr;
  // Covers the grey conversion too, since loading an image may also fail there.
  try {
    const TGlobalServerRegistry* registry = GlobalServerRegistry();
    const TRef<ITextureServer> textures =
        Supports<ITextureServer>(registry ? registry->FindServer(kTextureServerID) : nullptr);
    const TRef<TStoredTexture32> item = textures ? textures->LoadTexture(textureID) : nullptr;
    return item ? GreyMapOf(*item->Texture(), size) : nullptr;
  } catch (const std::exception&) {
    return nullptr;  // a texture file that cannot be read gives no map
  }
}

}  // namespace zn
