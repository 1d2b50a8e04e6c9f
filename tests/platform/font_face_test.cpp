/*
 * Checks font faces opened by family name or from memory: metrics, outlines, kerning, names and
 * the family list. Most tests open DejaVu Sans, which must be installed, turn a character into a
 * glyph index and then query the face by that index. The last part needs no font, as it feeds
 * hand-built 'kern' tables to the parser.
 */
#include "platform/font_face.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/file_bytes.h"
#include "platform/font_families.h"
#include "platform/font_kern_table.h"

namespace zn {
namespace {

// ASSERT cannot be used in a function that returns a value, so a missing font is reported with
// EXPECT here.
std::unique_ptr<TFontFace> DejaVuSans() {
  auto face = TFontFace::OpenInstalled("DejaVu Sans", 0);
  EXPECT_NE(face, nullptr);
  return face;
}

// The figures of a path: each starts with a start point and ends with a
// closing mark.
int CountClosedFigures(const std::vector<TFontPathPoint>& points) {
  int figures = 0;
  bool open = false;
  for (const auto& p : points) {
    // The closing mark is a bit added to a point's type, so it is masked off before comparing. One
    // point can both end a segment and close its figure.
    if ((p.Type & ~kPathClose) == kPathStart) {
      EXPECT_FALSE(open) << "figure not closed before the next start";
      open = true;
    }
    if (p.Type & kPathClose) {
      EXPECT_TRUE(open);
      open = false;
      ++figures;
    }
  }
  // Catches a last figure that was started but never closed.
  EXPECT_FALSE(open);
  return figures;
}

TEST(FontFace, DejaVuSansHasTheClassicEmSquareAndWindowsMetrics) {
  const auto face = DejaVuSans();
  const TFontFaceMetrics m = face->Metrics();
  EXPECT_EQ(m.EmSquare, 2048.0f);
  EXPECT_GT(m.Ascent, 1500);
  EXPECT_GT(m.Descent, 300);
  EXPECT_GT(m.AveCharWidth, 0);
  EXPECT_EQ(m.CharSet, 0);
  EXPECT_EQ(m.PitchAndFamily & 0xF0, 0x20);  // sans serif: swiss
  EXPECT_EQ(face->FamilyName(), "DejaVu Sans");
}

TEST(FontFace, OutlineOfOIsTwoClosedIntegralFiguresWithCubics) {
  const auto face = DejaVuSans();
  const auto points = face->GlyphOutline(face->GlyphIndex(U'o'));
  ASSERT_FALSE(points.empty());
  // The letter has an outer and an inner ring.
  EXPECT_EQ(CountClosedFigures(points), 2);
  EXPECT_TRUE(std::any_of(points.begin(), points.end(),
                          [](const TFontPathPoint& p) { return (p.Type & ~kPathClose) == kPathBezier; }));
  // A start point is compared without masking, so a start that also closes its figure fails here.
  for (const auto& p : points) EXPECT_TRUE(p.Type == kPathStart || (p.Type & ~kPathClose) == kPathLine ||
                                           (p.Type & ~kPathClose) == kPathBezier);
}

// An empty outline is valid for a glyph that exists: the metrics call succeeds and gives an
// advance, but no ink.
TEST(FontFace, SpaceAdvancesWithoutOutline) {
  const auto face = DejaVuSans();
  const uint16_t space = face->GlyphIndex(U' ');
  TFontGlyphMetrics m;
  ASSERT_TRUE(face->GlyphMetrics(space, m));
  EXPECT_GT(m.CellIncX, 0);
  EXPECT_EQ(m.BlackBoxX, 0);
  EXPECT_TRUE(face->GlyphOutline(space).empty());
}

TEST(FontFace, GlyphMetricsOfHAreItsBlackBox) {
  const auto face = DejaVuSans();
  TFontGlyphMetrics m;
  ASSERT_TRUE(face->GlyphMetrics(face->GlyphIndex(U'H'), m));
  EXPECT_GT(m.OriginX, 0);
  // OriginY is the height of the box's top above the baseline. When it equals the box height, the
  // bottom is at 0.
  EXPECT_EQ(m.OriginY, m.BlackBoxY);  // standing on the baseline
  // The advance also leaves room to the right of the ink.
  EXPECT_GT(m.CellIncX, m.OriginX + m.BlackBoxX);
}

TEST(FontFace, UnmappedCharactersAndBadIndexesAreMissing) {
  const auto face = DejaVuSans();
  // U+E000 is the first private use character, for which this font has no glyph.
  EXPECT_EQ(face->GlyphIndex(0xE000), kMissingGlyph);
  TFontGlyphMetrics m;
  EXPECT_FALSE(face->GlyphMetrics(0xFFFE, m));
  EXPECT_TRUE(face->GlyphOutline(0xFFFE).empty());
}

TEST(FontFace, UnknownFamilyDoesNotOpen) {
  // The family must match by name; a substitute font would not be null.
  EXPECT_EQ(TFontFace::OpenInstalled("No Such Family Anywhere", 0), nullptr);
  EXPECT_EQ(TFontFace::OpenInstalled("", 0), nullptr);
}

// Style 0 is the regular face and 1 the bold one, told apart by the wider advance of the same
// letter.
TEST(FontFace, StylesOpenTheirFaces) {
  const auto bold = TFontFace::OpenInstalled("DejaVu Sans", 1);
  ASSERT_NE(bold, nullptr);
  TFontGlyphMetrics regular, heavy;
  DejaVuSans()->GlyphMetrics(DejaVuSans()->GlyphIndex(U'H'), regular);
  bold->GlyphMetrics(bold->GlyphIndex(U'H'), heavy);
  EXPECT_GT(heavy.CellIncX, regular.CellIncX);
}

TEST(FontFace, MemoryFaceMatchesTheInstalledOneAndRefusesBadBytes) {
  std::string bytes;
  ASSERT_TRUE(DejaVuSans()->FileBytes(bytes));
  const auto face = TFontFace::OpenFromMemory(bytes);
  ASSERT_NE(face, nullptr);
  EXPECT_EQ(face->Metrics().Ascent, DejaVuSans()->Metrics().Ascent);
  // An index from the memory face may be used on the installed one because both come from the same
  // font bytes.
  EXPECT_EQ(face->GlyphOutline(face->GlyphIndex(U'o')).size(), DejaVuSans()->GlyphOutline(face->GlyphIndex(U'o')).size());

  EXPECT_EQ(TFontFace::OpenFromMemory(""), nullptr);
  EXPECT_EQ(TFontFace::OpenFromMemory(std::string(64, 'x')), nullptr);
  // The start of a real font alone is refused as well.
  EXPECT_EQ(TFontFace::OpenFromMemory(bytes.substr(0, 200)), nullptr);
  std::string oversized = bytes;
  // Still begins like a real font, but is one byte over the size limit.
  oversized.resize(kMaxFontBlobSize + 1);
  EXPECT_EQ(TFontFace::OpenFromMemory(oversized), nullptr);
}

TEST(FontFace, KerningPairsComeFromTheLegacyTable) {
  const auto pairs = DejaVuSans()->KerningPairs();
  ASSERT_FALSE(pairs.empty());
  const auto face = DejaVuSans();
  const uint16_t a = face->GlyphIndex(U'A'), v = face->GlyphIndex(U'V');
  // Pairs hold glyph indexes, not characters, so both letters are mapped first. The negative
  // amount moves V closer to A.
  const auto av = std::find_if(pairs.begin(), pairs.end(),
                               [&](const TGlyphKernPair& p) { return p.First == a && p.Second == v; });
  ASSERT_NE(av, pairs.end());
  EXPECT_LT(av->Amount, 0);
  // A font without such pairs gives an empty list, not an error.
  EXPECT_TRUE(TFontFace::OpenInstalled("DejaVu Sans Mono", 0)->KerningPairs().empty());
}

TEST(FontFace, GlyphCharactersMapBack) {
  const auto face = DejaVuSans();
  const auto chars = face->GlyphCharacters();
  // The map is keyed by glyph index; at() throws when the glyph is missing, which fails the test.
  EXPECT_EQ(chars.at(face->GlyphIndex(U'A')), U'A');
}

TEST(FontFace, NameRecordsHoldTheFamily) {
  const auto records = DejaVuSans()->NameRecords();
  EXPECT_TRUE(std::any_of(records.begin(), records.end(), [](const TFontNameRecord& r) {
    // Name ID 1 is the family name in the OpenType name table. One match is enough, since a font
    // may store that name in several languages and encodings.
    return r.NameID == 1 && r.Bytes.find("DejaVu") != std::string::npos;
  }));
}

TEST(FontFamilies, ListHoldsEachFamilyOnceWithoutVerticalAliases) {
  const auto families = ListFontFamilies();
  EXPECT_EQ(std::count(families.begin(), families.end(), "DejaVu Sans"), 1);
  // Windows marks the vertical variant of a family with a leading '@'. Calling front() requires
  // that no listed name is empty.
  EXPECT_TRUE(std::none_of(families.begin(), families.end(), [](const std::string& f) { return f.front() == '@'; }));
  for (size_t i = 1; i < families.size(); ++i) EXPECT_NE(families[i - 1], families[i]);
}

TEST(FontFamilies, AvailableFacesByWeightAndSlant) {
  // The low four bits stand for the combinations of weight and slant. DejaVu Sans has all four,
  // the math font just the regular one, and an unknown family none.
  EXPECT_EQ(AvailableFaceMask("DejaVu Sans") & 0xF, 0xF);
  EXPECT_EQ(AvailableFaceMask("DejaVu Math TeX Gyre"), 1);
  EXPECT_EQ(AvailableFaceMask("No Such Family Anywhere"), 0);
}

// A 'kern' table with one format-0 subtable of the given coverage and pairs.
std::string KernTable(uint16_t coverage, std::initializer_list<TGlyphKernPair> pairs, int cutBytes = 0) {
  std::string t;
  // Font tables store numbers with the high byte first.
  auto u16 = [&](uint16_t v) { t.push_back(static_cast<char>(v >> 8)); t.push_back(static_cast<char>(v & 0xFF)); };
  // Table version 0 and a count of one subtable.
  u16(0); u16(1);
  // Subtable version, length and coverage. The length is 14 header bytes plus 6 for each pair, so
  // two pairs give 26.
  u16(0); u16(static_cast<uint16_t>(14 + 6 * pairs.size())); u16(coverage);
  // After the pair count come three search hints, left at zero, so the parser must not depend on
  // them.
  u16(static_cast<uint16_t>(pairs.size())); u16(0); u16(0); u16(0);
  for (const auto& p : pairs) { u16(p.First); u16(p.Second); u16(static_cast<uint16_t>(p.Amount)); }
  // Bytes are cut after the counts are written, so the header still promises the full list.
  t.resize(t.size() - static_cast<size_t>(cutBytes));
  return t;
}

// In the coverage word bit 0 means horizontal, bit 1 minimum values, bit 2 cross-stream, and the
// high byte is the format. Only the plain value 0x0001 yields pairs here. Cutting 3 bytes leaves
// half of the second 6-byte pair, so just the first is read.
TEST(FontKernTable, ReadsHorizontalFormatZeroPairsOnly) {
  struct TCase {
    const char* name;
    std::string table;
    size_t expected;
  };
  const TCase cases[] = {
      {"horizontal", KernTable(0x0001, {{3, 7, -80}, {3, 9, 40}}), 2},
      {"minimum", KernTable(0x0003, {{3, 7, -80}}), 0},
      {"cross-stream", KernTable(0x0005, {{3, 7, -80}}), 0},
      {"format 2", KernTable(0x0201, {{3, 7, -80}}), 0},
      {"cut inside the second pair", KernTable(0x0001, {{3, 7, -80}, {3, 9, 40}}, 3), 1},
      {"header only", std::string("\0\0", 2), 0},
      {"empty", std::string(), 0},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseKernTable(c.table).size(), c.expected) << c.name;
  const auto pairs = ParseKernTable(KernTable(0x0001, {{3, 7, -80}}));
  EXPECT_EQ(pairs.at(0).First, 3);
  EXPECT_EQ(pairs.at(0).Second, 7);
  // Stored as 0xFFB0, so the amount must be read as a signed number.
  EXPECT_EQ(pairs.at(0).Amount, -80);
}

}  // namespace
}  // namespace zn
