// ctest-label: text
// Damaged stored text streams: a stream is refused, or loads into a text
// that saves and loads back to the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "foundation/stream/data_stream.h"
#include "text/text_stream.h"

namespace {

std::vector<uint8_t> Save(const zn::TZNTextStream& stream) {
  zn::TDataStream out(std::make_unique<zn::TMemoryStream>());
  stream.SaveToStream(out, 0, stream.GetCharCount() - 1);
  return static_cast<zn::TMemoryStream*>(out.Stream())->Bytes();
}

bool Load(zn::TZNTextStream& stream, const uint8_t* data, size_t size) {
  auto memory = std::make_unique<zn::TMemoryStream>();
  memory->Write(data, static_cast<int64_t>(size));
  memory->SetPosition(0);
  zn::TDataStream in(std::move(memory));
  return stream.LoadFromStream(in);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto stream = zn::MakeRef<zn::TZNTextStream>();
  if (!Load(*stream, data, size)) {
    if (stream->GetCharCount() != 0) std::abort();
    return 0;
  }
  const auto saved = Save(*stream);
  auto again = zn::MakeRef<zn::TZNTextStream>();
  if (!Load(*again, saved.data(), saved.size()) || Save(*again) != saved) std::abort();
  return 0;
}
