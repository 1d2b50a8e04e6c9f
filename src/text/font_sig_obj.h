#pragma once
// TFontSigObj: the shape signature of a font family, which orders the
// "Show Similar Fonts" list, and IFontSignatures, the module that makes and
// compares signatures. The font server runs without one (no signatures, so
// similar-font lists show every font in the normal order) until start-up
// installs it.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/release_obj.h"

namespace zn {

class TZNFontObjTTF;

// The signature record and ".FntSig" file: 8192 bytes. Byte 0 holds the
// length of the face name (at most 63 bytes) that follows it, byte 64 the
// style index (1 bold + 2 italic); from byte 512 one 80-byte entry per
// character code 33..128: the glyph's bounds at the large size (four
// little-endian floats: left, top, right, bottom, y downward) and 8 x 8
// blurred ink samples column by column (255 no ink, 0 full ink).
inline constexpr int32_t kSignatureSize = 8192;
inline constexpr int32_t kSignatureNameMax = 63;
inline constexpr int32_t kSignatureStyleOffset = 64;
inline constexpr int32_t kSignatureEntriesOffset = 512;
inline constexpr int32_t kSignatureEntrySize = 80;
inline constexpr int32_t kSignatureBoundsSize = 16;
inline constexpr int32_t kSignatureGrid = 8;
inline constexpr int32_t kSignatureFirstCode = 33;
inline constexpr int32_t kSignatureEntryCount = 96;
static_assert(kSignatureEntriesOffset + kSignatureEntryCount * kSignatureEntrySize <= kSignatureSize);
static_assert(kSignatureBoundsSize + kSignatureGrid * kSignatureGrid == kSignatureEntrySize);

using TSignatureRecord = std::array<uint8_t, kSignatureSize>;

class TFontSigObj : public TRefObj {
 public:
  TSignatureRecord Record{};
  // The face the signature was made from.
  std::string Name;

  // Reads the record from the first 8192 bytes of the file; false (record
  // untouched) when the file is missing or shorter.
  bool LoadFromFile(const std::string& fileName);
  // The 64 samples of entry K (0..95), column by column.
  const uint8_t* Samples(int32_t k) const {
    return Record.data() + kSignatureEntriesOffset + k * kSignatureEntrySize + kSignatureBoundsSize;
  }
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
  // May make the cache files of Fonts ahead of need, away from the GUI
  // thread, so that MakeSignature later only reads them; an empty list
  // stops an unfinished run. Nothing by default.
  virtual void Prefetch(std::vector<TRef<TZNFontObjTTF>> /*fonts*/, const std::string& /*cacheFolder*/) {}

 protected:
  ~IFontSignatures() = default;
};

}  // namespace zn
