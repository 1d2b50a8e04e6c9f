// ctest-label: images
// The native image stream from outside bytes. A stream that loads has every
// row decodable (a picture 0 pixels wide has rows without pixels), the same
// through the row cache, past it and unpacked in place; written again and
// read back it gives the same pixels.
#include <algorithm>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "images/native_image_data.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zn;
  auto stream = fuzz::MemoryOf(data, size);
  const TRef<TNativeImageData> image = MakeRef<TNativeImageData>();
  if (!image->LoadFromStream(*stream)) return 0;
  ZN_FUZZ_CHECK(TNativeImageData::IsValidSize(image->Width, image->Height, image->Format));
  // Every row decodes, through the row cache and past it alike; unpacked in
  // place the rows hold the same bytes.
  if (image->Width > 0) {
    const size_t rowBytes = size_t(image->RowBytes);
    std::vector<TImageRow> decoded;
    TImageRow scratch;
    for (int32_t y = 0; y < image->Height; ++y) {
      const uint8_t* row = image->GetUnpackedRow(y);
      const uint8_t* again = image->DecodeRow(y, scratch);
      ZN_FUZZ_CHECK(row && again && std::equal(row, row + rowBytes, again));
      decoded.emplace_back(row, row + rowBytes);
    }
    ZN_FUZZ_CHECK(image->Unpack());
    for (int32_t y = 0; y < image->Height; ++y) {
      const TImageRow& row = image->GetRowData(y);
      ZN_FUZZ_CHECK(row.size() >= rowBytes && std::equal(decoded[size_t(y)].begin(), decoded[size_t(y)].end(), row.begin()));
    }
  }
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
