/*
 * Turns passwords into hashed keys and tests passwords against stored keys. Making a key draws a
 * salt, hashes the password with it and packs marker, count, salt and hash into the key's words;
 * checking takes salt and count back out of the key and repeats the same hash. Both directions
 * therefore depend on the same word offsets and byte order. The marker in word 0 decides which
 * check runs, and the older text encoding is compared just for keys without it.
 */
#include "document/info/doc_password.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>
#include <array>

namespace zn {
namespace {

constexpr size_t kSaltWord = 2;
constexpr size_t kSaltBytes = 16;
constexpr size_t kHashWord = 6;
constexpr size_t kHashBytes = 32;

using TSalt = std::array<uint8_t, kSaltBytes>;
using THash = std::array<uint8_t, kHashBytes>;

// Bytes to and from key words, four to a word, low byte first.
template <size_t N>
void PutBytes(TBinKey& key, size_t firstWord, const std::array<uint8_t, N>& bytes) {
  // The bytes are ORed in, so the target words must be zero beforehand; MakePasswordKey starts
  // from a zeroed key. Salt byte 5 goes to word 2 + 5 / 4 = 3, shifted left by 8 bits.
  for (size_t i = 0; i < N; ++i) key[firstWord + i / 4] |= uint32_t{bytes[i]} << (8 * (i % 4));
}
template <size_t N>
std::array<uint8_t, N> GetBytes(const TBinKey& key, size_t firstWord) {
  std::array<uint8_t, N> bytes{};
  for (size_t i = 0; i < N; ++i) bytes[i] = static_cast<uint8_t>(key[firstWord + i / 4] >> (8 * (i % 4)));
  return bytes;
}

// The upper bound also keeps the count within int, to which HashPassword casts it.
bool IterationsValid(uint32_t iterations) { return iterations >= 1 && iterations <= kMaxPasswordIterations; }

bool HashPassword(std::string_view password, const TSalt& salt, uint32_t iterations, THash& hash) {
  return PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt.data(),
                           static_cast<int>(salt.size()), static_cast<int>(iterations), EVP_sha256(),
                           static_cast<int>(hash.size()), hash.data()) == 1;
}

}  // namespace

bool MakePasswordKey(std::string_view password, TBinKey& key, uint32_t iterations) {
  if (password.empty()) {
    key = kZeroKey;
    return true;
  }
  TSalt salt;
  THash hash;
  if (!IterationsValid(iterations) || RAND_bytes(salt.data(), static_cast<int>(salt.size())) != 1 ||
      !HashPassword(password, salt, iterations, hash))
    return false;
  // The key is assembled in a local and assigned once complete, so the failures above leave the
  // caller's key as it was.
  TBinKey made{};
  made[0] = kPasswordKeyMarker;
  made[1] = iterations;
  PutBytes(made, kSaltWord, salt);
  PutBytes(made, kHashWord, hash);
  key = made;
  OPENSSL_cleanse(hash.data(), hash.size());
  return true;
}

bool IsPasswordHashKey(const TBinKey& key) { return key[0] == kPasswordKeyMarker; }

bool IsLegacyKey(const TBinKey& key) {
  // One word with bit 31 set is enough to rule the key out, so a hashed key fails here through its
  // marker.
  return KeyIsSet(key) && std::none_of(key.begin(), key.end(), [](uint32_t w) { return (w & 0x80000000u) != 0; });
}

bool PasswordMatchesKey(std::string_view password, const TBinKey& key) {
  if (IsPasswordHashKey(key)) {
    THash hash;
    // The count comes from the stored key, so it is checked before it can set the length of the
    // hash run.
    if (!IterationsValid(key[1]) || !HashPassword(password, GetBytes<kSaltBytes>(key, kSaltWord), key[1], hash))
      return false;
    const THash stored = GetBytes<kHashBytes>(key, kHashWord);
    const bool same = CRYPTO_memcmp(hash.data(), stored.data(), hash.size()) == 0;
    OPENSSL_cleanse(hash.data(), hash.size());
    return same;
  }
  if (!IsLegacyKey(key)) return false;
  TBinKey candidate;
  KeyFromText(password, candidate);
  return CRYPTO_memcmp(candidate.data(), key.data(), sizeof(TBinKey)) == 0;
}

}  // namespace zn
