#pragma once
// TFontSigObj: the shape signature of a font family, which orders the
// "Show Similar Fonts" list, and IFontSignatures, the module that makes and
// compares signatures. The font server runs without one (no signatures, so
// similar-font lists show every font in the normal order) until start-up
// installs it.
#include <cstdint>
#include <string>

#include "foundation/release_obj.h"

namespace zn {

class TZNFontObjTTF;

class TFontSigObj : public TRefObj {
 public:
  // The face the signature was made from.
  std::string Name;
};

// Character groups of a comparison: bit 0 lower-case, bit 1 capital letters.
inline constexpr uint8_t kSignatureLetterGroups = 3;

class IFontSignatures {
 public:
  // The family's signature, made (and cached in CacheFolder) on first use;
  // null when none can be made.
  virtual TRef<TFontSigObj> MakeSignature(const TZNFontObjTTF& font, const std::string& cacheFolder) = 0;
  // The distance of two signatures over Groups; smaller is more similar, 0
  // for a signature with itself.
  virtual float CompareSignatures(const TFontSigObj& a, const TFontSigObj& b, uint8_t groups) = 0;

 protected:
  ~IFontSignatures() = default;
};

}  // namespace zn
