#pragma once
// TStoredTexture32: the resource-server item of one texture. The item and
// its copies share the texture; the catalogue's items hold headers only and
// load their images when drawn.
#include <cstdint>
#include <string>

#include "foundation/resources/storage_item.h"
#include "resources/texture/texture_image.h"

namespace zn {

class TStoredTexture32 : public TStorageItem {
 public:
  // Shares Texture (not null); the item's ID is the texture's resource ID.
  explicit TStoredTexture32(TRef<TFileTexture32> texture);

  // Sets the count; at 0 or below the images are dropped when the texture
  // can read them back from its file.
  void SetUsageCount(int32_t value) override;
  // Both are textures of the same resource ID, which is not 0.
  bool Equals(const TStorageItem& other) const override;
  // Shares the texture; usage count, list position and ID copied.
  TRef<TStorageItem> MakeCopy() const override;
  // The texture's file name without folder and last extension.
  std::string GetName() const override;

  // Forgets the document data block the texture was read from.
  void ClearBlockNumber() { texture_->BlockNumber = 0; }
  TFileTexture32* Texture() const { return texture_.get(); }
  // Not MemoryOnly, with a usable full-image record: dropped images come
  // back from the texture file.
  bool CanReloadImages() const;

 private:
  TRef<TFileTexture32> texture_;
};

}  // namespace zn
