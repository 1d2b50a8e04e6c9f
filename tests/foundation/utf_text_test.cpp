/*
 * Tests conversion between UTF-8 and UTF-16, in which malformed input becomes U+FFFD and the text
 * around it is kept.
 */
#include "foundation/text/utf_text.h"

#include <gtest/gtest.h>

namespace zn {
namespace {

TEST(Utf8ToUtf16, DecodesEveryLengthAndReplacesEachMalformedSequence) {
  struct Case {
    const char* text;
    std::u16string expected;
  };
  // An overlong form (C0 AF), an encoded surrogate (ED A0 80) and a value above U+10FFFF (F4 90 80
  // 80) give one replacement for the whole sequence. Literals are split where a hex digit such as
  // b follows an escape, which would otherwise swallow it.
  for (const Case& c : {Case{"", u""},
                        Case{"abc", u"abc"},
                        Case{"\xC3\xBC", u"\u00FC"},
                        Case{"\xE2\x82\xAC", u"\u20AC"},
                        Case{"\xF0\x9F\x98\x80", u"\U0001F600"},
                        Case{"a\x80" "b", u"a\uFFFDb"},
                        Case{"\xE2\x82" "x", u"\uFFFDx"},
                        Case{"\xC3", u"\uFFFD"},
                        Case{"\xC0\xAF", u"\uFFFD"},
                        Case{"\xED\xA0\x80", u"\uFFFD"},
                        Case{"\xF4\x90\x80\x80", u"\uFFFD"},
                        Case{"\xFF" "a", u"\uFFFDa"}}) {
    EXPECT_EQ(Utf8ToUtf16(c.text), c.expected) << c.text;
  }
}

TEST(Utf16ToUtf8, JoinsPairsAndReplacesLoneSurrogates) {
  EXPECT_EQ(Utf16ToUtf8(u"a\u00FC\u20AC\U0001F600"), "a\xC3\xBC\xE2\x82\xAC\xF0\x9F\x98\x80");
  // Built from code units, since a literal cannot hold a lone surrogate escape.
  EXPECT_EQ(Utf16ToUtf8(std::u16string{0xD83D, u'x'}), "\xEF\xBF\xBDx");
  EXPECT_EQ(Utf16ToUtf8(std::u16string{0xDE00}), "\xEF\xBF\xBD");
  const std::u16string mixed = u"Schrift \u00E9\U0001F600";
  EXPECT_EQ(Utf8ToUtf16(Utf16ToUtf8(mixed)), mixed);
}

}  // namespace
}  // namespace zn
