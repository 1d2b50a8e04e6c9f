/*
 * Moves keys between their 16 words, a GMP integer and a printable string. TKeyNumber is the
 * bridge: it imports the words when built from a key, and ToKey exports the number back into
 * words. KeyToText and KeyModPow answer for a zero key or a zero modulus before GMP is involved,
 * while KeyToHex prints the words directly.
 */
#include "document/info/bin_key.h"

#include <gmp.h>

#include <algorithm>
#include <cstdio>

namespace zn {
namespace {

constexpr size_t kDigitBits = 31;
constexpr size_t kDigitNails = 32 - kDigitBits;

// GMP integer holding the key's number; the nail bit of each word is skipped.
class TKeyNumber {
 public:
  TKeyNumber() { mpz_init(value_); }
  explicit TKeyNumber(const TBinKey& key) : TKeyNumber() {
    mpz_import(value_, key.size(), -1, sizeof(uint32_t), 0, kDigitNails, key.data());
  }
  ~TKeyNumber() { mpz_clear(value_); }
  TKeyNumber(const TKeyNumber&) = delete;
  TKeyNumber& operator=(const TKeyNumber&) = delete;

  mpz_t& get() { return value_; }

  // The number as 31-bit digits; a number too large for 16 digits keeps its
  // low 496 bits (callers stay below that).
  TBinKey ToKey() {
    TBinKey key{};
    mpz_t low;
    mpz_init(low);
    mpz_tdiv_r_2exp(low, value_, kDigitBits * key.size());
    size_t count = 0;
    // Only the digits in use are written, so the high words rely on the zeros that key{} gave
    // them.
    mpz_export(key.data(), &count, -1, sizeof(uint32_t), 0, kDigitNails, low);
    mpz_clear(low);
    return key;
  }

 private:
  mpz_t value_;
};

}  // namespace

bool KeyIsSet(const TBinKey& key) {
  return std::any_of(key.begin(), key.end(), [](uint32_t w) { return w != 0; });
}

void KeyFromText(std::string_view text, TBinKey& key) {
  // 60 bytes are 480 bits, which fit the 496 bits of a key, so ToKey cuts nothing off. "AB"
  // becomes 0x4142, so word 0 holds 16706.
  text = text.substr(0, kKeyTextLimit);
  TKeyNumber number;
  if (!text.empty()) mpz_import(number.get(), text.size(), 1, 1, 0, 0, text.data());
  key = number.ToKey();
}

void KeyToText(const TBinKey& key, std::string& text) {
  text.clear();
  if (KeyIsZero(key)) return;
  TKeyNumber number(key);
  // Bits rounded up to whole bytes: 0x4142 has 15 bits and needs (15 + 7) / 8 = 2 bytes.
  const size_t bytes = (mpz_sizeinbase(number.get(), 2) + 7) / 8;
  text.resize(bytes);
  size_t count = 0;
  mpz_export(text.data(), &count, 1, 1, 0, 0, number.get());
  text.resize(count);
}

bool KeyModPow(const TBinKey& src, const TBinKey& modulus, const TBinKey& exponent, TBinKey& dst) {
  if (KeyIsZero(src)) {
    dst = src;
    return true;
  }
  // mpz_powm divides by zero for a zero modulus, so this test must come before it.
  if (KeyIsZero(modulus)) {
    dst = kZeroKey;
    return false;
  }
  // The inputs are copied into GMP before dst is written, so dst may be the same object as one of
  // them. The result is below the modulus and therefore fits a key.
  TKeyNumber base(src), mod(modulus), exp(exponent), result;
  mpz_powm(result.get(), base.get(), exp.get(), mod.get());
  dst = result.ToKey();
  return true;
}

std::string KeyToHex(const TBinKey& key) {
  std::string hex;
  if (KeyIsZero(key)) return hex;
  hex.reserve(key.size() * 8);
  char word[9];
  for (uint32_t w : key) {
    std::snprintf(word, sizeof word, "%08X", static_cast<unsigned>(w));
    hex += word;
  }
  return hex;
}

}  // namespace zn
