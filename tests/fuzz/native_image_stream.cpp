// ctest-label: images
// The native image stream from outside bytes. A stream that loads has every
// row decoded already (a picture 0 pixels wide has rows without pixels);
// written again and read back it gives the same pixels.
#include "fuzz/fuzz_check.h"
#include "images/native_image_data.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zn;
  auto stream = fuzz::MemoryOf(data, size);
  const TRef<TNativeImageData> image = MakeRef<TNativeImageData>();
  if (!image->LoadFromStream(*stream)) return 0;
  ZN_FUZZ_CHECK(TNativeImageData::IsValidSize(image->Width, image->Height, image->Format));
  if (image->Width > 0)
    for (int32_t y = 0; y < image->Height; ++y) ZN_FUZZ_CHECK(image->GetUnpackedRow(y) != nullptr);
  TMemoryStream written;
  ZN_FUZZ_CHECK(image->SaveToStream(written));
  written.SetPosition(0);
  const TRef<TNativeImageData> back = MakeRef<TNativeImageData>();
  ZN_FUZZ_CHECK(back->LoadFromStream(written));
  ZN_FUZZ_CHECK(back->Width == image->Width && back->Height == image->Height && back->Palette == image->Palette);
  for (int32_t y = 0; y < image->Height; ++y)
    for (int32_t x = 0; x < image->Width; ++x) ZN_FUZZ_CHECK(back->GetPixel(x, y) == image->GetPixel(x, y));
  return 0;
}
