#pragma once
// A texture made from the user's own image file: decoded with its mask,
// composed into a straight 32-bit picture, classified for the texture store
// (partly transparent, coloured or grey) and given a texture header. A
// ".jpg" file is stored as JPEG of quality 80, as the photo it is; other
// files (".jpeg" too) keep the lossless store.
#include <string>

#include "foundation/resources/dynamic_server.h"

namespace zn {

class TFileTexture32;

// The resource kind of texture files.
inline constexpr int32_t kTextureResourceKind = static_cast<int32_t>(0xDB0A3C5B);

// Null when the file is missing or cannot be decoded.
TRef<TFileTexture32> LoadTexture(const std::string& fileName);
// Loads FileName and activates it in Server (an equal catalogue texture is
// taken instead, an equal document texture reused) with one usage; the
// texture takes the item ID it got there. The active index, or -1 when the
// file gave no texture.
int32_t ActivateTextureFile(IDynamicServer& server, const std::string& fileName);

}  // namespace zn
