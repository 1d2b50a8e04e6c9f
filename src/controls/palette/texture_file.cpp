/*
 * Turns an image file into a texture and, on request, activates it in a resource server.
 * LoadTexture decodes the file, composes picture and mask into one bitmap, classifies its pixels
 * and wraps it with a header; a failed step gives null. ActivateTextureFile builds on it and adds
 * the id.
 */
#include "controls/palette/texture_file.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "foundation/resources/file_res.h"
#include "images/bitmap_composer.h"
#include "images/image_loader.h"
#include "images/raw_image_data.h"
#include "resources/texture/stored_texture.h"
#include "resources/texture/texture_image.h"
#include "resources/texture/texture_resample.h"

namespace zn {
namespace {

constexpr int32_t kJpegTextureQuality = 80;

bool HasJpgExtension(const std::string& fileName) {
  std::string extension = std::filesystem::path(fileName).extension().string();
  // Uppercasing lets "a.Jpg" match too. The unsigned char parameter matters: toupper is undefined
  // for the negative values that plain char can give for bytes above 127.
  std::ranges::transform(extension, extension.begin(), [](unsigned char c) { return std::toupper(c); });
  return extension == ".JPG";
}

}  // namespace

TRef<TFileTexture32> LoadTexture(const std::string& fileName) {
  std::error_code error;
  // The error_code overload makes a failed file query count as "no regular file" instead of
  // throwing.
  if (fileName.empty() || !std::filesystem::is_regular_file(fileName, error)) return nullptr;
  TLoadedImage loaded;
  if (!TRawImageLoader::LoadFromFile(fileName, loaded) || !loaded.Image || !loaded.Image->GetImage()) return nullptr;
  auto composer = MakeRef<TBitmapComposeData>();
  composer->SetImage(loaded.Image->GetImageRef());
  if (loaded.Mask && loaded.Mask->GetImage()) {
    composer->SetMask(loaded.Mask->GetImageRef());
    composer->Settings.UseMask = true;
  }
  composer->Compose();
  std::unique_ptr<TBitmap32> bitmap = composer->TakeResult();
  if (!bitmap || bitmap->Width() <= 0 || bitmap->Height() <= 0) return nullptr;
  // Has to be read here, as the bitmap is moved into the texture below.
  const uint8_t pixelKind = GetBitmapPixelKind(*bitmap);
  TFileResHeader header;
  InitFileResHeader(0, kTextureResourceKind, header);
  TRef<TFileTexture32> texture = TFileTexture32::CreateFromBitmap(std::move(bitmap), header, pixelKind);
  if (!texture) return nullptr;
  texture->FileName = fileName;
  if (HasJpgExtension(fileName)) texture->JpegQuality = kJpegTextureQuality;
  return texture;
}

int32_t ActivateTextureFile(IDynamicServer& server, const std::string& fileName) {
  const TRef<TFileTexture32> texture = LoadTexture(fileName);
  if (!texture) return -1;
  auto item = MakeRef<TStoredTexture32>(texture);
  item->SetUsageCount(1);
  const int32_t active = server.ActivateItem(item.get());
  if (active < 0) return -1;
  // The id is looked up by active index, so it can be written to the texture and its header only
  // after activation.
  const int32_t id = server.GetItemID(active);
  texture->SetID(id);
  texture->Header.ResID = id;
  return active;
}

}  // namespace zn
