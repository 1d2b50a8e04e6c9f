// ctest-label: images
// Image files (PNG, JPEG, BMP, GIF, TIFF ...) from outside bytes through the
// image loader: a picture that loads lies within the size limits, decodes
// every row, and its mask has its size.
#include "fuzz/fuzz_check.h"
#include "images/image_loader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zn;
  TLoadedImage loaded;
  if (!TRawImageLoader::LoadFromBytes({data, data + size}, "", loaded)) {
    ZN_FUZZ_CHECK(!loaded.Error.empty() && !loaded.Image && !loaded.Mask);
    return 0;
  }
  ZN_FUZZ_CHECK(loaded.Image && loaded.Image->GetImage());
  TNativeImageData& image = *loaded.Image->GetImage();
  ZN_FUZZ_CHECK(TNativeImageData::IsValidSize(image.Width, image.Height, image.Format));
  ZN_FUZZ_CHECK(image.Width > 0 && image.Height > 0);
  for (int32_t y = 0; y < image.Height; ++y) ZN_FUZZ_CHECK(image.GetUnpackedRow(y) != nullptr);
  if (loaded.Mask) {
    ZN_FUZZ_CHECK(loaded.Mask->GetWidth() == image.Width && loaded.Mask->GetHeight() == image.Height);
  }
  return 0;
}
