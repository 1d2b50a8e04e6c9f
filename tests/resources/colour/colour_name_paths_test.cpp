/*
 * Tests the text form in which colour and palette names travel: parts joined by | for colours and
 * by a backslash for vendor and palette. Splitting, joining and display are checked with empty,
 * missing and surplus parts, because callers get their outputs overwritten even when a split
 * reports failure.
 */
#include "resources/colour/colour_name_paths.h"

#include <gtest/gtest.h>

#include "resources/colour/colour_test_support.h"

namespace zn {
namespace {

TEST(ColourNamePaths, SplitPalettePath) {
  struct TCase {
    std::u16string path, name, code, origin;
    bool ok;
  };
  const TCase cases[] = {
      {u"Red|R-12|Brand\\Sheet", u"Red", u"R-12", u"Brand\\Sheet", true},
      {u"|X", u"", u"X", u"", false},
      {u"Plain", u"Plain", u"", u"", true},
      {u"A|B|C|D|E", u"A", u"B", u"C", true},
      {u"", u"", u"", u"", false},
      {u"A||", u"A", u"", u"", true},
  };
  for (const TCase& c : cases) {
    // The outputs start as a marker, so a split that left one untouched would be caught, also
    // where it returns false.
    std::u16string name = u"?", code = u"?", origin = u"?";
    EXPECT_EQ(SplitPalettePath(c.path, name, code, origin), c.ok);
    EXPECT_EQ(name, c.name);
    EXPECT_EQ(code, c.code);
    EXPECT_EQ(origin, c.origin);
  }
}

TEST(ColourNamePaths, MakePathsEscapeTheirSeparators) {
  std::u16string path;
  // Each separator inside a part is replaced before joining: the vendor's backslash becomes a
  // comma and the palette's | becomes an exclamation mark. Splitting therefore can't restore the
  // original characters.
  MakeVendorPath(u"A\\B", u"C|D", path);
  EXPECT_EQ(path, u"A,B\\C!D");
  MakePalettePath(u"Red|Hot", u"R1", u"V\\P", path);
  EXPECT_EQ(path, u"Red!Hot|R1|V\\P");
  std::u16string vendor, palette;
  EXPECT_TRUE(SplitVendorPath(u"Acme\\Gloss\\More|tail\\x", vendor, palette));
  EXPECT_EQ(vendor, u"Acme");
  EXPECT_EQ(palette, u"Gloss");
  // The backslash comes after the |, so it does not count: the vendor is found, the palette is
  // empty and the split fails.
  EXPECT_FALSE(SplitVendorPath(u"Acme|\\Gloss", vendor, palette));
  EXPECT_EQ(vendor, u"Acme");
  EXPECT_EQ(palette, u"");
  std::u16string s = u"a|b|c";
  EXPECT_TRUE(ReplaceChar(s, u'|', u'!'));
  EXPECT_EQ(s, u"a!b!c");
  EXPECT_FALSE(ReplaceChar(s, u'|', u'!'));
}

TEST(ColourNamePaths, DisplayNamesCodesAndHeads) {
  struct TCase {
    std::u16string name, display;
  };
  // A code equal to the name is not shown twice, and the origin part never appears in these
  // results.
  const TCase cases[] = {
      {u"Red|Red|", u"Red"}, {u"Red|R-12|", u"R-12 - Red"}, {u"Red", u"Red"}, {u"", u""}, {u"Red|R-1|A\\B", u"R-1 - Red"},
  };
  for (const TCase& c : cases) {
    std::u16string text = u"?";
    ColorDisplayName(*test::RGBItem(0, 0, 0, c.name), text);
    EXPECT_EQ(text, c.display);
  }
  std::u16string code = u"?", head;
  GetPathCode(u"Red|R-12|", code);
  EXPECT_EQ(code, u"R-12");
  // A path with an empty head yields no code, although one is written in it.
  GetPathCode(u"|R-12|", code);
  EXPECT_EQ(code, u"");
  GetPathHead(u"Red|R-12|", head);
  EXPECT_EQ(head, u"Red");
  GetPathHead(u"Plain", head);
  EXPECT_EQ(head, u"Plain");
}

}  // namespace
}  // namespace zn
