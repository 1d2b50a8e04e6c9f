#pragma once
// TBinKey: a document protection key, a non-negative big integer of up to
// 496 bits held as 16 digits of 31 bits, least significant digit first, one
// digit in each 32-bit word (a digit never exceeds $7FFFFFFF; unused high
// digits are 0). The all-zero key means "no key".
//
// KeyFromText and KeyToText are the reversible text encoding of the older
// documents' keys: the password itself can be read back from such a key. The
// program only reads them to check a password against an older document's
// key; new keys are salted password hashes (doc_password.h).
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace zn {

using TBinKey = std::array<uint32_t, 16>;

inline constexpr size_t kBinKeyBytes = 64;
static_assert(sizeof(TBinKey) == kBinKeyBytes);
// A legacy key is made from at most this many characters of its text.
inline constexpr size_t kKeyTextLimit = 60;

inline constexpr TBinKey kZeroKey{};

bool KeyIsSet(const TBinKey& key);
inline bool KeyIsZero(const TBinKey& key) { return !KeyIsSet(key); }

// The first 60 bytes of Text read as a big-endian base-256 number (first
// byte most significant); the zero key for an empty text.
void KeyFromText(std::string_view text, TBinKey& key);
// The key's number as base-256 bytes, most significant first, without
// leading zero bytes; empty for the zero key.
void KeyToText(const TBinKey& key, std::string& text);
// Dst := Src ^ Exponent mod Modulus. The zero key is copied unchanged. A zero
// modulus has no residues: Dst becomes the zero key and the answer is False.
bool KeyModPow(const TBinKey& src, const TBinKey& modulus, const TBinKey& exponent, TBinKey& dst);
// The 16 words, word 0 first, each as 8 upper-case hexadecimal digits; empty
// for the zero key.
std::string KeyToHex(const TBinKey& key);

}  // namespace zn
