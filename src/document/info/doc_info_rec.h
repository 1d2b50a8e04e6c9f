#pragma once
// TDocInfoRec: the packed 217-byte record of a document's job settings and
// protection, kept in memory as fields and moved to and from its stored bytes
// field by field (little-endian):
//
//   0 int32 1 | 4 byte 1219 | 5 byte | 6 byte | 7 byte 1220 | 8 byte
//   9 int32 100255 (0/1) | 13 single 1221 | 17 single 1222
//   21 document key (64) | 85 int32 restriction flags | 89 default key (64)
//   153 64 zero bytes
//
// The job settings are published and stored; nothing in the program
// interprets them. The restriction flags are advisory (doc_password.h).
#include <array>
#include <cstdint>

#include "document/info/bin_key.h"

namespace zn {

inline constexpr size_t kDocInfoRecSize = 217;

// Restrictions for users without the document's password.
enum : int32_t {
  kRestrictAnyAccess = 1,
  kRestrictLoading = 4,
  kRestrictSaving = 8,
  kRestrictSaveCopy = 16,
  kRestrictExport = 32,
  kRestrictCopyArtwork = 64,
  kRestrictClipboard = 128,
  kRestrictPrinting = 256,
  kRestrictCutting = 512,
  kRestrictRip = 1024,
};

struct TRestrictionCaption {
  int32_t Flag;
  const char* Caption;
};
// The restrictions in dialog order with their captions.
extern const std::array<TRestrictionCaption, 10> kRestrictionCaptions;

struct TDocInfoRec {
  using TBytes = std::array<uint8_t, kDocInfoRecSize>;

  int32_t Version = 0;
  uint8_t JobOption1219 = 0;
  uint8_t JobByte5 = 0;
  uint8_t JobByte6 = 0;
  uint8_t JobOption1220 = 0;
  uint8_t JobByte8 = 0;
  int32_t JobOption100255 = 0;
  float JobMeasure1221 = 0;
  float JobMeasure1222 = 0;
  TBinKey DocumentKey{};
  int32_t Restrictions = 0;
  TBinKey DefaultKey{};
  std::array<uint8_t, 64> Reserved{};

  TBytes ToBytes() const;
  static TDocInfoRec FromBytes(const TBytes& bytes);
  bool IsProtected() const { return Restrictions != 0; }

  friend bool operator==(const TDocInfoRec&, const TDocInfoRec&) = default;
};

}  // namespace zn
