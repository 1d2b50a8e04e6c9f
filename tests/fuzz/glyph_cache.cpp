// ctest-label: text
// Damaged glyph caches as documents carry them: a stream is refused or
// loads into a cache that saves and loads back to the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "foundation/stream/data_stream.h"
#include "text/glyph_cache.h"

namespace {

std::vector<uint8_t> SaveMarked(zn::TznFontCache& cache) {
  for (int32_t i = 0; i < cache.GetCount(); ++i) cache.GetBox(cache.GetGlyph(i)->CharCode, i % 2 == 1)->AddUse(1);
  zn::TDataStream out(std::make_unique<zn::TMemoryStream>());
  cache.SaveToStream(out);
  return static_cast<zn::TMemoryStream*>(out.Stream())->Bytes();
}

zn::TRef<zn::TznFontCache> Load(const uint8_t* data, size_t size) {
  auto memory = std::make_unique<zn::TMemoryStream>();
  memory->Write(data, static_cast<int64_t>(size));
  memory->SetPosition(0);
  zn::TDataStream in(std::move(memory));
  return zn::TznFontCache::LoadFromStream(in);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto cache = Load(data, size);
  if (!cache) return 0;
  const auto saved = SaveMarked(*cache);
  const auto again = Load(saved.data(), saved.size());
  if (!again || SaveMarked(*again) != saved) std::abort();
  return 0;
}
