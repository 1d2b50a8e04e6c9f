// ctest-label: resources
// The colour palette reader over any bytes: it gives a palette, nothing, or
// the stream's assertion for bytes cut inside a name or an item; a palette
// it gives saves and loads back to the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "foundation/assertion.h"
#include "foundation/stream/data_stream.h"
#include "resources/colour/colour_palette.h"

namespace {

std::unique_ptr<zn::TMemoryStream> MemoryOf(const void* data, size_t size) {
  auto memory = std::make_unique<zn::TMemoryStream>();
  memory->Write(data, static_cast<int64_t>(size));
  memory->SetPosition(0);
  return memory;
}

std::string SavedBytes(zn::TUniColorPalette& palette) {
  auto memory = std::make_unique<zn::TMemoryStream>();
  zn::TMemoryStream* bytes = memory.get();
  zn::TDataStream stream(std::move(memory));
  palette.SaveToStream(stream);
  return std::string(bytes->Bytes().begin(), bytes->Bytes().end());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zn;
  TRef<TUniColorPalette> palette;
  try {
    TDataStream stream(MemoryOf(data, size));
    palette = TUniColorPalette::LoadFromStream(stream);
  } catch (const EAssertionFailed&) {
    return 0;
  }
  if (!palette) return 0;
  if (palette->Header.ColorCount != palette->GetCount()) std::abort();
  const std::string saved = SavedBytes(*palette);
  TDataStream again(MemoryOf(saved.data(), saved.size()));
  TRef<TUniColorPalette> back = TUniColorPalette::LoadFromStream(again);
  if (!back || SavedBytes(*back) != saved || again.GetPosition() != again.GetSize()) std::abort();
  return 0;
}
