// ctest-label: resources
// A "<FileTexture>" block of a document from outside bytes. A block that
// loads must write itself again and load back with the same full image
// (pixel for pixel when it is stored packed in colour).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "foundation/stream/data_stream.h"
#include "resources/texture/texture_image.h"

namespace {

std::unique_ptr<zn::TDataStream> StreamOf(const void* data, size_t size) {
  auto memory = std::make_unique<zn::TMemoryStream>();
  memory->WriteBuffer(data, int64_t(size));
  memory->SetPosition(0);
  return std::make_unique<zn::TDataStream>(std::move(memory));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  zn::TRef<zn::TFileTexture32> texture = zn::TFileTexture32::LoadFromStream(*StreamOf(data, size), &error);
  if (!texture) {
    if (error.empty()) std::abort();
    return 0;
  }
  if (!texture->HasImage() || !texture->MemoryOnly || texture->GetID() != 0) std::abort();
  texture->EnsureThumbnail();

  auto out = StreamOf(nullptr, 0);
  if (!texture->SaveToStream(*out)) return 0;  // a header without pixel kind or size writes nothing
  out->SetPosition(0);
  zn::TRef<zn::TFileTexture32> again = zn::TFileTexture32::LoadFromStream(*out, &error);
  if (!again) std::abort();
  const zn::TBitmap32& a = *texture->Image();
  const zn::TBitmap32& b = *again->Image();
  if (a.Width() != b.Width() || a.Height() != b.Height()) std::abort();
  const bool packedColour = again->ImageRec.Encoding == zn::TTextureCompression::tcFP;
  if (packedColour && !std::equal(a.Bits(), a.Bits() + size_t(a.Width()) * a.Height(), b.Bits())) std::abort();
  return 0;
}
