/*
 * Wraps a shared texture as a resource item whose usage count decides when its bitmaps are
 * released. Copies point at the same texture, so images freed through one item are gone for its
 * copies as well.
 */
#include "resources/texture/stored_texture.h"

#include "foundation/assertion.h"
#include "resources/texture/texture_names.h"

namespace zn {

TStoredTexture32::TStoredTexture32(TRef<TFileTexture32> texture) : texture_(std::move(texture)) {
  ZN_ASSERT_MSG(texture_ != nullptr, "Texture item without texture");
  SetID(texture_->Header.ResID);
}

bool TStoredTexture32::CanReloadImages() const { return !texture_->MemoryOnly && texture_->ImageRec.IsUsable(); }

void TStoredTexture32::SetUsageCount(int32_t value) {
  UsageCount = value;
  if (UsageCount <= 0 && CanReloadImages()) texture_->FreeImages(false);
}

bool TStoredTexture32::Equals(const TStorageItem& other) const {
  const auto* texture = dynamic_cast<const TStoredTexture32*>(&other);
  // Textures read from a stream block have ID 0, and without the test for 0 unrelated ones would
  // compare equal.
  return texture && texture_->Header.ResID != 0 && texture->texture_->Header.ResID == texture_->Header.ResID;
}

TRef<TStorageItem> TStoredTexture32::MakeCopy() const {
  auto copy = MakeRef<TStoredTexture32>(texture_);
  CopyStateTo(*copy);
  return copy;
}

std::string TStoredTexture32::GetName() const { return TextureBaseName(texture_->FileName); }

}  // namespace zn
