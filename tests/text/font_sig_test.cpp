/*
 * Checks the signatures that stand for a font face: a fixed-size record with the name, the style
 * and, per character code, bounds followed by ink samples. Most tests go through the fixture,
 * which has a signature file written into a temporary folder and loads it back, so writer and
 * loader are checked together. Others build records directly, to trace a comparison with known
 * numbers or to reach a name length that installed fonts lack. The last ones drive the module that
 * makes signatures and writes them in the background.
 */
#include "text/font_sig.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "support/temp_folder.h"
#include "text/font_obj_ttf.h"

namespace zn {
namespace {

// The exact heights and the name length expected below belong to this face, so the tests need it
// installed.
constexpr char kSignatureFace[] = "DejaVu Sans";

// Turns a character code into the zero-based index of its entry. Where char is signed, codes from
// 128 up arrive negative and give a negative index, so use it for ASCII only.
int32_t EntryOf(char code) { return code - kSignatureFirstCode; }

// An entry begins with its bounds; the samples follow kSignatureBoundsSize bytes later.
const uint8_t* EntryBytes(const TFontSigObj& sig, char code) {
  return sig.Record.data() + kSignatureEntriesOffset + EntryOf(code) * kSignatureEntrySize;
}

// Copies the four bytes out instead of casting the pointer, because an entry inside a byte record
// need not be aligned for a float. Index 1 is the top of the bounds and 3 the bottom.
float EntryFloat(const TFontSigObj& sig, char code, int32_t index) {
  float v;
  std::memcpy(&v, EntryBytes(sig, code) + 4 * index, 4);
  return v;
}

class FontSigTest : public ::testing::Test {
 protected:
  // Writes the file if needed, then loads it. The result is null when either step fails, so
  // callers assert on it before use.
  TRef<TFontSigObj> Signature(const std::string& face) {
    EnsureSignatureFile(face, folder_.Path());
    return LoadSignature(face, folder_.Path());
  }
  test::TTempFolder folder_;
};

TEST_F(FontSigTest, EnsureWritesTheFileOnceAndLoadNamesIt) {
  EnsureSignatureFile(kSignatureFace, folder_.Path());
  const std::string file = SignatureFileName(kSignatureFace, folder_.Path());
  EXPECT_EQ(file, folder_.Path() + "/DejaVu Sans.FntSig");
  ASSERT_EQ(std::filesystem::file_size(file), size_t(kSignatureSize));
  const auto written = std::filesystem::last_write_time(file);
  EnsureSignatureFile(kSignatureFace, folder_.Path());
  // An unchanged write time shows that the second call found the file and left it alone.
  EXPECT_EQ(std::filesystem::last_write_time(file), written);

  const auto sig = LoadSignature(kSignatureFace, folder_.Path());
  ASSERT_NE(sig, nullptr);
  EXPECT_EQ(sig->Name, kSignatureFace);
  // The name is stored with its length in front: byte 0 holds 11 and bytes 1 to 11 the letters of
  // "DejaVu Sans".
  EXPECT_EQ(sig->Record[0], 11);
  EXPECT_EQ(std::string(sig->Record.begin() + 1, sig->Record.begin() + 12), kSignatureFace);
  EXPECT_EQ(sig->Record[kSignatureStyleOffset], 0);
}

TEST_F(FontSigTest, EntriesHoldLargeBoundsAndInkSamples) {
  const auto sig = Signature(kSignatureFace);
  ASSERT_NE(sig, nullptr);
  // "H" at 2048 pixels per em: 1493 high above the baseline (y downward).
  EXPECT_NEAR(EntryFloat(*sig, 'H', 1), -1493, 1);
  EXPECT_NEAR(EntryFloat(*sig, 'H', 3), 0, 1);
  // Samples run column by column, eight to a column, so column 4, row 0 is at index 32. Low values
  // mean ink and 255 means blank.
  const uint8_t* h = EntryBytes(*sig, 'H') + kSignatureBoundsSize;
  // Column 0 is the left stem (ink), the middle of the top row is open.
  EXPECT_LT(h[0 * 8 + 4], 100);
  EXPECT_GT(h[4 * 8 + 0], 150);
  // The codes 127 and 128 have no glyph: zero bounds, no ink.
  for (char code : {char(127), char(-128)}) {
    // The cast turns char(-128) back into code 128. Without it a signed char would give an offset
    // in front of the entries.
    const uint8_t* e = sig->Record.data() + kSignatureEntriesOffset +
                       (static_cast<uint8_t>(code) - kSignatureFirstCode) * kSignatureEntrySize;
    for (int32_t i = 0; i < kSignatureBoundsSize; ++i) EXPECT_EQ(e[i], 0);
    for (int32_t i = kSignatureBoundsSize; i < kSignatureEntrySize; ++i) EXPECT_EQ(e[i], 255);
  }
}

TEST_F(FontSigTest, ComparisonIsZeroForItselfAndOrdersBySimilarity) {
  const auto sans = Signature(kSignatureFace);
  const auto condensed = Signature("DejaVu Sans Condensed");
  const auto serif = Signature("DejaVu Serif");
  ASSERT_TRUE(sans && condensed && serif);
  // The groups are bits: 1, 2, 4 and 8 alone, 3 for both kinds of letters and 15 for all four.
  for (uint8_t groups : {1, 2, 3, 4, 8, 15}) {
    EXPECT_EQ(CompareSignatures(*sans, *sans, groups), 0) << int(groups);
    EXPECT_EQ(CompareSignatures(*sans, *serif, groups), CompareSignatures(*serif, *sans, groups));
  }
  // A condensed face is stretched to the same square: closer than a serif.
  EXPECT_LT(CompareSignatures(*sans, *condensed, kSignatureLetterGroups),
            CompareSignatures(*sans, *serif, kSignatureLetterGroups));
  // With no group chosen there is nothing to average, and the result is 0.
  EXPECT_EQ(CompareSignatures(*sans, *serif, 0), 0);
}

// Only the letters count in group 3: a difference in a digit's samples
// leaves it alone, one in a letter's raises it by the scaled mean.
TEST_F(FontSigTest, GroupsChooseTheEntriesCompared) {
  // Two fresh objects hold equal records, so only the bytes set below can make them differ.
  auto a = MakeRef<TFontSigObj>();
  auto b = MakeRef<TFontSigObj>();
  b->Record[kSignatureEntriesOffset + EntryOf('5') * kSignatureEntrySize + kSignatureBoundsSize] = 255;
  EXPECT_EQ(CompareSignatures(*a, *b, kSignatureLetterGroups), 0);
  // One sample differs by 255, which scales to 10; spread over the 10 digits this gives 1.
  EXPECT_FLOAT_EQ(CompareSignatures(*a, *b, kSigGroupDigits), 255 * 10 / 255.0f / 10);
  // Offset 63 is the last of the 64 samples, so the comparison has to run to the end of the entry.
  b->Record[kSignatureEntriesOffset + EntryOf('q') * kSignatureEntrySize + kSignatureBoundsSize + 63] = 51;
  // 51 scales to 2 and is divided by the 52 letters. The changed digit is still there but does not
  // count.
  EXPECT_FLOAT_EQ(CompareSignatures(*a, *b, kSignatureLetterGroups), 51 * 10 / 255.0f / 52);
  // "[" (91) and "{" (123) belong to no group.
  b->Record[kSignatureEntriesOffset + EntryOf('[') * kSignatureEntrySize + kSignatureBoundsSize] = 255;
  // The four groups hold 84 entries. The samples of "5" and "q" give 306 * 10 / 255 = 12, so the
  // result is 12 / 84; "[" adds nothing.
  EXPECT_FLOAT_EQ(CompareSignatures(*a, *b, 15), (255 + 51) * 10 / 255.0f / 84);
}

TEST_F(FontSigTest, ShortOrMissingFilesGiveNoSignature) {
  const std::string file = SignatureFileName("Short Face", folder_.Path());
  // One byte less than a full record is already too short to load.
  std::ofstream(file, std::ios::binary) << std::string(kSignatureSize - 1, 'x');
  EXPECT_EQ(LoadSignature("Short Face", folder_.Path()), nullptr);
  EXPECT_EQ(LoadSignature("Missing Face", folder_.Path()), nullptr);
  EXPECT_EQ(LoadSignature(kSignatureFace, ""), nullptr);
  EXPECT_EQ(LoadSignature("", folder_.Path()), nullptr);
  EnsureSignatureFile(kSignatureFace, "");
  EnsureSignatureFile("", folder_.Path());
  EXPECT_TRUE(std::filesystem::is_empty(folder_.Path()) ||
              !std::filesystem::exists(SignatureFileName(kSignatureFace, folder_.Path())));
}

TEST_F(FontSigTest, UnwritableFolderLeavesTheFamilyWithoutSignature) {
  // A plain file stands where the folder should be, so no signature can be created below it. The
  // failure shows only as a null result on loading.
  const std::string blocked = folder_ / "file";
  std::ofstream(blocked) << "not a folder";
  EnsureSignatureFile(kSignatureFace, blocked);
  EXPECT_EQ(LoadSignature(kSignatureFace, blocked), nullptr);
}

// A face that draws nothing, with a long name.
class TBlankFont : public TZNFontObj {
 public:
  std::string GetFaceName() const override { return std::string(62, 'x') + "\xC3\xA9 tail"; }
};

TEST_F(FontSigTest, LongNamesAreCutAndFacesWithoutPathsSampleWhite) {
  const auto font = MakeRef<TBlankFont>();
  TSignatureRecord record;
  TFontSigMaker(*font, 3, true).BuildRecord(record);
  // 63 bytes would split the two-byte character: 62 are kept.
  EXPECT_EQ(record[0], 62);
  EXPECT_EQ(record[kSignatureStyleOffset], 3);
  // Looks at the first sample of every entry, which stays blank because the face supplies no
  // outlines.
  for (int32_t k = 0; k < kSignatureEntryCount; ++k)
    EXPECT_EQ(record[kSignatureEntriesOffset + k * kSignatureEntrySize + kSignatureBoundsSize], 255);
}

TEST_F(FontSigTest, ModuleMakesAndCachesTheFontsSignature) {
  const auto font = TZNFontObjTTF::Create(kSignatureFace, 0);
  TFontSignatures module;
  // One call both writes the file into the folder and returns the loaded signature.
  const auto sig = module.MakeSignature(*font, folder_.Path());
  ASSERT_NE(sig, nullptr);
  EXPECT_EQ(sig->Name, kSignatureFace);
  EXPECT_TRUE(std::filesystem::exists(SignatureFileName(kSignatureFace, folder_.Path())));
  EXPECT_EQ(module.CompareSignatures(*sig, *sig, kSignatureLetterGroups), 0);
}

TEST_F(FontSigTest, PrefetchWritesTheFilesInTheBackground) {
  TFontSignatures module;
  module.Prefetch({TZNFontObjTTF::Create(kSignatureFace, 0), TZNFontObjTTF::Create("DejaVu Serif", 0)}, folder_.Path());
  // The files may be read only after this wait, since the worker can still be writing them when
  // Prefetch returns.
  module.WaitForPrefetch();
  EXPECT_EQ(std::filesystem::file_size(SignatureFileName(kSignatureFace, folder_.Path())), size_t(kSignatureSize));
  EXPECT_EQ(std::filesystem::file_size(SignatureFileName("DejaVu Serif", folder_.Path())), size_t(kSignatureSize));
  // A new request replaces an unfinished one; destruction stops the worker.
  const std::string other = folder_ / "other";
  module.Prefetch({TZNFontObjTTF::Create("DejaVu Sans Mono", 0)}, other);
  // An empty list is a valid request, and the wait after it must still return. The module is a
  // local, so it is destroyed before the fixture's folder.
  module.Prefetch({}, other);
  module.WaitForPrefetch();
}

}  // namespace
}  // namespace zn
