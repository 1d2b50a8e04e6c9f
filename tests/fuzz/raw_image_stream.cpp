// ctest-label: images
// Raw image data (the picture and mask blocks of image objects) from outside
// bytes: what is read writes again as the same kind and reads back with the
// same header fields; a picture of file bytes decodes or refuses cleanly.
#include "fuzz/fuzz_check.h"
#include "images/raw_image_data.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zn;
  auto stream = fuzz::MemoryOf(data, size);
  const TRef<TRawImageData> raw = TRawImageData::ReadFromStream(*stream);
  if (!raw) return 0;
  ZN_FUZZ_CHECK(raw->GetKind() == kRawKindNative || raw->GetKind() == kRawKindSource);
  const uint8_t kind = raw->GetKind();
  if (raw->NeedImage()) {
    const TNativeImageData& image = *raw->GetImage();
    ZN_FUZZ_CHECK(TNativeImageData::IsValidSize(image.Width, image.Height, image.Format));
  }
  TMemoryStream written;
  ZN_FUZZ_CHECK(raw->WriteToStream(written));
  written.SetPosition(0);
  const TRef<TRawImageData> back = TRawImageData::ReadFromStream(written);
  ZN_FUZZ_CHECK(back != nullptr);
  ZN_FUZZ_CHECK(back->GetKind() == kind);
  ZN_FUZZ_CHECK(back->GetWidth() == raw->GetWidth() && back->GetHeight() == raw->GetHeight());
  return 0;
}
