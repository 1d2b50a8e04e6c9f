// ctest-label: resources
// A texture file from outside bytes: its 200-byte header and the three
// images its records point at, read as the texture reads them on demand.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "resources/texture/texture_image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  zn::TTextureFileHeader::TStoredBytes bytes;
  if (size < bytes.size()) return 0;
  std::copy_n(data, bytes.size(), bytes.begin());
  const zn::TTextureFileHeader header = zn::TTextureFileHeader::FromBytes(bytes);
  // Writing the header and reading it back keeps every field.
  if (!(zn::TTextureFileHeader::FromBytes(header.ToBytes()) == header)) std::abort();
  if (!header.HasMagic()) return 0;
  zn::TMemoryStream file;
  file.WriteBuffer(data, int64_t(size));
  auto texture = zn::MakeRef<zn::TFileTexture32>();
  for (const zn::TTextureImageRec& rec : {header.ThumbRec, header.PreviewRec, header.ImageRec}) {
    std::string error;
    std::unique_ptr<zn::TBitmap32> image = texture->ReadImage(file, rec, 0, &error);
    if (!image && error.empty()) std::abort();
    if (image && int64_t(image->Width()) * image->Height() > 36'000'000) std::abort();
  }
  return 0;
}
