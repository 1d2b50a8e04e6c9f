#pragma once
// Protection keys made from passwords. A new key is a salted, slow hash of
// the password (PBKDF2-HMAC-SHA256 from OpenSSL, a random 16-byte salt, the
// iteration count kept with it), stored in the 64 bytes of a TBinKey:
//
//   word 0      kPasswordKeyMarker (bit 31 set, which no digit of an older
//               key has, so the two kinds never mix up)
//   word 1      iteration count
//   words 2-5   salt
//   words 6-13  the 32-byte hash
//   words 14-15 zero
//
// The password cannot be read back from such a key. Keys of older documents
// (the reversible text encoding of bin_key.h) are still accepted when a
// password is checked, and are never written for a new password.
//
// The restriction flags of a document are advisory: the program honours
// them, but anyone with the file can read and change its bytes.
#include <cstdint>
#include <string_view>

#include "document/info/bin_key.h"

namespace zn {

inline constexpr uint32_t kPasswordKeyMarker = 0xA5D0C001;
inline constexpr uint32_t kDefaultPasswordIterations = 600000;
// A stored count outside 1..this is a damaged key: checking it would take
// hours.
inline constexpr uint32_t kMaxPasswordIterations = 10000000;

// A hashed key of Password with a new random salt; the zero key (no
// protection) for an empty password. False, with Key untouched, when the
// random source or the hash fails or Iterations lies outside the bounds.
[[nodiscard]] bool MakePasswordKey(std::string_view password, TBinKey& key,
                                   uint32_t iterations = kDefaultPasswordIterations);
// Key was made by MakePasswordKey (its marker is there).
bool IsPasswordHashKey(const TBinKey& key);
// Key is set and is an older, reversible key.
bool IsLegacyKey(const TBinKey& key);
// Password opens Key: the hash recomputed with the key's salt and count and
// compared in constant time, or, for an older key, the text encoding of the
// password. False for the zero key and for a damaged hashed key.
bool PasswordMatchesKey(std::string_view password, const TBinKey& key);

}  // namespace zn
