#pragma once
// TEMFLoader: the front end of the metafile import. It loads an enhanced
// metafile or a Windows metafile (translated into enhanced records, see
// wmf_translator.h) and decodes it into the intermediate vector model,
// which the caller hands to the converter.
//
// Loading answers false for a missing or unreadable file and for bytes that
// are neither kind of metafile; decoding answers false without a loaded
// metafile or when nothing drawable was found. Neither throws for bad input.
#include <cstdint>
#include <string>
#include <vector>

#include "import/emf/emf_decoder.h"

namespace zn {

// Files above this size are not read.
inline constexpr uintmax_t kMaxMetafileBytes = 256u * 1024 * 1024;

class TEMFLoader final : public TRefObj {
 public:
  bool LoadFromFile(const std::string& fileName);
  bool LoadFromBytes(std::vector<uint8_t> bytes);
  // The logo of the loaded metafile; false when it has no items.
  bool Decode();

  TmfpLogo* Logo() const { return logo_.get(); }
  // The page scale the decoder applies (the clipboard sets it).
  float Scale = 1;

 private:
  std::vector<uint8_t> emf_;
  TRef<TmfpLogo> logo_;
};


}  // namespace zn
