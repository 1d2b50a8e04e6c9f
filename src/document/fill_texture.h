#pragma once
// Texture images for fills: which of a texture's images paints at a given
// scale, and grey byte maps of textures for effects that need a texture's
// brightness.
#include <cstdint>
#include <memory>

#include "drawing/link_interfaces.h"
#include "foundation/bitmap/byte_map.h"
#include "resources/texture/texture_image.h"

namespace zn {

// At or below this scale of the full image, the reduced preview paints.
inline constexpr float kTexturePreviewScale = 0.26f;

// The preview when Scale is at most kTexturePreviewScale and the preview
// can be had, else the full image when it can be loaded, else the preview;
// null when neither can be had.
TTextureBitmap ChooseTextureImage(TFileTexture32& texture, float scale);

// A byte map of the grey values (uniform mean of red, green and blue) of
// texture TextureIndex of Link's document, as large as the image that
// ChooseTextureImage picks for Size / (the texture's larger side), or for
// scale 1 when Size is 0. Null for an index outside 1..$FFFFFE, an unknown
// texture, one of size 0 or an image that cannot be had.
std::unique_ptr<TByteMap> CreateTextureMap(IznLinkObj* link, int32_t textureIndex, float size);
// The same for the catalogue texture of that id in the global texture
// server; null on any failure.
std::unique_ptr<TByteMap> CreateGlobalTextureMap(int32_t textureID, float size);

}  // namespace zn
