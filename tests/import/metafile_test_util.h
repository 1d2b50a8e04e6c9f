#pragma once
// Builds small enhanced metafiles for the decoder tests and decodes them.
#include <cstdint>
#include <functional>
#include <vector>

#include "import/emf/emf_decoder.h"
#include "import/emf/emf_records.h"
#include "import/emf/emf_writer.h"

namespace zn::test {

// A metafile of the records Body writes, over bounds (0, 0)-(1000, 1000)
// of a 254 dpi device (a device pixel is 0.1 mm), with 8 object slots.
inline std::vector<uint8_t> MakeEmf(const std::function<void(TEmfWriter&)>& body, int32_t dpi = 254) {
  TEmfWriter writer;
  body(writer);
  return writer.Finish(0, 0, 1000, 1000, dpi, 8);
}

inline TRef<TmfpLogo> DecodeEmf(const std::vector<uint8_t>& bytes) {
  return MakeRef<TEmfDecoder>()->Decode(TEmfBytes(bytes.data(), bytes.size()));
}

inline const TmfpGeoPath& PathItem(const TmfpLogo& logo, int32_t index) {
  return dynamic_cast<const TmfpGeoPath&>(*logo.GetItem(index));
}

// COLORREF of R, G, B.
constexpr int32_t ColorRef(uint8_t r, uint8_t g, uint8_t b) { return r | g << 8 | b << 16; }

}  // namespace zn::test
