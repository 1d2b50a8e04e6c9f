#pragma once
// A texture file as the texture catalogue finds it in a folder: a 4 x 4
// picture of one colour under a resource id.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "foundation/bitmap/bitmap32.h"
#include "foundation/resources/file_res.h"
#include "resources/texture/texture_image.h"
#include "resources/texture/texture_resample.h"

namespace zn::test {

inline void WriteCataloguedTexture(const std::string& fileName, int32_t id, TColor32 color = 0xFF336699) {
  auto bitmap = std::make_unique<TBitmap32>(4, 4);
  bitmap->Clear(color);
  TFileResHeader header;
  InitFileResHeader(id, kTextureResKind, header);
  const uint8_t kind = GetBitmapPixelKind(*bitmap);
  std::filesystem::create_directories(std::filesystem::path(fileName).parent_path());
  ASSERT_TRUE(TFileTexture32::CreateFromBitmap(std::move(bitmap), header, kind)->SaveToFile(fileName));
}

}  // namespace zn::test
