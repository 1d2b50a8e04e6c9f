/*
 * Checks a key of sixteen 32-bit words used in two ways: as a big number, packed from text and
 * raised to powers, and as the stored form of a password. The number cases compare against keys
 * built word by word with KeyOf, where word 0 is the least significant. The password cases make a
 * key with MakePasswordKey and ask PasswordMatchesKey about it, including the older keys that hold
 * the text itself and can be read back.
 */
#include "document/info/bin_key.h"

#include <gtest/gtest.h>

#include <string>

#include "document/info/doc_password.h"

namespace zn {
namespace {

// Fills words from 0 upwards and leaves the rest zero. There is no bounds check, so the list must
// not be longer than the key.
TBinKey KeyOf(std::initializer_list<uint32_t> low) {
  TBinKey key{};
  size_t i = 0;
  for (uint32_t w : low) key[i++] = w;
  return key;
}

TEST(BinKey, TextRoundTripsAndKeepsSixtyCharacters) {
  struct Case {
    std::string text;
    std::string back;
  };
  // Only the first 60 characters are expected back: 480 bits, which fit in the 496 bits of sixteen
  // 31-bit digits.
  const std::string hundred(100, 'x');
  const Case cases[] = {
      {"", ""},
      {"A", "A"},
      {"secret", "secret"},
      {std::string("\0ab", 3), "ab"},  // a leading zero byte is lost
      {hundred, hundred.substr(0, 60)},
      {"\xff\xff\xff\xff\xff", "\xff\xff\xff\xff\xff"},
  };
  for (const Case& c : cases) {
    TBinKey key;
    KeyFromText(c.text, key);
    std::string text;
    KeyToText(key, text);
    EXPECT_EQ(text, c.back) << c.text.size();
    EXPECT_EQ(KeyIsSet(key), !c.back.empty());
    // A digit has 31 bits, so the top bit of a word stays clear.
    for (uint32_t w : key) EXPECT_LE(w, 0x7FFFFFFFu);
  }
}

TEST(BinKey, DigitsAreThirtyOneBitsLeastSignificantFirst) {
  TBinKey key;
  // The length is given because the text contains zero bytes, which would end a plain C string
  // early.
  KeyFromText(std::string_view("\x80\0\0\0", 4), key);  // 2^31
  EXPECT_EQ(key, KeyOf({0, 1}));
  // The first character is the most significant: 0x41 * 256 + 0x42 = 0x4142.
  KeyFromText("AB", key);
  EXPECT_EQ(key, KeyOf({0x4142}));
}

TEST(BinKey, HexShowsWordZeroFirst) {
  EXPECT_EQ(KeyToHex(kZeroKey), "");
  EXPECT_EQ(KeyToHex(KeyOf({1})), "00000001" + std::string(120, '0'));
  EXPECT_EQ(KeyToHex(KeyOf({0, 0xABCDEF})).substr(0, 16), "0000000000ABCDEF");
}

TEST(BinKey, ModPow) {
  struct Case {
    TBinKey src, mod, exp, want;
    bool ok;
  };
  const Case cases[] = {
      {KeyOf({4}), KeyOf({497}), KeyOf({13}), KeyOf({445}), true},
      {kZeroKey, KeyOf({7}), KeyOf({3}), kZeroKey, true},
      {kZeroKey, kZeroKey, KeyOf({3}), kZeroKey, true},
      {KeyOf({5}), kZeroKey, KeyOf({3}), kZeroKey, false},
      {KeyOf({5}), KeyOf({7}), kZeroKey, KeyOf({1}), true},
      // (2^31 + 1)^2 mod 2^62 = 2^32 + 1
      {KeyOf({1, 1}), KeyOf({0, 0, 1}), KeyOf({2}), KeyOf({1, 2}), true},
  };
  for (const Case& c : cases) {
    // Starts at 99 so that a result left unwritten shows up; the refused zero modulus must still
    // set it to zero.
    TBinKey dst = KeyOf({99});
    EXPECT_EQ(KeyModPow(c.src, c.mod, c.exp, dst), c.ok);
    EXPECT_EQ(dst, c.want) << KeyToHex(c.src);
  }
}

TEST(DocPassword, HashedKeysOpenOnlyWithTheirPassword) {
  TBinKey first, second;
  ASSERT_TRUE(MakePasswordKey("open sesame", first, 1000));
  ASSERT_TRUE(MakePasswordKey("open sesame", second, 1000));
  EXPECT_TRUE(IsPasswordHashKey(first));
  EXPECT_FALSE(IsLegacyKey(first));
  EXPECT_NE(first, second) << "each key has its own salt";
  EXPECT_TRUE(PasswordMatchesKey("open sesame", first));
  EXPECT_TRUE(PasswordMatchesKey("open sesame", second));
  EXPECT_FALSE(PasswordMatchesKey("open sesamE", first));
  EXPECT_FALSE(PasswordMatchesKey("", first));

  std::string text;
  KeyToText(first, text);
  EXPECT_EQ(text.find("open sesame"), std::string::npos) << "the password cannot be read back";
}

TEST(DocPassword, OlderKeysAreStillAccepted) {
  TBinKey legacy;
  KeyFromText("letmein", legacy);
  EXPECT_TRUE(IsLegacyKey(legacy));
  EXPECT_TRUE(PasswordMatchesKey("letmein", legacy));
  EXPECT_FALSE(PasswordMatchesKey("letmeout", legacy));
  EXPECT_FALSE(PasswordMatchesKey("", kZeroKey)) << "no key, nothing to match";
}

TEST(DocPassword, EmptyPasswordAndDamagedKeys) {
  TBinKey key = KeyOf({5});
  ASSERT_TRUE(MakePasswordKey("", key));
  EXPECT_EQ(key, kZeroKey);

  key = KeyOf({5});
  // The iteration count must lie between 1 and kMaxPasswordIterations; one step outside at either
  // end is refused.
  EXPECT_FALSE(MakePasswordKey("x", key, 0));
  EXPECT_FALSE(MakePasswordKey("x", key, kMaxPasswordIterations + 1));
  EXPECT_EQ(key, KeyOf({5})) << "untouched on failure";

  ASSERT_TRUE(MakePasswordKey("x", key, 10));
  key[1] = 0xFFFFFFFF;  // a count that would take hours
  EXPECT_FALSE(PasswordMatchesKey("x", key));
  // With the count in word 1 restored, the mismatch below comes only from the bit flipped in word
  // 9.
  key[1] = 10;
  key[9] ^= 1;
  EXPECT_FALSE(PasswordMatchesKey("x", key));
}

}  // namespace
}  // namespace zn
